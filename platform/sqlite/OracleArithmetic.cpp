/*
 * Implements the SQL functions behind Oracle's arithmetic operators and NUMBER(precision, scale)
 * fitting, on SQLite values. Each operator reads its arguments into an Operand: NULL, exact 64-bit
 * integer, double or date. Text is read with the session's decimal character, taken from the
 * function's user data. Binary reads both arguments and answers NULL, then the operator's lambda
 * picks the result by the operands' kinds. Integer pairs stay integers with overflow checks, other
 * numbers go through doubles cut by Significant, and dates use the day arithmetic of OracleDates.
 * Fit serves both ORA_NUMBER and ORA_NUMBERS_FIT.
 */
#include "platform/sqlite/OracleArithmetic.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/core/Exceptions.h"
#include "platform/sqlite/FunctionArguments.h"
#include "platform/sqlite/OracleNumbers.h"
#include "platform/sqlite/SqliteSession.h"

namespace vcl::sqlite {
namespace {

[[noreturn]] void Fail(const char* text) { throw EDatabaseError(text); }
[[noreturn]] void Overflow() { Fail("ORA-01426: numeric overflow"); }
[[noreturn]] void DateNotNumber() { Fail("ORA-00932: inconsistent datatypes: expected NUMBER got DATE"); }

// One argument after reading. Only the member that matches `kind` holds a value.
struct Operand {
  enum class Kind { Null, Integer, Real, Date } kind = Kind::Null;
  std::int64_t integer = 0;
  double real = 0;
  DateParts date;

  double AsReal() const { return kind == Kind::Integer ? static_cast<double>(integer) : real; }
};

// Text is read with the session's decimal character `point`, as Oracle reads it in arithmetic.
Operand FromText(sqlite3_value* v, char point) {
  Operand o;
  const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(v));
  std::string_view text(bytes, static_cast<std::size_t>(sqlite3_value_bytes(v)));
  // An empty text is NULL, as in Oracle.
  if (text.empty()) return o;
  // Text in the stored date form is taken as a date before any number is tried.
  if (const auto date = PartsFromText(text)) {
    o.kind = Operand::Kind::Date;
    o.date = *date;
    return o;
  }
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // Only a plus sign is dropped here, since from_chars itself accepts a leading '-'.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  // A text is an Integer only when the whole trimmed text is a decimal integer that fits 64 bits.
  // " +42 " gives 42, while "42.0", "1e3" or a value past 2^63 fall through to ParseNumber as a
  // double.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), o.integer);
  if (ec == std::errc() && end == text.data() + text.size()) {
    o.kind = Operand::Kind::Integer;
    return o;
  }
  o.kind = Operand::Kind::Real;
  o.real = ParseNumber(text, point);
  return o;
}

Operand Read(sqlite3_value* v, char point) {
  Operand o;
  // Kinds follow SQLite's storage type, so a real integer stays exact while a text that looks like
  // one is converted.
  switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return o;
    case SQLITE_INTEGER:
      o.kind = Operand::Kind::Integer;
      o.integer = sqlite3_value_int64(v);
      return o;
    case SQLITE_FLOAT:
      o.kind = Operand::Kind::Real;
      o.real = sqlite3_value_double(v);
      return o;
    case SQLITE_TEXT: return FromText(v, point);
    default: Fail("ORA-00932: inconsistent datatypes: expected NUMBER got BLOB");
  }
}

char DecimalCharacter(sqlite3_context* c) { return static_cast<SqliteSession*>(sqlite3_user_data(c))->DecimalCharacter(); }

void ResultReal(sqlite3_context* c, double value) { ResultNumber(c, Significant(value)); }

bool BothIntegers(const Operand& a, const Operand& b) {
  return a.kind == Operand::Kind::Integer && b.kind == Operand::Kind::Integer;
}

template <typename Body>
void Binary(sqlite3_context* c, sqlite3_value** v, Body&& body) {
  // Both operands are read before the NULL test. A bad text or a BLOB raises its error even when
  // the other operand is NULL.
  const char point = DecimalCharacter(c);
  const Operand a = Read(v[0], point);
  const Operand b = Read(v[1], point);
  if (a.kind == Operand::Kind::Null || b.kind == Operand::Kind::Null) return sqlite3_result_null(c);
  body(a, b);
}

void RequireNumbers(const Operand& a, const Operand& b) {
  if (a.kind == Operand::Kind::Date || b.kind == Operand::Kind::Date) DateNotNumber();
}

}  // namespace

void OracleAdd(sqlite3_context* c, int, sqlite3_value** v) {
  Binary(c, v, [c](const Operand& a, const Operand& b) {
    if (a.kind == Operand::Kind::Date && b.kind == Operand::Kind::Date) Fail("ORA-00975: date + date not allowed");
    if (a.kind == Operand::Kind::Date) return ResultDate(c, AddDays(a.date, b.AsReal()));
    if (b.kind == Operand::Kind::Date) return ResultDate(c, AddDays(b.date, a.AsReal()));
    std::int64_t sum = 0;
    // Any non-integer pair is added as doubles, and ResultReal cuts the sum to significant digits,
    // so 0.1 + 0.2 gives 0.3.
    if (!BothIntegers(a, b)) return ResultReal(c, a.AsReal() + b.AsReal());
    // Whole numbers stay exact. A sum past the 64-bit range is ORA-01426 rather than a wrapped
    // value.
    if (__builtin_add_overflow(a.integer, b.integer, &sum)) Overflow();
    sqlite3_result_int64(c, sum);
  });
}

