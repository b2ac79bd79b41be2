#include "platform/sqlite/SqliteStatement.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/core/Exceptions.h"
#include "platform/sqlite/OracleDates.h"
#include "platform/sqlite/OracleNumbers.h"
#include "platform/sqlite/Routines.h"
#include "platform/sqlite/SchemaNames.h"
#include "platform/sqlite/SqliteSession.h"
#include "platform/sqlite/SqliteValues.h"

namespace vcl::sqlite {
namespace {

// The field type of an Oracle column type as declared (NUMBER(10,2), VARCHAR2(40), DATE ...).
TColumnInfo DeclaredType(const char* declared) {
  TColumnInfo info;
  if (!declared) return info;
  const std::string type = UpperAscii(declared);
  const auto starts = [&type](std::string_view prefix) { return type.rfind(prefix, 0) == 0; };
  if (starts("VARCHAR") || starts("NVARCHAR") || starts("CHAR") || starts("NCHAR") || starts("TEXT")) {
    info.DataType = TFieldType::ftString;
    if (const auto open = type.find('('); open != std::string::npos) info.Size = std::atoi(type.c_str() + open + 1);
  } else if (starts("NUMBER") || starts("INT") || starts("FLOAT") || starts("DECIMAL") || starts("NUMERIC") ||
             starts("REAL") || starts("DOUBLE") || starts("SMALLINT")) {
    info.DataType = TFieldType::ftFloat;
  } else if (starts("DATE") || starts("TIMESTAMP")) {
    info.DataType = TFieldType::ftDateTime;
  } else if (starts("BLOB") || starts("RAW") || starts("LONG RAW")) {
    info.DataType = TFieldType::ftBlob;
  } else if (starts("CLOB") || starts("NCLOB") || starts("LONG")) {
    info.DataType = TFieldType::ftMemo;
  }
  return info;
}

TFieldType TypeOfValue(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return TFieldType::ftFloat;
    case SQLITE_BLOB: return TFieldType::ftBlob;
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement, column));
      return IsStoredDate(std::string_view(text, size)) ? TFieldType::ftDateTime : TFieldType::ftString;
    }
    default: return TFieldType::ftString;
  }
}

// A bound name against a parameter name of the statement (upper case): letters a to z match their
// capitals. Bound for every value of every row, so it stays inline and allocates nothing.
bool SameParamName(std::string_view upperName, std::string_view name) {
  if (upperName.size() != name.size()) return false;
  if (upperName == name) return true;  // callers mostly name parameters as the statement does
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (upperName[i] != (c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c)) return false;
  }
  return true;
}

}  // namespace

SqliteStatement::SqliteStatement(std::shared_ptr<SqliteSession> session, std::shared_ptr<const Translation> translation)
    : session_(std::move(session)), translation_(std::move(translation)) {
  statements_.resize(translation_->parts.size(), nullptr);
  MapParams();
  const auto kind = translation_->kind;
  if (kind == StatementKind::Query || kind == StatementKind::Dml || kind == StatementKind::Block) {
    try {
      PrepareParts();
    } catch (...) {
      // A block whose later part fails to prepare gives back the parts prepared before it, which
      // would otherwise stay open and keep the connection from closing.
      ReleaseParts();
      throw;
    }
  }
}

SqliteStatement::~SqliteStatement() { ReleaseParts(); }

void SqliteStatement::ReleaseParts() noexcept {
  for (std::size_t i = 0; i < statements_.size(); ++i) {
    if (statements_[i]) session_->Release(translation_->parts[i].sql, std::exchange(statements_[i], nullptr));
  }
}

void SqliteStatement::PrepareParts() {
  for (std::size_t i = 0; i < statements_.size(); ++i) {
    if (!statements_[i]) statements_[i] = session_->Acquire(translation_->parts[i].sql, &translation_->parts[i]);
  }
}

void SqliteStatement::MapParams() {
  for (const SqlitePart& part : translation_->parts) {
    std::vector<std::size_t>& slots = partSlots_.emplace_back();
    for (const std::string& name : part.params) {
      const auto found = std::find(paramNames_.begin(), paramNames_.end(), name);
      slots.push_back(static_cast<std::size_t>(found - paramNames_.begin()));
      if (found == paramNames_.end()) paramNames_.push_back(name);
    }
  }
  paramValues_.resize(paramNames_.size());
  paramBound_.resize(paramNames_.size(), false);
  const auto kind = translation_->kind;
  bindsTextInPlace_ = kind == StatementKind::Dml || kind == StatementKind::Block || kind == StatementKind::Merge;
}

