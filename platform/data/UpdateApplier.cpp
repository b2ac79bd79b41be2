#include "platform/data/UpdateApplier.h"

#include "platform/core/Exceptions.h"
#include "platform/core/StrUtils.h"
#include "platform/data/Params.h"

namespace vcl {
namespace {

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
  if (status == usInserted) return ukInsert;
  return status == usDeleted ? ukDelete : ukModify;
}

}  // namespace

TUpdateApplier::TUpdateApplier(TUpdateSQL& updateObject, IDriverConnection& connection, const TDataSet& dataSet)
    : updateObject_(updateObject), connection_(connection), dataSet_(dataSet) {}

TUpdateApplier::Prepared& TUpdateApplier::Statement(int slot, TStringList& sql) {
  Prepared& prepared = prepared_[slot];
  if (prepared.statement) return prepared;
  const std::string text = sql.Text();
  for (const std::string& name : ParseParamNames(text)) {
    const bool old = name.size() > 4 && SameText(std::string_view(name).substr(0, 4), "OLD_");
    const TField* field = dataSet_.FindField(old ? std::string_view(name).substr(4) : std::string_view(name));
    if (!field)
      throw EDatabaseError("Parameter '" + name + "' of an update statement names no field of " +
                           (dataSet_.Name().empty() ? std::string("the dataset") : dataSet_.Name()));
    prepared.sources.push_back({name, field->Index(), old});
  }
  prepared.statement = connection_.Prepare(text);
  return prepared;
}

void TUpdateApplier::Bind(Prepared& prepared, std::span<const Variant> values, std::span<const Variant> old) {
  static const Variant null = Variant::Null();
  for (const Source& source : prepared.sources) {
    if (source.old)
      prepared.statement->Bind(source.name, old.empty() ? null : old[source.field]);
    else
      prepared.statement->Bind(source.name, values[source.field]);
  }
}

void TUpdateApplier::Apply(TUpdateStatus status, std::span<const Variant> values, std::span<const Variant> old) {
  const TUpdateKind kind = KindOf(status);
  TStringList& sql = updateObject_.SQL(kind);
  if (sql.IsEmpty()) throw EDatabaseError(std::string("The update object has no ") + KindName(kind) + " statement");
  Prepared& prepared = Statement(kind, sql);
  Bind(prepared, values, old);
  prepared.statement->Execute();
  const std::int64_t rows = prepared.statement->RowsAffected();
  if (rows != 1)
    throw EDatabaseError(std::string("Update failed: the ") + KindName(kind) + " statement changed " +
                         std::to_string(rows) + " rows instead of exactly one");
}

bool TUpdateApplier::Refresh(std::vector<Variant>& values, std::span<const Variant> old) {
  Prepared& prepared = Statement(kRefreshSlot, updateObject_.RefreshSQL());
  Bind(prepared, values, old);
  IDriverStatement& statement = *prepared.statement;
  statement.Execute();
  if (prepared.columnFields.empty()) {
    for (int i = 0; i < statement.ColumnCount(); ++i) {
      const TField* field = dataSet_.FindField(statement.Column(i).Name);
      prepared.columnFields.push_back(field ? field->Index() : -1);
    }
  }
  if (!statement.Fetch()) return false;
  for (int i = 0; i < statement.ColumnCount(); ++i) {
    const int field = prepared.columnFields[i];
    if (field >= 0) values[field] = dataSet_.Fields(field).Normalize(statement.Value(i));
  }
  return true;
}

}  // namespace vcl
