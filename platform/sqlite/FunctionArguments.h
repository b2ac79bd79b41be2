#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sqlite/OracleDates.h"

namespace vcl::sqlite {

// How the Oracle functions read their arguments and give their results. Failures raise
// EDatabaseError with Oracle's text, which the function's wrapper hands to SQLite.
using Args = sqlite3_value**;

inline bool IsNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }
inline bool IsNumeric(sqlite3_value* v) {
  const int t = sqlite3_value_type(v);
  return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}
bool AnyNull(int n, Args v);

std::string Text(sqlite3_value* v);
// The same text without a copy where SQLite holds it as text (valid while the value is not read
// another way); a number's text is written into `spare`.
std::string_view TextView(sqlite3_value* v, std::string& spare);
// The text Oracle converts a value to where text is expected (||, UPPER, SUBSTR ...): a number written with the
// session's decimal character. The function's user data must be its session.
std::string Text(sqlite3_context* c, sqlite3_value* v);
std::string_view TextView(sqlite3_context* c, sqlite3_value* v, std::string& spare);
// A number, or a text read as one (ORA-01722 otherwise).
double Number(sqlite3_value* v);
// A number cut to a whole one for a position, a count or a width; beyond +-2^62 it is taken as
// that bound, so no conversion overflows.
std::int64_t WholeNumber(sqlite3_value* v);
std::int64_t WholeNumber(double value);
// A DATE: the stored date text (ORA-01858 for any other text, ORA-00932 for a number).
DateParts DateArgument(sqlite3_value* v);

void ResultText(sqlite3_context* c, std::string_view text);  // an empty text is NULL
// A whole number as an integer (exact to 64 bits), any other as a double.
void ResultNumber(sqlite3_context* c, double value);
void ResultDate(sqlite3_context* c, const DateParts& date);

// The byte offset of each character of UTF-8 text, and the size at the end. Text that is not
// valid UTF-8 raises ORA-29275.
std::vector<std::size_t> CharOffsets(const std::string& s);
// Raises ORA-29275 as CharOffsets does, without listing the characters.
void CheckUtf8(std::string_view s);
// One code point from `at`, which must start a character of valid UTF-8.
char32_t DecodeChar(const std::string& s, std::size_t at);
void AppendChar(std::string& s, char32_t code);

}  // namespace vcl::sqlite