// The slot of a name, or paramNames_.size() for a name the statement does not use.
std::size_t SqliteStatement::SlotOf(std::string_view name) {
  const std::size_t count = paramNames_.size();
  std::size_t slot = nextSlot_;
  for (std::size_t tried = 0; tried < count; ++tried) {
    if (slot == count) slot = 0;
    if (SameParamName(paramNames_[slot], name)) {
      nextSlot_ = slot + 1;
      return slot;
    }
    ++slot;
  }
  return count;
}

void SqliteStatement::Bind(std::string_view name, const Variant& value) {
  if (!name.empty() && name.front() == ':') name.remove_prefix(1);
  const std::size_t slot = SlotOf(name);
  if (slot == paramNames_.size()) return;  // a name no part uses binds nothing
  paramBound_[slot] = true;
  SetBoundValue(paramValues_[slot], value);
}

int SqliteStatement::ParamIndex(std::string_view name) const {
  if (!name.empty() && name.front() == ':') name.remove_prefix(1);
  const auto found = std::ranges::find_if(paramNames_, [name](const std::string& own) { return SameParamName(own, name); });
  return found == paramNames_.end() ? -1 : static_cast<int>(found - paramNames_.begin());
}

void SqliteStatement::BadParamIndex() { throw EDatabaseError("ORA-01036: illegal variable name/number"); }

// The part must be reset: a run to its end resets it on every way out, a query before binding.
void SqliteStatement::BindPart(std::size_t index) {
  sqlite3_stmt* statement = statements_[index];
  const std::vector<std::size_t>& slots = partSlots_[index];
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const std::size_t slot = slots[i];
    if (!paramBound_[slot]) throw EDatabaseError("ORA-01008: not all variables bound");
    BindBoundValue(statement, static_cast<int>(i + 1), paramValues_[slot], bindsTextInPlace_);
  }
}

std::int64_t SqliteStatement::RunToEnd(std::size_t index) {
  sqlite3_stmt* statement = statements_[index];
  const SqlitePart& part = translation_->parts[index];
  try {
    BindPart(index);
    while (session_->Step(statement, &part)) {
    }
  } catch (...) {
    sqlite3_reset(statement);
    throw;
  }
  const bool writes = part.verb == "INSERT" || part.verb == "UPDATE" || part.verb == "DELETE";
  const std::int64_t changes = writes ? sqlite3_changes64(session_->Handle()) : 0;
  sqlite3_reset(statement);
  return changes;
}

void SqliteStatement::Execute() {
  rowsAffected_ = 0;
  rowPending_ = false;
  atEnd_ = true;
  session_->KeepingSequences([this] {
    switch (translation_->kind) {
      case StatementKind::Query: ExecuteQuery(); break;
      case StatementKind::Dml: rowsAffected_ = RunToEnd(0); break;
      case StatementKind::Block:
      case StatementKind::Merge: ExecuteBlock(); break;
      case StatementKind::Ddl:
      case StatementKind::CreateTemporaryTable: ExecuteDdl(); break;
      case StatementKind::CreateSequence: session_->SequenceNumbers().Create(translation_->sequence); break;
      case StatementKind::DropSequence: session_->SequenceNumbers().Drop(translation_->sequence.name); break;
      case StatementKind::SetRole: SetRole(); break;
      case StatementKind::Commit: session_->Commit(); break;
      case StatementKind::Rollback: session_->Rollback(); break;
      case StatementKind::Savepoint: session_->Savepoint(translation_->objectName); break;
      case StatementKind::RollbackTo: session_->RollbackTo(translation_->objectName); break;
    }
  });
}

void SqliteStatement::ExecuteQuery() {
  sqlite3_reset(statements_[0]);
  BindPart(0);
  atEnd_ = !session_->Step(statements_[0], &translation_->parts[0]);
  rowPending_ = !atEnd_;
  DescribeColumns();
  if (atEnd_) FinishQuery();
}