void OracleSubtract(sqlite3_context* c, int, sqlite3_value** v) {
  Binary(c, v, [c](const Operand& a, const Operand& b) {
    // Date minus date gives the days from b to a, with fractions for the time of day.
    if (a.kind == Operand::Kind::Date && b.kind == Operand::Kind::Date) return ResultReal(c, DaysBetween(a.date, b.date));
    if (a.kind == Operand::Kind::Date) return ResultDate(c, AddDays(a.date, -b.AsReal()));
    // A number minus a date has no meaning in Oracle.
    if (b.kind == Operand::Kind::Date) DateNotNumber();
    std::int64_t difference = 0;
    if (!BothIntegers(a, b)) return ResultReal(c, a.AsReal() - b.AsReal());
    if (__builtin_sub_overflow(a.integer, b.integer, &difference)) Overflow();
    sqlite3_result_int64(c, difference);
  });
}

void OracleMultiply(sqlite3_context* c, int, sqlite3_value** v) {
  Binary(c, v, [c](const Operand& a, const Operand& b) {
    RequireNumbers(a, b);
    std::int64_t product = 0;
    if (!BothIntegers(a, b)) return ResultReal(c, a.AsReal() * b.AsReal());
    if (__builtin_mul_overflow(a.integer, b.integer, &product)) Overflow();
    sqlite3_result_int64(c, product);
  });
}

void OracleDivide(sqlite3_context* c, int, sqlite3_value** v) {
  Binary(c, v, [c](const Operand& a, const Operand& b) {
    RequireNumbers(a, b);
    // AsReal covers both an integer 0 and a real 0.0.
    if (b.AsReal() == 0) Fail("ORA-01476: divisor is equal to zero");
    // Exact integer quotients stay integers: 6/3 gives 2, while 7/2 gives 3.5 by the double path.
    // A divisor of -1 takes the double path, so INT64_MIN / -1 never reaches integer division.
    if (BothIntegers(a, b) && b.integer != -1 && a.integer % b.integer == 0)
      return sqlite3_result_int64(c, a.integer / b.integer);
    ResultReal(c, a.AsReal() / b.AsReal());
  });
}

void OracleNegate(sqlite3_context* c, int, sqlite3_value** v) {
  const Operand a = Read(v[0], DecimalCharacter(c));
  switch (a.kind) {
    case Operand::Kind::Null: return sqlite3_result_null(c);
    case Operand::Kind::Date: DateNotNumber();
    case Operand::Kind::Integer:
      // The negation of INT64_MIN does not fit in 64 bits.
      if (a.integer == INT64_MIN) Overflow();
      return sqlite3_result_int64(c, -a.integer);
    // A double is negated without ResultReal's cut, so its digits are kept.
    case Operand::Kind::Real: return sqlite3_result_double(c, -a.real);
  }
}

namespace {

// The value of a NUMBER(precision, scale); false when the value needed a change to fit. Text written to the column
// is read with '.', whatever the session's decimal character.
bool Fit(sqlite3_value* value, sqlite3_value* precision, sqlite3_value* scale, double& fitted) {
  const Operand o = Read(value, '.');
  if (o.kind == Operand::Kind::Date) DateNotNumber();
  const double number = o.AsReal();
  // Scale is clamped to -84..127 and precision to 1..38. A NULL scale counts as 0 under a
  // precision.
  const int s = IsNull(scale) ? 0 : static_cast<int>(std::clamp<std::int64_t>(WholeNumber(scale), -84, 127));
  if (IsNull(precision)) {
    // With NULL precision and NULL scale the number is left as it is. With NULL precision and a
    // scale it is only rounded.
    fitted = IsNull(scale) ? number : RoundDecimal(number, s);
  } else {
    fitted = FitNumber(number, static_cast<int>(std::clamp<std::int64_t>(WholeNumber(precision), 1, 38)), s);
  }
  // A text value never counts as fitting, even when its number is unchanged.
  return sqlite3_value_type(value) != SQLITE_TEXT && fitted == number;
}

}  // namespace

void OracleNumberOf(sqlite3_context* c, int, sqlite3_value** v) {
  if (IsNull(v[0])) return sqlite3_result_null(c);
  // An integer with no negative scale is returned as given, keeping the 64-bit exactness that the
  // double `fitted` could lose. Fit still runs for its ORA-01438 and date errors. A negative scale
  // rounds to tens or more, so it takes the double path.
  if (sqlite3_value_type(v[0]) == SQLITE_INTEGER && (IsNull(v[2]) || WholeNumber(v[2]) >= 0)) {
    double fitted = 0;
    Fit(v[0], v[1], v[2], fitted);
    return sqlite3_result_value(c, v[0]);
  }
  double fitted = 0;
  Fit(v[0], v[1], v[2], fitted);
  ResultNumber(c, fitted);
}

void OracleNumbersFit(sqlite3_context* c, int n, sqlite3_value** v) {
  bool fit = true;
  for (int i = 0; i + 2 < n; i += 3) {
    double fitted = 0;
    // Arguments come in triples (value, precision, scale), and an incomplete triple at the end is
    // ignored. A NULL value fits. Fit is evaluated before `&& fit`, so every value is checked and
    // can raise its error even after one has failed.
    if (!IsNull(v[i])) fit = Fit(v[i], v[i + 1], v[i + 2], fitted) && fit;
  }
  sqlite3_result_int(c, fit ? 1 : 0);
}

}  // namespace vcl::sqlite
