/*
 * Registers Oracle's SQL functions and a set of ORA_-prefixed helpers as SQLite functions on one
 * connection. Each implementation reads SQLite's argument values, answers through sqlite3_result_*
 * or the Result helpers, and may throw. Guarded catches whatever is thrown and reports it as the
 * statement's error text. The session pointer passed to RegisterOracleFunctions becomes every
 * function's user data; Session reads it back for NLS settings, the clock offset, sequences and
 * server routines, so the session must outlive the connection's use of these functions. Dates
 * travel as the stored text form of OracleDates.h.
 */
#include "platform/sqlite/OracleFunctions.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/sqlite/ColumnValues.h"
#include "platform/sqlite/FunctionArguments.h"
#include "platform/sqlite/OracleArithmetic.h"
#include "platform/sqlite/OracleDateFormat.h"
#include "platform/sqlite/OracleDates.h"
#include "platform/sqlite/OracleNumbers.h"
#include "platform/sqlite/Routines.h"
#include "platform/sqlite/SchemaNames.h"
#include "platform/sqlite/SqliteSession.h"
#include "platform/sqlite/OracleText.h"
#include "platform/sqlite/SqliteValues.h"

namespace vcl::sqlite {
namespace {

// The chosen sqlite3_value is passed back as it is, its type included.
void Nvl(sqlite3_context* c, int, Args v) { sqlite3_result_value(c, IsNull(v[0]) ? v[1] : v[0]); }

// NVL2 tests the first argument but returns the second when it is not NULL, the third when it is.
void Nvl2(sqlite3_context* c, int, Args v) { sqlite3_result_value(c, IsNull(v[0]) ? v[2] : v[1]); }

// DECODE's equality: two NULLs match each other, unlike with =; two numbers compare as doubles, so
// 1 and 1.0 match; any other pair compares as text.
bool SameValue(sqlite3_value* a, sqlite3_value* b) {
  if (IsNull(a) || IsNull(b)) return IsNull(a) && IsNull(b);
  if (IsNumeric(a) && IsNumeric(b)) return sqlite3_value_double(a) == sqlite3_value_double(b);
  return Text(a) == Text(b);
}

void Decode(sqlite3_context* c, int n, Args v) {
  // Arguments after the first pair up as search and result. DECODE(x, a, r, d) has n = 4: a is
  // tested at i = 1, then i = 3 stops the loop and d is the default. With n = 3, nothing is left
  // over and the result is NULL.
  int i = 1;
  for (; i + 1 < n; i += 2) {
    if (SameValue(v[0], v[i])) {
      sqlite3_result_value(c, v[i + 1]);
      return;
    }
  }
  if (i < n) {
    sqlite3_result_value(c, v[i]);
  } else {
    sqlite3_result_null(c);
  }
}

// The user data is the session pointer given at registration.
SqliteSession& Session(sqlite3_context* c) { return *static_cast<SqliteSession*>(sqlite3_user_data(c)); }

// NLS_DATE_LANGUAGE follows NLS_LANGUAGE, which the session's NLS procedure sets.
DateLanguage LanguageOf(sqlite3_context* c) {
  const auto& state = std::as_const(Session(c)).SessionState();
  // NLS_DATE_LANGUAGE is tried first; the first that is set decides, and any value not containing
  // PORTUGUESE means English.
  for (const char* parameter : {"NLS_DATE_LANGUAGE", "NLS_LANGUAGE"}) {
    const auto found = state.find(parameter);
    if (found == state.end() || found->second.IsNull()) continue;
    return found->second.AsString().find("PORTUGUESE") != std::string::npos ? DateLanguage::Portuguese : DateLanguage::English;
  }
  return DateLanguage::English;
}

// The session's NLS_DATE_FORMAT, which its NLS procedure sets; Oracle's own default before that.
std::string SessionDateFormat(sqlite3_context* c) {
  const auto& state = std::as_const(Session(c)).SessionState();
  const auto found = state.find("NLS_DATE_FORMAT");
  return found == state.end() || found->second.IsNull() ? "DD-MON-RR" : found->second.AsString();
}

void ToDate(sqlite3_context* c, int n, Args v) {
  if (IsNull(v[0])) return sqlite3_result_null(c);
  const std::string text = Text(v[0]);
  // Stored-form text is returned as a date without any format; otherwise the second argument, or
  // the session's format when it is absent or NULL, parses it.
  if (const auto stored = PartsFromText(text)) return ResultDate(c, *stored);
  ResultText(c, ParseDate(text, n > 1 && !IsNull(v[1]) ? Text(v[1]) : SessionDateFormat(c), LanguageOf(c)));
}

// ORA_DATE_VALUE(value): a value written to a DATE column. Text is read by the session's date format
// (ORA-01858, ORA-01861 ... when it does not match), unless it is already the stored date text.
void DateValue(sqlite3_context* c, int, Args v) {
  // Only text is accepted; a number or a blob is refused with ORA-00932 before any parsing.
  switch (sqlite3_value_type(v[0])) {
    case SQLITE_NULL: return sqlite3_result_null(c);
    case SQLITE_TEXT: break;
    case SQLITE_BLOB: throw EDatabaseError("ORA-00932: inconsistent datatypes: expected DATE got BLOB");
    default: throw EDatabaseError("ORA-00932: inconsistent datatypes: expected DATE got NUMBER");
  }
  const std::string text = Text(v[0]);
  if (IsStoredDate(text)) return sqlite3_result_value(c, v[0]);
  ResultText(c, ParseDate(text, SessionDateFormat(c), LanguageOf(c)));
}

// The session's decimal and group characters, which its NLS procedure sets; Oracle's English ones before that.
std::string NumericCharacters(sqlite3_context* c) {
  const auto& state = std::as_const(Session(c)).SessionState();
  const auto found = state.find("NLS_NUMERIC_CHARACTERS");
  // Anything but exactly two characters, decimal then group, falls back to ".,".
  if (found == state.end() || found->second.IsNull() || found->second.AsString().size() != 2) return ".,";
  return found->second.AsString();
}

void ToChar(sqlite3_context* c, int n, Args v) {
  if (IsNull(v[0])) return sqlite3_result_null(c);
  const bool masked = n > 1 && !IsNull(v[1]);
  if (IsNumeric(v[0])) {
    const double value = sqlite3_value_double(v[0]);
    if (masked) return ResultText(c, FormatNumber(value, Text(v[1]), NumericCharacters(c)));
    // Written as || writes it, with the session's decimal character, so that TO_NUMBER reads it back.
    return ResultText(c, Text(c, v[0]));
  }
  const std::string text = Text(v[0]);
  // Stored-form text is formatted as a date. Other text becomes a number only when a mask is
  // given, and is otherwise returned unchanged.
  if (const auto date = PartsFromText(text)) {
    return ResultText(c, FormatDate(*date, masked ? Text(v[1]) : SessionDateFormat(c), LanguageOf(c)));
  }
  ResultText(c, masked ? FormatNumber(ParseNumber(text), Text(v[1]), NumericCharacters(c)) : text);
}

// Text is read with the session's decimal character, as Oracle reads it; a format model is not carried.
void ToNumber(sqlite3_context* c, int n, Args v) {
  if (IsNull(v[0])) return sqlite3_result_null(c);
  // Any second argument is refused, even a NULL one.
  if (n > 1) throw EDatabaseError("ORA-03001: unimplemented feature: TO_NUMBER with a format model");
  if (IsNumeric(v[0])) return ResultNumber(c, Number(v[0]));
  ResultNumber(c, ParseNumber(Text(v[0]), Session(c).DecimalCharacter()));
}

// ROUND and TRUNC of a number (to a number of decimal places) or of a date (to a unit).
void RoundOrTrunc(sqlite3_context* c, int n, Args v, bool truncate) {
  // A NULL unit or places also gives NULL.
  if (AnyNull(n, v)) return sqlite3_result_null(c);
  if (!IsNumeric(v[0])) {
    std::string spare;
    // Only stored-form text takes the date path. The date is parsed before spare serves the unit,
    // and DD is used when no unit is given, so ROUND(date) goes to the nearest day.
    if (const auto date = PartsFromText(TextView(v[0], spare))) {
      const std::string_view unit = n > 1 ? TextView(v[1], spare) : "DD";
      return ResultDate(c, truncate ? TruncDate(*date, unit) : RoundDate(*date, unit));
    }
  }
  // Places are clamped to -400 through 400 before narrowing to int. An integer with places >= 0 is
  // already exact and returned as it is; ROUND(15, -1) has places -1 and goes to RoundDecimal.
  const std::int64_t places = n > 1 ? std::clamp<std::int64_t>(WholeNumber(v[1]), -400, 400) : 0;
  if (sqlite3_value_type(v[0]) == SQLITE_INTEGER && places >= 0) return sqlite3_result_value(c, v[0]);
  ResultNumber(c, RoundDecimal(Number(v[0]), static_cast<int>(places), truncate));
}

void Round(sqlite3_context* c, int n, Args v) { RoundOrTrunc(c, n, v, false); }
void Trunc(sqlite3_context* c, int n, Args v) { RoundOrTrunc(c, n, v, true); }

// FLOOR, CEIL, ABS and SIGN keep a whole number exact.
template <double (*F)(double), std::int64_t (*Whole)(std::int64_t)>
void Unary(sqlite3_context* c, int, Args v) {
  // An integer stays an integer through Whole, keeping values past 2^53 exact; anything else goes
  // through F as a double.
  if (IsNull(v[0])) return sqlite3_result_null(c);
  if (sqlite3_value_type(v[0]) == SQLITE_INTEGER) return sqlite3_result_int64(c, Whole(sqlite3_value_int64(v[0])));
  ResultNumber(c, F(Number(v[0])));
}

std::int64_t Same(std::int64_t x) { return x; }
std::int64_t WholeAbs(std::int64_t x) {
  // -INT64_MIN does not fit in int64, so its ABS is an overflow error.
  if (x == INT64_MIN) throw EDatabaseError("ORA-01426: numeric overflow");
  return x < 0 ? -x : x;
}
double SignOf(double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }
std::int64_t WholeSign(std::int64_t x) { return (x > 0) - (x < 0); }

bool BothIntegers(Args v) {
  return sqlite3_value_type(v[0]) == SQLITE_INTEGER && sqlite3_value_type(v[1]) == SQLITE_INTEGER;
}

// MOD takes the sign of the dividend (a - b * TRUNC(a / b)); MOD(a, 0) is a.
void Mod(sqlite3_context* c, int, Args v) {
  if (AnyNull(2, v)) return sqlite3_result_null(c);
  if (BothIntegers(v)) {
    const std::int64_t a = sqlite3_value_int64(v[0]);
    const std::int64_t b = sqlite3_value_int64(v[1]);
    // C++ % truncates toward zero, so the sign follows the dividend: MOD(-7, 3) is -1. A divisor
    // of -1 is taken apart because INT64_MIN % -1 overflows.
    return sqlite3_result_int64(c, b == 0 ? a : (b == -1 ? 0 : a % b));
  }
  const double a = Number(v[0]);
  const double b = Number(v[1]);
  // Example: MOD(-7.5, 2): -3.75 truncates to -3, and -7.5 - 2 * -3 = -1.5.
  ResultNumber(c, b == 0 ? a : Significant(a - b * std::trunc(Significant(a / b))));
}

// REMAINDER is a - b * N with N the whole number nearest a / b (the even one at a half).
void Remainder(sqlite3_context* c, int, Args v) {
  if (AnyNull(2, v)) return sqlite3_result_null(c);
  const double a = Number(v[0]);
  const double b = Number(v[1]);
  if (b == 0) throw EDatabaseError("ORA-01476: divisor is equal to zero");
  if (BothIntegers(v)) {
    const std::int64_t x = sqlite3_value_int64(v[0]);
    const std::int64_t y = sqlite3_value_int64(v[1]);
    // A divisor of 1 or -1 leaves nothing, and taking it apart keeps INT64_MIN / -1 from
    // overflowing.
    if (y == -1 || y == 1) return sqlite3_result_int(c, 0);
    std::int64_t q = x / y;
    const std::int64_t r = x % y;
    const std::int64_t twice = 2 * (r < 0 ? -r : r);
    const std::int64_t divisor = y < 0 ? -y : y;
    // q, the truncated quotient, moves one step away from zero when twice the remainder exceeds
    // the divisor or equals it with q odd. REMAINDER(7, 2): q = 3, r = 1, a tie with odd q, so q =
    // 4 and the result is -1. REMAINDER(5, 3): 4 > 3, so q = 2 and the result is -1.
    if (twice > divisor || (twice == divisor && q % 2 != 0)) q += (r < 0) == (y < 0) ? 1 : -1;
    return sqlite3_result_int64(c, x - y * q);
  }
  // std::remainder also rounds the quotient half to even.
  ResultNumber(c, std::remainder(a, b));
}

void Bitand(sqlite3_context* c, int, Args v) {
  if (AnyNull(2, v)) return sqlite3_result_null(c);
  sqlite3_result_int64(c, WholeNumber(v[0]) & WholeNumber(v[1]));
}

// LNNVL(condition): true when the condition is false or unknown.
void Lnnvl(sqlite3_context* c, int, Args v) { sqlite3_result_int(c, IsNull(v[0]) || Number(v[0]) == 0 ? 1 : 0); }

// NANVL(n, m): m when n is not a number; no stored value here is one, so it is n (NULL stays NULL).
void Nanvl(sqlite3_context* c, int, Args v) {
  if (AnyNull(2, v)) return sqlite3_result_null(c);
  // Both results are discarded; the calls apply whatever checks Number makes on its argument
  // before n is returned.
  Number(v[0]);
  Number(v[1]);
  sqlite3_result_value(c, v[0]);
}

void Power(sqlite3_context* c, int, Args v) {
  if (IsNull(v[0]) || IsNull(v[1])) return sqlite3_result_null(c);
  ResultNumber(c, std::pow(Number(v[0]), Number(v[1])));
}

void Extreme(sqlite3_context* c, int n, Args v, bool greatest) {
  // Any NULL makes the result NULL. Numbers compare as numbers only when every argument is
  // numeric; one text argument makes every comparison text.
  bool numeric = true;
  for (int i = 0; i < n; ++i) {
    if (IsNull(v[i])) return sqlite3_result_null(c);
    numeric = numeric && IsNumeric(v[i]);
  }
  int best = 0;
  for (int i = 1; i < n; ++i) {
    // Comparisons are strict, so among equal values the earliest is kept: GREATEST('B', 'A', 'B')
    // returns the first 'B'.
    const bool above = numeric ? sqlite3_value_double(v[i]) > sqlite3_value_double(v[best]) : Text(v[i]) > Text(v[best]);
    const bool below = numeric ? sqlite3_value_double(v[i]) < sqlite3_value_double(v[best]) : Text(v[i]) < Text(v[best]);
    if (greatest ? above : below) best = i;
  }
  sqlite3_result_value(c, v[best]);
}

void Greatest(sqlite3_context* c, int n, Args v) { Extreme(c, n, v, true); }
void Least(sqlite3_context* c, int n, Args v) { Extreme(c, n, v, false); }

void AddMonthsFn(sqlite3_context* c, int, Args v) {
  if (IsNull(v[0]) || IsNull(v[1])) return sqlite3_result_null(c);
  ResultDate(c, AddMonths(DateArgument(v[0]), Number(v[1])));
}

// EXTRACT(YEAR | MONTH | DAY FROM date); a DATE has no time zone fields to give.
void Extract(sqlite3_context* c, int, Args v) {
  if (IsNull(v[1])) return sqlite3_result_null(c);
  // The field name must match exactly in upper case.
  const std::string field = Text(v[0]);
  const DateParts d = DateArgument(v[1]);
  if (field == "YEAR") return sqlite3_result_int(c, d.year);
  if (field == "MONTH") return sqlite3_result_int(c, d.month);
  if (field == "DAY") return sqlite3_result_int(c, d.day);
  throw EDatabaseError("ORA-30076: invalid extract field for extract source");
}

// Whole months when both dates fall on the same day of the month or both on the last day of
// their months; otherwise the rest is counted in months of 31 days, the time of day included.
void MonthsBetween(sqlite3_context* c, int, Args v) {
  if (AnyNull(2, v)) return sqlite3_result_null(c);
  const DateParts a = DateArgument(v[0]);
  const DateParts b = DateArgument(v[1]);
  // Example: a = 2024-03-15, b = 2024-01-31: months is 2, the days differ and only b is a month
  // end, so the result is 2 + (15 - 31) / 31, about 1.484. With a = 2024-02-29, both are last days
  // and the result is exactly 1.
  const double months = (a.year - b.year) * 12.0 + (a.month - b.month);
  const bool bothLast = a.day == DaysInMonth(a.year, a.month) && b.day == DaysInMonth(b.year, b.month);
  if (a.day == b.day || bothLast) return ResultNumber(c, months);
  const auto dayAndTime = [](const DateParts& d) { return d.day + (d.hour * 3600 + d.minute * 60 + d.second) / 86400.0; };
  ResultNumber(c, Significant(months + (dayAndTime(a) - dayAndTime(b)) / 31.0));
}

// NEXT_DAY(date, day name): the first later date on that day of the week, at the same time.
void NextDay(sqlite3_context* c, int, Args v) {
  if (AnyNull(2, v)) return sqlite3_result_null(c);
  const DateParts d = DateArgument(v[0]);
  const int wanted = WeekdayNamed(Text(v[1]), LanguageOf(c));
  // wanted - Weekday lies in -6 to 6, so adding 6 keeps % non-negative, and the step is 1 to 7
  // days, the same weekday giving 7. From a Wednesday (4) to Friday (6): (6 - 4 + 6) % 7 + 1 = 2.
  const int ahead = (wanted - Weekday(d) + 6) % 7 + 1;
  ResultDate(c, AddDays(d, ahead));
}

void LastDay(sqlite3_context* c, int, Args v) {
  if (IsNull(v[0])) return sqlite3_result_null(c);
  DateParts d = DateArgument(v[0]);
  // Only the day changes, so the time of day is kept.
  d.day = DaysInMonth(d.year, d.month);
  ResultText(c, DateToText(d));
}

// Registered as not deterministic, so the clock is read for each call and shifted by the session's
// ClockOffset.
void Sysdate(sqlite3_context* c, int, Args) { ResultText(c, NowText(Session(c).ClockOffset())); }

void NextVal(sqlite3_context* c, int, Args v) {
  sqlite3_result_int64(c, Session(c).SequenceNumbers().Next(Text(v[0])));
}

void CurrVal(sqlite3_context* c, int, Args v) {
  sqlite3_result_int64(c, Session(c).SequenceNumbers().Current(Text(v[0])));
}

// The routine a call names, looked up once per statement: SQLite keeps it with the constant first argument.
const ServerRoutine& CalledRoutine(sqlite3_context* c, const std::string& name) {
  // The routine is kept as auxdata on argument 0, which SQLite holds only while that argument is a
  // constant of the statement; otherwise each call looks it up again. The null destructor leaves
  // the routine owned by ServerRoutines.
  auto* routine = static_cast<const ServerRoutine*>(sqlite3_get_auxdata(c, 0));
  if (!routine) {
    routine = ServerRoutines().Find(name);
    if (!routine) throw EDatabaseError("ORA-06550: PLS-00201: identifier '" + name + "' must be declared");
    sqlite3_set_auxdata(c, 0, const_cast<ServerRoutine*>(routine), nullptr);
  }
  return *routine;
}

void Invoke(sqlite3_context* c, const ServerRoutine& routine, const std::vector<Variant>& args) {
  SqliteSession& session = Session(c);
  SessionRoutineContext context(session);
  try {
    ResultVariant(c, routine.run(context, args));
  } catch (...) {
    // The session records the exception before it is rethrown, and Guarded then turns it into the
    // statement's error text.
    session.SetRoutineError(std::current_exception());
    throw;
  }
}

std::vector<Variant> ArgumentValues(int from, int n, Args v) {
  std::vector<Variant> args;
  args.reserve(static_cast<std::size_t>(n - from));
  for (int i = from; i < n; ++i) args.push_back(ValueToVariant(v[i]));
  return args;
}

void Call(sqlite3_context* c, int n, Args v) {
  Invoke(c, CalledRoutine(c, Text(v[0])), ArgumentValues(1, n, v));
}

// ORA_CALL_NAMED('NAME', 'P_A,,P_C', args...): the second argument gives each argument's parameter
// name, separated by commas, empty for one passed by position.
void CallNamed(sqlite3_context* c, int n, Args v) {
  const std::string name = Text(v[0]);
  const ServerRoutine& routine = CalledRoutine(c, name);
  std::vector<std::string> names;
  const std::string list = Text(v[1]);
  // 'P_A,,P_C' gives P_A, an empty name and P_C; an empty list still gives one empty name, so
  // there is always one more name than there are commas.
  for (std::size_t start = 0;; ) {
    const std::size_t comma = list.find(',', start);
    names.push_back(list.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  std::vector<Variant> values = ArgumentValues(2, n, v);
  // The error names the routine without its qualifier, or the whole name when it has no dot.
  if (names.size() != values.size()) FailWrongArguments(name.substr(name.rfind('.') + 1));
  Invoke(c, routine, ArgumentsByName(name, routine, names, std::move(values)));
}

// ORA_RAISE(text): fails the statement with the text, for the checks that a translation adds.
void RaiseError(sqlite3_context*, int, Args v) { throw EDatabaseError(Text(v[0])); }

using Function = void (*)(sqlite3_context*, int, sqlite3_value**);

template <Function F>
void Guarded(sqlite3_context* c, int n, sqlite3_value** v) {
  // No exception may cross into SQLite's C code: a std::exception's text becomes the error message
  // (-1 meaning up to its terminator), and anything else gets the ORA-06510 text.
  try {
    F(c, n, v);
  } catch (const std::exception& e) {
    sqlite3_result_error(c, e.what(), -1);
  } catch (...) {
    sqlite3_result_error(c, "ORA-06510: PL/SQL: unhandled user-defined exception", -1);
  }
}

// One registration: the SQL name, its argument-count range, the wrapped implementation, and
// whether SQLite may treat equal arguments as giving equal results.
struct Definition {
  const char* name;
  int minArgs;
  int maxArgs;  // -1: any number
  Function function;
  bool deterministic;
};

}  // namespace

void RegisterOracleFunctions(sqlite3* db, SqliteSession* session) {
  static const Definition definitions[] = {
      {"NVL", 2, 2, Guarded<Nvl>, true},
      {"NVL2", 3, 3, Guarded<Nvl2>, true},
      {"DECODE", 3, -1, Guarded<Decode>, true},
      {"ORA_CONCAT", 1, -1, Guarded<OracleConcat>, true},
      {"CONCAT", 2, 2, Guarded<OracleConcat>, true},
      {"ORA_ADD", 2, 2, Guarded<OracleAdd>, true},
      {"ORA_SUB", 2, 2, Guarded<OracleSubtract>, true},
      {"ORA_MUL", 2, 2, Guarded<OracleMultiply>, true},
      {"ORA_DIV", 2, 2, Guarded<OracleDivide>, true},
      {"ORA_NEG", 1, 1, Guarded<OracleNegate>, true},
      {"ORA_NUMBER", 3, 3, Guarded<OracleNumberOf>, true},
      {"ORA_NUMBERS_FIT", 3, -1, Guarded<OracleNumbersFit>, true},
      {"ORA_VALUES_FIT", 2, -1, Guarded<OracleValuesFit>, true},
      {"ORA_DATE_VALUE", 1, 1, Guarded<DateValue>, false},
      {"TO_DATE", 1, 2, Guarded<ToDate>, true},
      {"TO_CHAR", 1, 2, Guarded<ToChar>, true},
      {"TO_NUMBER", 1, 2, Guarded<ToNumber>, true},
      {"TRUNC", 1, 2, Guarded<Trunc>, true},
      {"SUBSTR", 2, 3, Guarded<OracleSubstr>, true},
      {"INSTR", 2, 4, Guarded<OracleInstr>, true},
      {"LPAD", 2, 3, Guarded<OracleLpad>, true},
      {"RPAD", 2, 3, Guarded<OracleRpad>, true},
      {"LENGTH", 1, 1, Guarded<OracleLength>, true},
      {"TRIM", 1, 1, Guarded<OracleTrim>, true},
      {"LTRIM", 1, 2, Guarded<OracleLtrim>, true},
      {"RTRIM", 1, 2, Guarded<OracleRtrim>, true},
      {"ORA_TRIM", 3, 3, Guarded<OracleTrimFrom>, true},
      {"REPLACE", 2, 3, Guarded<OracleReplace>, true},
      {"TRANSLATE", 3, 3, Guarded<OracleTranslate>, true},
      {"UPPER", 1, 1, Guarded<OracleUpper>, true},
      {"LOWER", 1, 1, Guarded<OracleLower>, true},
      {"INITCAP", 1, 1, Guarded<OracleInitcap>, true},
      {"ASCII", 1, 1, Guarded<OracleAscii>, true},
      {"CHR", 1, 1, Guarded<OracleChr>, true},
      {"MOD", 2, 2, Guarded<Mod>, true},
      {"FLOOR", 1, 1, Guarded<Unary<std::floor, Same>>, true},
      {"CEIL", 1, 1, Guarded<Unary<std::ceil, Same>>, true},
      {"ABS", 1, 1, Guarded<Unary<std::fabs, WholeAbs>>, true},
      {"SIGN", 1, 1, Guarded<Unary<SignOf, WholeSign>>, true},
      {"REMAINDER", 2, 2, Guarded<Remainder>, true},
      {"BITAND", 2, 2, Guarded<Bitand>, true},
      {"LNNVL", 1, 1, Guarded<Lnnvl>, true},
      {"NANVL", 2, 2, Guarded<Nanvl>, true},
      {"ROUND", 1, 2, Guarded<Round>, true},
      {"POWER", 2, 2, Guarded<Power>, true},
      {"GREATEST", 1, -1, Guarded<Greatest>, true},
      {"LEAST", 1, -1, Guarded<Least>, true},
      {"ADD_MONTHS", 2, 2, Guarded<AddMonthsFn>, true},
      {"LAST_DAY", 1, 1, Guarded<LastDay>, true},
      {"MONTHS_BETWEEN", 2, 2, Guarded<MonthsBetween>, true},
      {"NEXT_DAY", 2, 2, Guarded<NextDay>, true},
      {"ORA_EXTRACT", 2, 2, Guarded<Extract>, true},
      {"ORA_SYSDATE", 0, 0, Guarded<Sysdate>, false},
      {"ORA_NEXTVAL", 1, 1, Guarded<NextVal>, false},
      {"ORA_CURRVAL", 1, 1, Guarded<CurrVal>, false},
      {"ORA_CALL", 1, -1, Guarded<Call>, false},
      {"ORA_CALL_NAMED", 2, -1, Guarded<CallNamed>, false},
      {"ORA_RAISE", 1, 1, Guarded<RaiseError>, false},
  };
  for (const auto& d : definitions) {
    // SQLITE_DETERMINISTIC lets SQLite evaluate a call with constant arguments once and accept the
    // function in index expressions.
    const int flags = SQLITE_UTF8 | (d.deterministic ? SQLITE_DETERMINISTIC : 0);
    if (d.maxArgs < 0) {
      // An open-ended function is registered once for any count (-1), so SQLite does not enforce
      // minArgs for it.
      sqlite3_create_function_v2(db, d.name, -1, flags, session, d.function, nullptr, nullptr, nullptr);
      continue;
    }
    for (int n = d.minArgs; n <= d.maxArgs; ++n) {
      // A fixed range is registered once per count, so SQLite itself refuses a call with too few
      // or too many arguments.
      sqlite3_create_function_v2(db, d.name, n, flags, session, d.function, nullptr, nullptr, nullptr);
    }
  }
}

}  // namespace vcl::sqlite
