/*
 * Writes one cached record change through the update object's statements and can read the row
 * back. Apply maps the record's status to modify, insert or delete. It fetches that slot's
 * prepared statement from Statement, binds each parameter from the new or old row through Bind,
 * runs the statement and requires exactly one changed row. Refresh follows the same path with the
 * refresh query and copies its columns into the fields of the same name. Each slot is prepared on
 * first use, together with its parameter-to-field map, and reused for later records.
 */
#include "platform/data/UpdateApplier.h"

#include "platform/core/Exceptions.h"
#include "platform/core/StrUtils.h"
#include "platform/data/Params.h"

namespace vcl {
namespace {

// The fourth entry of prepared_, after the slots 0 to 2 that the TUpdateKind values index.
constexpr int kRefreshSlot = 3;

const char* KindName(TUpdateKind kind) {
  switch (kind) {
    case ukModify: return "modify";
    case ukInsert: return "insert";
    case ukDelete: return "delete";
  }
  return "update";
}

TUpdateKind KindOf(TUpdateStatus status) {
  // Any status other than inserted or deleted is written with the modify statement.
  if (status == usInserted) return ukInsert;
  return status == usDeleted ? ukDelete : ukModify;
}

void BindAt(IDriverStatement& statement, int param, const TStoredValue& value) {
  switch (value.Type()) {
    case TVarType::varEmpty:
    case TVarType::varNull: statement.BindNull(param); break;
    // Booleans are bound as the integers 1 and 0.
    case TVarType::varBoolean: statement.BindInteger(param, value.ToVariant().AsBoolean() ? 1 : 0); break;
    case TVarType::varInteger: statement.BindInteger(param, value.ToVariant().AsInteger()); break;
    case TVarType::varDouble: statement.BindNumber(param, value.Number()); break;
    case TVarType::varString: statement.BindText(param, value.Bytes()); break;
    case TVarType::varDate: statement.BindDate(param, TDateTime{value.Number()}); break;
    case TVarType::varBlob: statement.BindBlob(param, value.Bytes()); break;
  }
}

}  // namespace

TUpdateApplier::TUpdateApplier(TUpdateSQL& updateObject, IDriverConnection& connection, const TDataSet& dataSet)
    : updateObject_(updateObject), connection_(connection), dataSet_(dataSet) {}

TUpdateApplier::Prepared& TUpdateApplier::Statement(int slot, TStringList& sql) {
  Prepared& prepared = prepared_[slot];
  // The SQL text is read only on the first call for a slot; later calls reuse the statement and
  // its sources.
  if (prepared.statement) return prepared;
  const std::string text = sql.Text();
  const std::vector<std::string> names = ParseParamNames(text);
  std::vector<Source> sources;
  for (const std::string& name : names) {
    // A name longer than four characters that starts with OLD_ (in any case) binds the rest from
    // the old row, so :OLD_PRICE reads PRICE as it was read. A bare :OLD_ looks for a field called
    // OLD_.
    const bool old = name.size() > 4 && SameText(std::string_view(name).substr(0, 4), "OLD_");
    const TField* field = dataSet_.FindField(old ? std::string_view(name).substr(4) : std::string_view(name));
    // This check runs before Prepare, so an unknown name leaves the slot unprepared and the next
    // call tries again.
    if (!field)
      throw EDatabaseError("Parameter '" + name + "' of an update statement names no field of " +
                           (dataSet_.Name().empty() ? std::string("the dataset") : dataSet_.Name()));
    sources.push_back({-1, field->Index(), old});
  }
  prepared.statement = connection_.Prepare(text);
  // A name the prepared statement does not report gets -1, and Bind skips that source.
  for (std::size_t i = 0; i < names.size(); ++i) sources[i].param = prepared.statement->ParamIndex(names[i]);
  prepared.sources = std::move(sources);
  return prepared;
}

void TUpdateApplier::Bind(Prepared& prepared, TStoredRow values, TStoredRow old) {
  for (const Source& source : prepared.sources) {
    if (source.param >= 0)
      BindAt(*prepared.statement, source.param, source.old ? old[source.field] : values[source.field]);
  }
}

void TUpdateApplier::Apply(TUpdateStatus status, TStoredRow values, TStoredRow old) {
  const TUpdateKind kind = KindOf(status);
  TStringList& sql = updateObject_.SQL(kind);
  if (sql.IsEmpty()) throw EDatabaseError(std::string("The update object has no ") + KindName(kind) + " statement");
  Prepared& prepared = Statement(kind, sql);
  Bind(prepared, values, old);
  prepared.statement->Execute();
  const std::int64_t rows = prepared.statement->RowsAffected();
  // Both zero rows and several rows raise, with the count in the message, for example "changed 0
  // rows instead of exactly one".
  if (rows != 1)
    throw EDatabaseError(std::string("Update failed: the ") + KindName(kind) + " statement changed " +
                         std::to_string(rows) + " rows instead of exactly one");
}

bool TUpdateApplier::Refresh(std::vector<Variant>& fresh, TStoredRow values, TStoredRow old) {
  Prepared& prepared = Statement(kRefreshSlot, updateObject_.RefreshSQL());
  Bind(prepared, values, old);
  IDriverStatement& statement = *prepared.statement;
  statement.Execute();
  // The column-to-field map is built on the first run only. A column with no field of its name
  // maps to -1, and its value is dropped.
  if (prepared.columnFields.empty()) {
    for (int i = 0; i < statement.ColumnCount(); ++i) {
      const TField* field = dataSet_.FindField(statement.Column(i).Name);
      prepared.columnFields.push_back(field ? field->Index() : -1);
    }
  }
  if (!statement.Fetch()) return false;
  for (int i = 0; i < statement.ColumnCount(); ++i) {
    const int field = prepared.columnFields[i];
    // Each value passes through the field's Normalize before it replaces that field's entry in
    // fresh.
    if (field >= 0) fresh[field] = dataSet_.Fields(field).Normalize(statement.Value(i));
  }
  return true;
}

}  // namespace vcl
