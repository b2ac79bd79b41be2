/*
 * Converts values between the module's Variant and PostgreSQL's text format. ToParam turns a
 * Variant into parameter text with a type id, FieldTypeOf maps a result column's type id to a
 * field type, and FromResult and ResultIntoCell both pass a result's text through Deliver. Deliver
 * picks the kind of value once and hands the parsed value to a sink, which either builds a Variant
 * or writes a row cell. ExtensionTypes carries the ids of the extension's date and varchar2 types,
 * and a zero id never matches. Any other type fails with ORA-00932.
 */
#include "platform/postgres/PostgresValues.h"

#include <charconv>
#include <cstdio>

#include "platform/core/DateUtils.h"
#include "platform/core/Exceptions.h"

namespace vcl::postgres {
namespace {

// Type ids of PostgreSQL's built-in types (pg_type.dat); they never change
// between servers.
constexpr Oid kBool = 16, kBytea = 17, kChar = 18, kName = 19, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25,
              kFloat4 = 700, kFloat8 = 701, kBpchar = 1042, kVarchar = 1043, kDate = 1082, kTimestamp = 1114,
              kTimestampTz = 1184, kNumeric = 1700;

bool IsNumber(Oid type) {
  return type == kInt2 || type == kInt4 || type == kInt8 || type == kFloat4 || type == kFloat8 || type == kNumeric;
}
// A zero id stands for an extension type that is not known, so it must not match a result type of
// zero.
bool IsDate(Oid type, const ExtensionTypes& types) {
  return type == kDate || type == kTimestamp || type == kTimestampTz || (types.date != 0 && type == types.date);
}
bool IsText(Oid type, const ExtensionTypes& types) {
  return type == kText || type == kVarchar || type == kBpchar || type == kChar || type == kName ||
         (types.varchar2 != 0 && type == types.varchar2);
}

[[noreturn]] void Unsupported(Oid type) {
  throw EDatabaseError("ORA-00932: inconsistent datatypes: PostgreSQL type " + std::to_string(type) +
                       " is not supported");
}

// std::to_chars without a format writes the shortest text that reads back as the same double, so
// 0.1 is sent as "0.1".
std::string NumberText(double value) {
  char text[32];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return std::string(text, end);
}

// Milliseconds are dropped: a time of 10:15:30.750 is sent as 10:15:30.
std::string DateText(TDateTime value) {
  int year, month, day, hour, minute, second, millisecond;
  DecodeDate(value, year, month, day);
  DecodeTime(value, hour, minute, second, millisecond);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
  return text;
}

// This is bytea's hex input format: the bytes 0x0A and 0xFF become "\x0aff".
std::string HexBytes(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text = "\\x";
  for (unsigned char c : bytes) {
    text += kDigits[c >> 4];
    text += kDigits[c & 15];
  }
  return text;
}

// If the digits do not parse, from_chars leaves value at 0.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
  int value = 0;
  std::from_chars(text.data() + at, text.data() + at + count, value);
  return value;
}

// 'YYYY-MM-DD' with ' HH:MM:SS[.ffffff]' when the value has a time.
TDateTime ParseDate(std::string_view text) {
  // The fields are read at fixed positions (year 0, month 5, day 8, hour 11, minute 14, second
  // 17). Any fraction or zone offset after the seconds is ignored.
  if (text.size() < 10 || text.find(" BC") != std::string_view::npos)
    throw EDatabaseError("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
  TDateTime date = EncodeDate(Digits(text, 0, 4), Digits(text, 5, 2), Digits(text, 8, 2));
  // A DATE column gives exactly 10 characters, so its time stays at midnight.
  if (text.size() >= 19)
    date.value += EncodeTime(Digits(text, 11, 2), Digits(text, 14, 2), Digits(text, 17, 2), 0).value;
  return date;
}

std::string UnhexBytes(std::string_view text) {
  // OR-ing with 0x20 makes 'A' and 'a' both give 10. The loop starts at 2 to skip the "\x" prefix,
  // and an odd trailing character is dropped.
  const auto nibble = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
  std::string bytes;
  for (std::size_t i = 2; i + 1 < text.size(); i += 2)
    bytes += static_cast<char>(nibble(text[i]) * 16 + nibble(text[i + 1]));
  return bytes;
}

}  // namespace

ParamValue ToParam(const Variant& value) {
  switch (value.VarType()) {
    case TVarType::varEmpty:
    case TVarType::varNull:
      return {};
    case TVarType::varBoolean:
      // A boolean is sent as the number 1 or 0, the same way FieldTypeOf and Deliver read a bool
      // column.
      return {value.AsBoolean() ? "1" : "0", kNumeric};
    case TVarType::varInteger:
      return {std::to_string(value.AsInteger()), kNumeric};
    case TVarType::varDouble:
      return {NumberText(value.AsFloat()), kNumeric};
    case TVarType::varDate:
      return {DateText(value.AsDateTime()), kTimestamp};
    case TVarType::varBlob:
      return {HexBytes(value.AsBlob().bytes), kBytea};
    case TVarType::varString: {
      std::string text = value.AsString();
      // An empty string is sent as NULL, as Oracle treats ''.
      if (text.empty()) return {};
      // Type id 0 leaves the type for the server to infer from where the parameter is used.
      return {std::move(text), 0};
    }
  }
  // A variant type not listed above is sent as NULL.
  return {};
}

TFieldType FieldTypeOf(Oid type, const ExtensionTypes& types) {
  if (IsNumber(type) || type == kBool) return TFieldType::ftFloat;
  if (IsDate(type, types)) return TFieldType::ftDateTime;
  if (IsText(type, types)) return TFieldType::ftString;
  if (type == kBytea) return TFieldType::ftBlob;
  Unsupported(type);
}

namespace {

// A result value handed to `sink` as what it is: text (an empty one is NULL), number, date or bytes.
template <class Sink>
auto Deliver(const char* text, int length, Oid type, const ExtensionTypes& types, Sink&& sink) {
  const std::string_view value(text, static_cast<std::size_t>(length));
  // An empty text value is NULL here, whatever the server sent.
  if (IsText(type, types)) return value.empty() ? sink.Null() : sink.Text(value);
  if (IsNumber(type)) {
    double number = 0;
    std::from_chars(value.data(), value.data() + value.size(), number);
    return sink.Number(number);
  }
  if (IsDate(type, types)) return sink.Date(ParseDate(value));
  // The server writes a boolean as "t" or "f".
  if (type == kBool) return sink.Number(value == "t" ? 1.0 : 0.0);
  if (type == kBytea) return sink.Blob(UnhexBytes(value));
  Unsupported(type);
}

}  // namespace

// Each method of this sink returns a Variant, so Deliver returns one too.
Variant FromResult(const char* text, int length, Oid type, const ExtensionTypes& types) {
  struct {
    Variant Null() { return Variant::Null(); }
    Variant Text(std::string_view v) { return Variant(std::string(v)); }
    Variant Number(double v) { return v; }
    Variant Date(TDateTime v) { return v; }
    Variant Blob(std::string v) { return TBlob{std::move(v)}; }
  } variant;
  return Deliver(text, length, type, types, variant);
}

// This sink's methods return void and write into the cell at column.
void ResultIntoCell(const char* text, int length, Oid type, const ExtensionTypes& types, TRowCells& cells,
                    int column) {
  struct {
    TRowCells& cells;
    int column;
    void Null() { cells.SetNull(column); }
    void Text(std::string_view v) { cells.SetText(column, v); }
    void Number(double v) { cells.SetNumber(column, v); }
    void Date(TDateTime v) { cells.SetDate(column, v); }
    void Blob(const std::string& v) { cells.SetBlob(column, v); }
  } cell{cells, column};
  Deliver(text, length, type, types, cell);
}

}  // namespace vcl::postgres