void SqliteStatement::DescribeColumns() {
  sqlite3_stmt* statement = statements_[0];
  const int count = sqlite3_column_count(statement);
  columns_.assign(static_cast<std::size_t>(count), {});
  dateColumns_.assign(static_cast<std::size_t>(count), {});
  for (int i = 0; i < count; ++i) {
    TColumnInfo& info = columns_[static_cast<std::size_t>(i)];
    info = DeclaredType(sqlite3_column_decltype(statement, i));
    info.Name = sqlite3_column_name(statement, i);
    if (info.Name == "rowid") info.Name = "ROWID";
    const char* table = sqlite3_column_table_name(statement, i);
    const char* origin = sqlite3_column_origin_name(statement, i);
    if (info.DataType == TFieldType::ftDateTime && table && origin)
      dateColumns_[static_cast<std::size_t>(i)] = OracleName(table, true) + ".\"" + UpperAscii(origin) + "\"";
    if (info.DataType != TFieldType::ftUnknown) continue;
    const auto& text = translation_->textColumns;
    if (static_cast<std::size_t>(i) < text.size() && text[static_cast<std::size_t>(i)]) {
      info.DataType = TFieldType::ftString;
      continue;
    }
    if (rowPending_ && sqlite3_column_type(statement, i) != SQLITE_NULL) {
      info.DataType = TypeOfValue(statement, i);
      continue;
    }
    const auto& hints = translation_->expressionTypes;
    const auto hint = static_cast<std::size_t>(i) < hints.size() ? hints[static_cast<std::size_t>(i)] : TFieldType::ftUnknown;
    info.DataType = hint == TFieldType::ftUnknown ? TFieldType::ftString : hint;
  }
}

// Ends the read at once, so that this connection holds no lock on the file while nothing is read.
void SqliteStatement::FinishQuery() { sqlite3_reset(statements_[0]); }

bool SqliteStatement::Fetch() {
  if (rowPending_) {
    rowPending_ = false;
    return true;
  }
  if (atEnd_) return false;
  session_->KeepingSequences([this] { atEnd_ = !session_->Step(statements_[0], &translation_->parts[0]); });
  if (atEnd_) FinishQuery();
  return !atEnd_;
}

const TColumnInfo& SqliteStatement::Column(int index) const {
  if (index < 0 || index >= ColumnCount()) throw EDatabaseError("ORA-01007: variable not in select list");
  return columns_[static_cast<std::size_t>(index)];
}

// Hands the value of a column of the current row to the sink as the dataset is to see it.
// The column must exist and a row must be current.
template <typename Sink>
void SqliteStatement::DeliverValue(int index, Sink&& sink) const {
  const TColumnInfo& info = columns_[static_cast<std::size_t>(index)];
  // Read through the column's value: each sqlite3_column_* call costs an API exit of its own.
  sqlite3_value* column = sqlite3_column_value(statements_[0], index);
  const bool textColumn = info.DataType == TFieldType::ftString || info.DataType == TFieldType::ftMemo;
  switch (sqlite3_value_type(column)) {
    case SQLITE_NULL: sink.Null(); return;
    case SQLITE_INTEGER:
      if (textColumn)
        sink.Text(std::to_string(sqlite3_value_int64(column)));
      else
        sink.Number(static_cast<double>(sqlite3_value_int64(column)));
      return;
    case SQLITE_FLOAT:
      if (textColumn)
        sink.Text(NumberToText(sqlite3_value_double(column)));
      else
        sink.Number(sqlite3_value_double(column));
      return;
    case SQLITE_BLOB: {
      const auto* bytes = static_cast<const char*>(sqlite3_value_blob(column));
      sink.Blob(std::string_view(bytes, static_cast<std::size_t>(sqlite3_value_bytes(column))));
      return;
    }
    default: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(column));
      const auto size = static_cast<std::size_t>(sqlite3_value_bytes(column));
      const std::string_view value(text, size);
      if (size == 0) {
        sink.Null();
      } else if (const auto date = info.DataType == TFieldType::ftDateTime ? DateFromText(value) : std::nullopt) {
        sink.Date(*date);
      } else if (!dateColumns_[static_cast<std::size_t>(index)].empty()) {
        // Only a database written before its DATE columns were checked on write holds such a value.
        throw EDatabaseError("ORA-01861: literal does not match format string (column " +
                             dateColumns_[static_cast<std::size_t>(index)] + ")");
      } else if (info.DataType == TFieldType::ftBlob) {
        sink.Blob(value);
      } else {
        sink.Text(value);
      }
    }
  }
}

