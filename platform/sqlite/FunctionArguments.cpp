/*
 * Helpers shared by the SQL functions: they read arguments as text, numbers, whole numbers and
 * dates, set results, and walk UTF-8 text. The forms that take the function's context write a
 * float's decimal point as the session's decimal character, so the function's user data must be
 * its SqliteSession. Failures raise EDatabaseError with Oracle's error codes.
 */
#include "platform/sqlite/FunctionArguments.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Exceptions.h"
#include "platform/sqlite/OracleNumbers.h"
#include "platform/sqlite/SqliteSession.h"
#include "platform/sqlite/SqliteValues.h"

namespace vcl::sqlite {

bool AnyNull(int n, Args v) {
  for (int i = 0; i < n; ++i) {
    if (IsNull(v[i])) return true;
  }
  return false;
}

std::string Text(sqlite3_value* v) { return ValueText(v); }

// A text or blob is viewed in SQLite's own buffer without a copy; any other value is converted
// into spare, which must outlive the view.
std::string_view TextView(sqlite3_value* v, std::string& spare) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
      return {text, static_cast<std::size_t>(sqlite3_value_bytes(v))};
    }
    default: spare = ValueText(v); return spare;
  }
}

namespace {

// Only a number that is not whole has a decimal point to write otherwise.
void WriteDecimalCharacter(sqlite3_context* c, sqlite3_value* v, std::string& text) {
  if (sqlite3_value_type(v) != SQLITE_FLOAT) return;
  const char point = static_cast<SqliteSession*>(sqlite3_user_data(c))->DecimalCharacter();
  if (point != '.') std::replace(text.begin(), text.end(), '.', point);
}

}  // namespace

std::string Text(sqlite3_context* c, sqlite3_value* v) {
  std::string text = ValueText(v);
  WriteDecimalCharacter(c, v, text);
  return text;
}

std::string_view TextView(sqlite3_context* c, sqlite3_value* v, std::string& spare) {
  // Non-floats are viewed as in the plain form; a float is always copied into spare so its point
  // can be rewritten.
  if (sqlite3_value_type(v) != SQLITE_FLOAT) return TextView(v, spare);
  spare = ValueText(v);
  WriteDecimalCharacter(c, v, spare);
  return spare;
}

double Number(sqlite3_value* v) {
  if (IsNumeric(v)) return sqlite3_value_double(v);
  return ParseNumber(Text(v));
}

std::int64_t WholeNumber(double value) {
  // Clamping to ±2^62 keeps the cast in range, infinities included; the fraction is dropped toward
  // zero, so -2.7 gives -2.
  constexpr double kBound = 4611686018427387904.0;  // 2^62
  if (std::isnan(value)) throw EDatabaseError("ORA-01722: invalid number");
  return static_cast<std::int64_t>(std::trunc(std::clamp(value, -kBound, kBound)));
}

std::int64_t WholeNumber(sqlite3_value* v) {
  // An integer is taken as it is, without passing through a double, which holds only 53 bits
  // exactly.
  if (sqlite3_value_type(v) == SQLITE_INTEGER) return sqlite3_value_int64(v);
  return WholeNumber(Number(v));
}

DateParts DateArgument(sqlite3_value* v) {
  if (IsNumeric(v)) throw EDatabaseError("ORA-00932: inconsistent datatypes: expected DATE got NUMBER");
  const auto parts = PartsFromText(Text(v));
  if (!parts) throw EDatabaseError("ORA-01858: a non-numeric character was found where a numeric was expected");
  return *parts;
}

void ResultText(sqlite3_context* c, std::string_view text) {
  // An empty text becomes NULL, as Oracle holds it. SQLITE_TRANSIENT makes SQLite copy the text,
  // so the text may live in a temporary buffer.
  if (text.empty()) {
    sqlite3_result_null(c);
  } else {
    sqlite3_result_text64(c, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  }
}

void ResultNumber(sqlite3_context* c, double value) {
  if (!std::isfinite(value)) throw EDatabaseError("ORA-01426: numeric overflow");
  // Whole values below 9e15, which a double holds exactly, are returned as integers: 3.0 becomes
  // 3, while 2.5 stays a float.
  if (std::trunc(value) == value && std::fabs(value) < 9.0e15) {
    sqlite3_result_int64(c, static_cast<sqlite3_int64>(value));
  } else {
    sqlite3_result_double(c, value);
  }
}

void ResultDate(sqlite3_context* c, const DateParts& date) {
  char text[kDateTextRoom];
  ResultText(c, std::string_view(text, WriteDateText(date, text)));
}

namespace {

[[noreturn]] void PartialCharacter() { throw EDatabaseError("ORA-29275: partial multibyte character"); }

// The number of bytes in a sequence, by its lead byte. It is 0 for a continuation byte, 0xC0, 0xC1
// and anything from 0xF5 up, since none of them can start a character.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

// One offset per character plus the text's size, so character k spans offsets[k] to offsets[k+1]:
// "aç" gives 0, 1, 3. A bad lead, a cut-off sequence or a bad continuation raises ORA-29275.
std::vector<std::size_t> CharOffsets(const std::string& s) {
  std::vector<std::size_t> offsets;
  offsets.reserve(s.size() + 1);
  std::size_t i = 0;
  while (i < s.size()) {
    const std::size_t length = SequenceLength(static_cast<unsigned char>(s[i]));
    if (length == 0 || i + length > s.size()) PartialCharacter();
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) PartialCharacter();
    }
    offsets.push_back(i);
    i += length;
  }
  offsets.push_back(s.size());
  return offsets;
}

// The same checks as CharOffsets without building offsets; ASCII bytes take a short path.
void CheckUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto lead = static_cast<unsigned char>(s[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    const std::size_t length = SequenceLength(lead);
    if (length == 0 || i + length > s.size()) PartialCharacter();
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) PartialCharacter();
    }
    i += length;
  }
}

// Expects at to start a character in already checked text, such as an offset from CharOffsets. C3
// A7 gives 0x03 << 6 | 0x27 = 0xE7.
char32_t DecodeChar(const std::string& s, std::size_t at) {
  const auto byte = [&](std::size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(s[at + k])); };
  const std::size_t length = SequenceLength(static_cast<unsigned char>(s[at]));
  if (length == 1) return byte(0);
  if (length == 2) return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
  if (length == 3) return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
  return ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
}

// The inverse of DecodeChar, choosing 1 to 4 bytes by the size of the code: 0xE7 gives C3 A7.
void AppendChar(std::string& s, char32_t code) {
  if (code < 0x80) {
    s += static_cast<char>(code);
  } else if (code < 0x800) {
    s += static_cast<char>(0xC0 | (code >> 6));
    s += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    s += static_cast<char>(0xE0 | (code >> 12));
    s += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (code >> 18));
    s += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace vcl::sqlite
