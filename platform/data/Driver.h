#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Variant.h"

namespace vcl {

enum class TFieldType { ftUnknown, ftString, ftFloat, ftDateTime, ftBlob, ftMemo };

// One column of a result as the driver describes it. DataType comes from the column's declared
// Oracle type (VARCHAR2/CHAR -> ftString, NUMBER/INTEGER/FLOAT -> ftFloat, DATE -> ftDateTime,
// BLOB -> ftBlob, CLOB/LONG -> ftMemo) or, for an expression column, from its first value.
struct TColumnInfo {
  std::string Name;  // as the server names it: the alias, or the column name in upper case
  TFieldType DataType = TFieldType::ftUnknown;
  int Size = 0;  // declared text length, 0 when unknown
};

// One prepared statement of Oracle text. Parameters are bound by name (without the colon,
// compared without regard to case); every occurrence of a name takes the same value.
class IDriverStatement {
 public:
  virtual ~IDriverStatement() = default;
  virtual void Bind(std::string_view name, const Variant& value) = 0;
  // Binding by position, for a statement run for row after row without a name looked up or a
  // Variant made per value: a parameter's position is that of its name among the statement's
  // names, each counted once in the order the text first gives it; -1 for a name it does not use.
  virtual int ParamIndex(std::string_view name) const = 0;
  virtual void BindNull(int index) = 0;
  virtual void BindInteger(int index, std::int64_t value) = 0;
  virtual void BindNumber(int index, double value) = 0;
  virtual void BindText(int index, std::string_view value) = 0;  // the empty text binds NULL, as Oracle has it
  virtual void BindDate(int index, TDateTime value) = 0;
  virtual void BindBlob(int index, std::string_view bytes) = 0;
  // Runs the statement. A query is then positioned before its first row.
  virtual void Execute() = 0;
  // Moves to the next row; false past the last one.
  virtual bool Fetch() = 0;
  virtual int ColumnCount() const = 0;
  virtual const TColumnInfo& Column(int index) const = 0;
  // Value of a column of the current row: Null for NULL, text, double, TDateTime or TBlob.
  virtual Variant Value(int index) const = 0;
  // Rows changed by the last Execute of an INSERT, UPDATE or DELETE (0 for a query).
  virtual std::int64_t RowsAffected() const = 0;
};

// A live connection to the database. Statements run in auto-commit unless a transaction is open.
// Failures raise EDatabaseError with an Oracle-style text.
class IDriverConnection {
 public:
  virtual ~IDriverConnection() = default;
  virtual std::unique_ptr<IDriverStatement> Prepare(const std::string& sql) = 0;
  virtual void StartTransaction() = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;
  virtual bool InTransaction() const = 0;
};

}  // namespace vcl
