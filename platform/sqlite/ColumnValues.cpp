/*
 * Implements ORA_VALUES_FIT: the column description is read once, one column per value in order,
 * and each value is checked against its column. Numbers are tested against precision and scale,
 * dates against the stored date text, and texts against their size; a text that is too long raises
 * ORA-12899. The result is 1 only when every value fits.
 */
#include "platform/sqlite/ColumnValues.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Exceptions.h"
#include "platform/sqlite/FunctionArguments.h"
#include "platform/sqlite/OracleDates.h"
#include "platform/sqlite/OracleNumbers.h"

namespace vcl::sqlite {
namespace {

// One column of the description: its kind, and its size, scale and name when the type gives them.
struct ColumnType {
  // Stays NUMBER unless the letter is D, B or C, and also when the description is used up.
  ColumnKind kind = ColumnKind::Number;
  std::optional<std::int64_t> size;
  std::optional<std::int64_t> scale;
  std::string_view name;
};

std::optional<std::int64_t> ReadNumber(std::string_view& text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc()) return std::nullopt;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return value;
}

// Reads the next column of "N10,2;D;B60:DESCRICAO;C4:SIGLA;N" from `text`, moving past it.
ColumnType ReadColumnType(std::string_view& text) {
  ColumnType type;
  if (!text.empty()) {
    if (text.front() == 'D') type.kind = ColumnKind::Date;
    if (text.front() == 'B') type.kind = ColumnKind::Bytes;
    if (text.front() == 'C') type.kind = ColumnKind::Characters;
    text.remove_prefix(1);
  }
  type.size = ReadNumber(text);
  if (!text.empty() && text.front() == ',') {
    text.remove_prefix(1);
    type.scale = ReadNumber(text);
  }
  // With "N10,2;B60:DESCRICAO", the first call reads size 10 and scale 2 and stops past the ';'.
  // The second call reads size 60 and the name DESCRICAO, which is the text after ':' up to the
  // next ';' or the end.
  const std::size_t end = std::min(text.find(';'), text.size());
  if (!text.empty() && text.front() == ':') type.name = text.substr(1, end - 1);
  text.remove_prefix(std::min(end + 1, text.size()));
  return type;
}

std::int64_t LengthOf(sqlite3_value* value, ColumnKind kind) {
  // The text is fetched before the byte count, so the count is that of its UTF-8 form. Characters
  // are counted at the bytes that are not continuation bytes: "ção" is 5 bytes and 3 characters.
  const auto* text = sqlite3_value_text(value);
  const int bytes = sqlite3_value_bytes(value);
  if (kind == ColumnKind::Bytes) return bytes;
  std::int64_t characters = 0;
  for (int i = 0; i < bytes; ++i) characters += (text[i] & 0xC0) != 0x80;
  return characters;
}

// Whether a whole number below 10^15 has room for its digits left of the point: what FitNumber answers for it at a
// scale of 0 or more, where nothing is rounded, without its decimal rounding. Keys, codes and counts, most of what
// is written, are such numbers.
std::optional<bool> WholeNumberFits(double number, int precision, int scale) {
  constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  constexpr int kLargestPower = static_cast<int>(std::size(kPowersOfTen)) - 1;
  const int integerDigits = precision - scale;
  // No answer for a negative scale, a scale above the precision, a fraction, or a magnitude of
  // 10^15 or more, NaN included.
  if (scale < 0 || integerDigits < 0 || std::trunc(number) != number || !(std::fabs(number) < 1e15)) return std::nullopt;
  // Precision 5 with scale 2 leaves 3 digits: 999 fits, 1000 does not.
  return integerDigits > kLargestPower || std::fabs(number) < kPowersOfTen[integerDigits];
}

bool NumberFits(sqlite3_value* value, const ColumnType& type) {
  if (!IsNumeric(value)) return false;
  if (!type.size) return true;
  const double number = sqlite3_value_double(value);
  const int precision = static_cast<int>(std::clamp<std::int64_t>(*type.size, 1, 38));
  const int scale = static_cast<int>(std::clamp<std::int64_t>(type.scale.value_or(0), -84, 127));
  // Only a yes is taken from the shortcut; otherwise the value fits when FitNumber returns it
  // unchanged.
  if (const std::optional<bool> fits = WholeNumberFits(number, precision, scale); fits && *fits) return true;
  return FitNumber(number, precision, scale) == number;
}

void CheckLength(sqlite3_value* value, const ColumnType& type, sqlite3_value* table) {
  if (!type.size) return;
  const std::int64_t length = LengthOf(value, type.kind);
  // An overlong text raises ORA-12899 instead of making the result 0.
  if (length <= *type.size) return;
  throw EDatabaseError("ORA-12899: value too large for column " + Text(table) + ".\"" + std::string(type.name) +
                       "\" (actual: " + std::to_string(length) + ", maximum: " + std::to_string(*type.size) + ")");
}

bool Fits(sqlite3_value* value, const ColumnType& type, sqlite3_value* table) {
  if (IsNull(value)) return true;
  switch (type.kind) {
    case ColumnKind::Number: return NumberFits(value, type);
    case ColumnKind::Date: return sqlite3_value_type(value) == SQLITE_TEXT && IsStoredDate(Text(value));
    case ColumnKind::Bytes:
    case ColumnKind::Characters: CheckLength(value, type, table); return true;
  }
  return true;
}

}  // namespace

void OracleValuesFit(sqlite3_context* c, int n, sqlite3_value** v) {
  const auto* description = reinterpret_cast<const char*>(sqlite3_value_text(v[1]));
  std::string_view types(description ? description : "", static_cast<std::size_t>(sqlite3_value_bytes(v[1])));
  bool fit = true;
  // Fits comes before the && so that every value is checked, and can raise, even after one has
  // failed.
  for (int i = 2; i < n; ++i) fit = Fits(v[i], ReadColumnType(types), v[0]) && fit;
  sqlite3_result_int(c, fit ? 1 : 0);
}

}  // namespace vcl::sqlite