Variant SqliteStatement::Value(int index) const {
  struct {
    Variant value;
    void Null() { value = Variant::Null(); }
    void Number(double v) { value = v; }
    void Date(TDateTime v) { value = v; }
    void Text(std::string_view v) { value = std::string(v); }
    void Blob(std::string_view v) { value = TBlob{std::string(v)}; }
  } sink;
  Column(index);  // raises for a column the result does not have
  if (atEnd_) throw EDatabaseError("ORA-01002: fetch out of sequence");
  DeliverValue(index, sink);
  return std::move(sink.value);
}

void SqliteStatement::ReadRow(TRowStore& rows, std::uint32_t slot) const {
  if (atEnd_) throw EDatabaseError("ORA-01002: fetch out of sequence");
  struct {
    TRowCells cells;
    int column;
    void Null() { cells.SetNull(column); }
    void Number(double v) { cells.SetNumber(column, v); }
    void Date(TDateTime v) { cells.SetDate(column, v); }
    void Text(std::string_view v) { cells.SetText(column, v); }
    void Blob(std::string_view v) { cells.SetBlob(column, v); }
  } sink{rows.Cells(slot), 0};
  for (const int count = ColumnCount(); sink.column < count; ++sink.column) DeliverValue(sink.column, sink);
}

void SqliteStatement::ExecuteBlock() {
  // The block is one unit, as on the server: a failing statement undoes the ones before it.
  // Numbers drawn by the block are written back before the savepoint lets the file go.
  const auto draws = session_->SequenceNumbers().Draws();
  session_->Run("SAVEPOINT ORA_BLOCK");
  try {
    for (std::size_t i = 0; i < statements_.size(); ++i) {
      // A MERGE's steps name the work tables that the steps before them make.
      if (!statements_[i]) statements_[i] = session_->Acquire(translation_->parts[i].sql, &translation_->parts[i]);
      rowsAffected_ += RunToEnd(i);
    }
  } catch (...) {
    session_->Run("ROLLBACK TO ORA_BLOCK");
    if (session_->SequenceNumbers().Draws() != draws) session_->SequenceNumbers().WriteBackDrawn();
    session_->Run("RELEASE ORA_BLOCK");
    throw;
  }
  session_->Run("RELEASE ORA_BLOCK");
}

// A table, its triggers and its catalog rows are made, or dropped, together or not at all.
void SqliteStatement::ExecuteDdl() {
  session_->Run("SAVEPOINT ORA_DDL");
  try {
    RunDdlParts();
  } catch (...) {
    for (auto& statement : statements_) sqlite3_finalize(std::exchange(statement, nullptr));
    session_->Run("ROLLBACK TO ORA_DDL");
    session_->Run("RELEASE ORA_DDL");
    throw;
  }
  session_->Run("RELEASE ORA_DDL");
}

void SqliteStatement::RunDdlParts() {
  const auto& tr = *translation_;
  if (tr.kind == StatementKind::CreateTemporaryTable) {
    session_->CreateTemporaryTable(tr.objectName, tr.parts[0].sql);
  } else {
    // Each part may name what the one before it created, so each is prepared only when it runs.
    for (std::size_t i = 0; i < statements_.size(); ++i) {
      statements_[i] = session_->Acquire(tr.parts[i].sql, &tr.parts[i]);
      RunToEnd(i);
      sqlite3_finalize(std::exchange(statements_[i], nullptr));
    }
    if (!tr.objectName.empty()) session_->ForgetTable(tr.objectName);
  }
  session_->RecordConstraints(tr.constraints);
}

void SqliteStatement::SetRole() {
  const ServerRoutine* routine = ServerRoutines().Find("SET_ROLE");
  if (!routine) throw EDatabaseError("ORA-01919: role '" + translation_->role + "' does not exist");
  SessionRoutineContext context(*session_);
  routine->run(context, {Variant(translation_->role),
                       translation_->password.empty() ? Variant::Null() : Variant(translation_->password)});
}

}  // namespace vcl::sqlite
