#include "platform/sqlite/ColumnValues.h"

#include <string>

#include "platform/core/Exceptions.h"
#include "platform/sqlite/FunctionArguments.h"
#include "platform/sqlite/OracleArithmetic.h"
#include "platform/sqlite/OracleDates.h"

namespace vcl::sqlite {
namespace {

std::int64_t LengthOf(sqlite3_value* value, ColumnKind kind) {
  const auto* text = sqlite3_value_text(value);
  const int bytes = sqlite3_value_bytes(value);
  if (kind == ColumnKind::Bytes) return bytes;
  std::int64_t characters = 0;
  for (int i = 0; i < bytes; ++i) characters += (text[i] & 0xC0) != 0x80;
  return characters;
}

bool Fits(sqlite3_value* value, ColumnKind kind, sqlite3_value* size, sqlite3_value* scale) {
  if (IsNull(value)) return true;
  switch (kind) {
    case ColumnKind::Number: return NumberFits(value, size, scale);
    case ColumnKind::Date: return sqlite3_value_type(value) == SQLITE_TEXT && IsStoredDate(Text(value));
    case ColumnKind::Bytes:
    case ColumnKind::Characters: return IsNull(size) || LengthOf(value, kind) <= sqlite3_value_int64(size);
  }
  return true;
}

}  // namespace

void OracleValuesFit(sqlite3_context* c, int n, sqlite3_value** v) {
  bool fit = true;
  for (int i = 0; i + 3 < n; i += 4) {
    fit = Fits(v[i], static_cast<ColumnKind>(sqlite3_value_int(v[i + 1])), v[i + 2], v[i + 3]) && fit;
  }
  sqlite3_result_int(c, fit ? 1 : 0);
}

void OracleTextValue(sqlite3_context* c, int, sqlite3_value** v) {
  const auto kind = static_cast<ColumnKind>(sqlite3_value_int(v[2]));
  if (!IsNull(v[0]) && !IsNull(v[1])) {
    const std::int64_t length = LengthOf(v[0], kind);
    const std::int64_t maximum = sqlite3_value_int64(v[1]);
    if (length > maximum) {
      throw EDatabaseError("ORA-12899: value too large for column " + Text(v[3]) + " (actual: " + std::to_string(length) +
                           ", maximum: " + std::to_string(maximum) + ")");
    }
  }
  sqlite3_result_value(c, v[0]);
}

}  // namespace vcl::sqlite
