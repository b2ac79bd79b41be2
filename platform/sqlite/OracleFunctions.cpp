#include "platform/sqlite/OracleFunctions.h"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/sqlite/OracleDates.h"
#include "platform/sqlite/OracleNumbers.h"
#include "platform/sqlite/Routines.h"
#include "platform/sqlite/SchemaNames.h"
#include "platform/sqlite/SqliteSession.h"
#include "platform/sqlite/SqliteValues.h"

namespace vcl::sqlite {
namespace {

using Args = sqlite3_value**;

bool IsNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }
bool IsNumeric(sqlite3_value* v) {
  const int t = sqlite3_value_type(v);
  return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

std::string Text(sqlite3_value* v) { return ValueText(v); }

double Number(sqlite3_value* v) {
  if (IsNumeric(v)) return sqlite3_value_double(v);
  return ParseNumber(Text(v));
}

void ResultText(sqlite3_context* c, const std::string& text) {
  if (text.empty()) {
    sqlite3_result_null(c);
  } else {
    sqlite3_result_text64(c, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  }
}

void ResultNumber(sqlite3_context* c, double value) {
  if (std::trunc(value) == value && std::fabs(value) < 9.0e15) {
    sqlite3_result_int64(c, static_cast<sqlite3_int64>(value));
  } else {
    sqlite3_result_double(c, value);
  }
}

DateParts DateArgument(sqlite3_value* v) {
  const auto parts = PartsFromText(Text(v));
  if (!parts) throw EDatabaseError("ORA-01858: a non-numeric character was found where a numeric was expected");
  return *parts;
}

// Characters of UTF-8 text: the byte offset of each one, and the size at the end.
std::vector<std::size_t> CharOffsets(const std::string& s) {
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) offsets.push_back(i);
  }
  offsets.push_back(s.size());
  return offsets;
}

std::string Chars(const std::string& s, const std::vector<std::size_t>& offsets, std::size_t from, std::size_t count) {
  const std::size_t chars = offsets.size() - 1;
  if (from >= chars) return {};
  const std::size_t to = std::min(chars, from + count);
  return s.substr(offsets[from], offsets[to] - offsets[from]);
}

void Nvl(sqlite3_context* c, int, Args v) { sqlite3_result_value(c, IsNull(v[0]) ? v[1] : v[0]); }

void Nvl2(sqlite3_context* c, int, Args v) { sqlite3_result_value(c, IsNull(v[0]) ? v[2] : v[1]); }

bool SameValue(sqlite3_value* a, sqlite3_value* b) {
  if (IsNull(a) || IsNull(b)) return IsNull(a) && IsNull(b);
  if (IsNumeric(a) && IsNumeric(b)) return sqlite3_value_double(a) == sqlite3_value_double(b);
  return Text(a) == Text(b);
}

void Decode(sqlite3_context* c, int n, Args v) {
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

void Concat(sqlite3_context* c, int n, Args v) {
  std::string text;
  for (int i = 0; i < n; ++i) text += Text(v[i]);
  ResultText(c, text);
}

void ToDate(sqlite3_context* c, int n, Args v) {
  if (IsNull(v[0])) return sqlite3_result_null(c);
  const std::string text = Text(v[0]);
  if (PartsFromText(text)) return ResultText(c, DateToText(*PartsFromText(text)));
  ResultText(c, ParseDate(text, n > 1 && !IsNull(v[1]) ? Text(v[1]) : "DD/MM/YYYY HH24:MI:SS"));
}

void ToChar(sqlite3_context* c, int n, Args v) {
  if (IsNull(v[0])) return sqlite3_result_null(c);
  const bool masked = n > 1 && !IsNull(v[1]);
  if (IsNumeric(v[0])) {
    const double value = sqlite3_value_double(v[0]);
    return ResultText(c, masked ? FormatNumber(value, Text(v[1])) : Text(v[0]));
  }
  const std::string text = Text(v[0]);
  if (const auto date = PartsFromText(text)) return ResultText(c, FormatDate(*date, masked ? Text(v[1]) : "DD/MM/YYYY"));
  ResultText(c, masked ? FormatNumber(ParseNumber(text), Text(v[1])) : text);
}

void ToNumber(sqlite3_context* c, int, Args v) {
  if (IsNull(v[0])) return sqlite3_result_null(c);
  ResultNumber(c, Number(v[0]));
}

void Trunc(sqlite3_context* c, int n, Args v) {
  if (IsNull(v[0])) return sqlite3_result_null(c);
  if (!IsNumeric(v[0])) {
    if (const auto date = PartsFromText(Text(v[0]))) return ResultText(c, DateToText(TruncDate(*date, n > 1 ? Text(v[1]) : "")));
  }
  const double scale = std::pow(10.0, n > 1 ? std::trunc(Number(v[1])) : 0.0);
  ResultNumber(c, std::trunc(Number(v[0]) * scale) / scale);
}

void Substr(sqlite3_context* c, int n, Args v) {
  if (IsNull(v[0]) || IsNull(v[1]) || (n > 2 && IsNull(v[2]))) return sqlite3_result_null(c);
  const std::string s = Text(v[0]);
  const auto offsets = CharOffsets(s);
  const auto chars = static_cast<long long>(offsets.size() - 1);
  long long start = static_cast<long long>(std::trunc(Number(v[1])));
  if (start == 0) start = 1;
  if (start < 0) start += chars + 1;
  if (start < 1) return sqlite3_result_null(c);
  long long count = chars;
  if (n > 2) count = static_cast<long long>(std::trunc(Number(v[2])));
  if (count < 1) return sqlite3_result_null(c);
  ResultText(c, Chars(s, offsets, static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count)));
}

void Instr(sqlite3_context* c, int n, Args v) {
  for (int i = 0; i < n; ++i) {
    if (IsNull(v[i])) return sqlite3_result_null(c);
  }
  const std::string s = Text(v[0]);
  const std::string sub = Text(v[1]);
  const long long start = n > 2 ? static_cast<long long>(Number(v[2])) : 1;
  const long long occurrence = n > 3 ? static_cast<long long>(Number(v[3])) : 1;
  if (start == 0 || occurrence < 1) return sqlite3_result_int(c, 0);
  const auto offsets = CharOffsets(s);
  const auto chars = static_cast<long long>(offsets.size() - 1);
  long long found = 0;
  const auto matchesAt = [&](long long k) { return s.compare(offsets[static_cast<std::size_t>(k)], sub.size(), sub) == 0; };
  if (start > 0) {
    for (long long k = start - 1; k < chars; ++k) {
      if (matchesAt(k) && ++found == occurrence) return sqlite3_result_int64(c, k + 1);
    }
  } else {
    for (long long k = chars + start; k >= 0; --k) {
      if (matchesAt(k) && ++found == occurrence) return sqlite3_result_int64(c, k + 1);
    }
  }
  sqlite3_result_int(c, 0);
}

void Pad(sqlite3_context* c, int n, Args v, bool left) {
  if (IsNull(v[0]) || IsNull(v[1]) || (n > 2 && IsNull(v[2]))) return sqlite3_result_null(c);
  const std::string s = Text(v[0]);
  const std::string pad = n > 2 ? Text(v[2]) : " ";
  const long long width = static_cast<long long>(std::trunc(Number(v[1])));
  if (width < 1) return sqlite3_result_null(c);
  const auto offsets = CharOffsets(s);
  const auto chars = static_cast<long long>(offsets.size() - 1);
  if (chars >= width) return ResultText(c, Chars(s, offsets, 0, static_cast<std::size_t>(width)));
  const auto padOffsets = CharOffsets(pad);
  const std::size_t padChars = padOffsets.size() - 1;
  std::string filler;
  for (long long i = 0; i < width - chars; ++i) filler += Chars(pad, padOffsets, static_cast<std::size_t>(i) % padChars, 1);
  ResultText(c, left ? filler + s : s + filler);
}

void Lpad(sqlite3_context* c, int n, Args v) { Pad(c, n, v, true); }
void Rpad(sqlite3_context* c, int n, Args v) { Pad(c, n, v, false); }

void TrimSides(sqlite3_context* c, int n, Args v, bool front, bool back) {
  if (IsNull(v[0]) || (n > 1 && IsNull(v[1]))) return sqlite3_result_null(c);
  const std::string s = Text(v[0]);
  const std::string set = n > 1 ? Text(v[1]) : " ";
  std::size_t b = 0;
  std::size_t e = s.size();
  if (front) b = std::min(s.find_first_not_of(set), s.size());
  if (back) e = s.find_last_not_of(set) == std::string::npos ? b : std::max(b, s.find_last_not_of(set) + 1);
  ResultText(c, s.substr(b, e - b));
}

void Trim(sqlite3_context* c, int n, Args v) { TrimSides(c, n, v, true, true); }
void Ltrim(sqlite3_context* c, int n, Args v) { TrimSides(c, n, v, true, false); }
void Rtrim(sqlite3_context* c, int n, Args v) { TrimSides(c, n, v, false, true); }

void Replace(sqlite3_context* c, int n, Args v) {
  if (IsNull(v[0])) return sqlite3_result_null(c);
  std::string s = Text(v[0]);
  const std::string from = Text(v[1]);
  const std::string to = n > 2 ? Text(v[2]) : "";
  if (from.empty()) return ResultText(c, s);
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
  ResultText(c, s);
}

void Chr(sqlite3_context* c, int, Args v) {
  if (IsNull(v[0])) return sqlite3_result_null(c);
  const auto code = static_cast<unsigned long>(Number(v[0]));
  std::string s;
  if (code < 0x80) {
    s += static_cast<char>(code);
  } else if (code < 0x800) {
    s += static_cast<char>(0xC0 | (code >> 6));
    s += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | ((code >> 12) & 0x0F));
    s += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (code & 0x3F));
  }
  sqlite3_result_text64(c, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

template <double (*F)(double)>
void Unary(sqlite3_context* c, int, Args v) {
  if (IsNull(v[0])) return sqlite3_result_null(c);
  ResultNumber(c, F(Number(v[0])));
}

double SignOf(double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

void Mod(sqlite3_context* c, int, Args v) {
  if (IsNull(v[0]) || IsNull(v[1])) return sqlite3_result_null(c);
  const double a = Number(v[0]);
  const double b = Number(v[1]);
  ResultNumber(c, b == 0 ? a : std::fmod(a, b));
}

void Power(sqlite3_context* c, int, Args v) {
  if (IsNull(v[0]) || IsNull(v[1])) return sqlite3_result_null(c);
  ResultNumber(c, std::pow(Number(v[0]), Number(v[1])));
}

void Extreme(sqlite3_context* c, int n, Args v, bool greatest) {
  bool numeric = true;
  for (int i = 0; i < n; ++i) {
    if (IsNull(v[i])) return sqlite3_result_null(c);
    numeric = numeric && IsNumeric(v[i]);
  }
  int best = 0;
  for (int i = 1; i < n; ++i) {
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
  ResultText(c, DateToText(AddMonths(DateArgument(v[0]), static_cast<int>(std::trunc(Number(v[1]))))));
}

void LastDay(sqlite3_context* c, int, Args v) {
  if (IsNull(v[0])) return sqlite3_result_null(c);
  DateParts d = DateArgument(v[0]);
  d.day = DaysInMonth(d.year, d.month);
  ResultText(c, DateToText(d));
}

void Sysdate(sqlite3_context* c, int, Args) { ResultText(c, NowText()); }

SqliteSession& Session(sqlite3_context* c) { return *static_cast<SqliteSession*>(sqlite3_user_data(c)); }

void NextVal(sqlite3_context* c, int, Args v) {
  sqlite3_result_int64(c, Session(c).SequenceNumbers().Next(Text(v[0])));
}

void CurrVal(sqlite3_context* c, int, Args v) {
  sqlite3_result_int64(c, Session(c).SequenceNumbers().Current(Text(v[0])));
}

void Call(sqlite3_context* c, int n, Args v) {
  const std::string name = Text(v[0]);
  // The routine is looked up once per statement: SQLite keeps it with the constant first argument.
  auto* routine = static_cast<const Routine*>(sqlite3_get_auxdata(c, 0));
  if (!routine) {
    routine = ServerRoutines().Find(name);
    if (!routine) throw EDatabaseError("ORA-06550: PLS-00201: identifier '" + name + "' must be declared");
    sqlite3_set_auxdata(c, 0, const_cast<Routine*>(routine), nullptr);
  }
  std::vector<Variant> args;
  args.reserve(static_cast<std::size_t>(n - 1));
  for (int i = 1; i < n; ++i) args.push_back(ValueToVariant(v[i]));
  SqliteSession& session = Session(c);
  SessionRoutineContext context(session);
  try {
    ResultVariant(c, (*routine)(context, args));
  } catch (...) {
    session.SetRoutineError(std::current_exception());
    throw;
  }
}

using Function = void (*)(sqlite3_context*, int, sqlite3_value**);

template <Function F>
void Guarded(sqlite3_context* c, int n, sqlite3_value** v) {
  try {
    F(c, n, v);
  } catch (const std::exception& e) {
    sqlite3_result_error(c, e.what(), -1);
  } catch (...) {
    sqlite3_result_error(c, "ORA-06510: PL/SQL: unhandled user-defined exception", -1);
  }
}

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
      {"ORA_CONCAT", 1, -1, Guarded<Concat>, true},
      {"TO_DATE", 1, 2, Guarded<ToDate>, true},
      {"TO_CHAR", 1, 2, Guarded<ToChar>, true},
      {"TO_NUMBER", 1, 2, Guarded<ToNumber>, true},
      {"TRUNC", 1, 2, Guarded<Trunc>, true},
      {"SUBSTR", 2, 3, Guarded<Substr>, true},
      {"INSTR", 2, 4, Guarded<Instr>, true},
      {"LPAD", 2, 3, Guarded<Lpad>, true},
      {"RPAD", 2, 3, Guarded<Rpad>, true},
      {"TRIM", 1, 1, Guarded<Trim>, true},
      {"LTRIM", 1, 2, Guarded<Ltrim>, true},
      {"RTRIM", 1, 2, Guarded<Rtrim>, true},
      {"REPLACE", 2, 3, Guarded<Replace>, true},
      {"CHR", 1, 1, Guarded<Chr>, true},
      {"MOD", 2, 2, Guarded<Mod>, true},
      {"FLOOR", 1, 1, Guarded<Unary<std::floor>>, true},
      {"CEIL", 1, 1, Guarded<Unary<std::ceil>>, true},
      {"SIGN", 1, 1, Guarded<Unary<SignOf>>, true},
      {"POWER", 2, 2, Guarded<Power>, true},
      {"GREATEST", 1, -1, Guarded<Greatest>, true},
      {"LEAST", 1, -1, Guarded<Least>, true},
      {"ADD_MONTHS", 2, 2, Guarded<AddMonthsFn>, true},
      {"LAST_DAY", 1, 1, Guarded<LastDay>, true},
      {"ORA_SYSDATE", 0, 0, Guarded<Sysdate>, false},
      {"ORA_NEXTVAL", 1, 1, Guarded<NextVal>, false},
      {"ORA_CURRVAL", 1, 1, Guarded<CurrVal>, false},
      {"ORA_CALL", 1, -1, Guarded<Call>, false},
  };
  for (const auto& d : definitions) {
    const int flags = SQLITE_UTF8 | (d.deterministic ? SQLITE_DETERMINISTIC : 0);
    if (d.maxArgs < 0) {
      sqlite3_create_function_v2(db, d.name, -1, flags, session, d.function, nullptr, nullptr, nullptr);
      continue;
    }
    for (int n = d.minArgs; n <= d.maxArgs; ++n) {
      sqlite3_create_function_v2(db, d.name, n, flags, session, d.function, nullptr, nullptr, nullptr);
    }
  }
}

}  // namespace vcl::sqlite
