/*
 * Provides the calendar arithmetic for Oracle DATE values, held as DateParts and stored as text.
 * It converts between civil dates and a day count from 1970-01-01, writes and reads the stored
 * text form, validates dates, and gives weekday and ISO week numbers. It also adds months and days
 * and does TRUNC and ROUND by a format unit. Shifts and differences go through whole seconds
 * (SecondsOf and DateFromSeconds), so fractional days are rounded to the nearest second. TruncDate
 * and RoundDate map the unit text to a DateUnit and take the period's start with Start. RoundDate
 * then chooses between that start and NextStart with RoundsUp. TDateTime values use the same day
 * count shifted by 25569 days.
 */
#include "platform/sqlite/OracleDates.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/core/Exceptions.h"
#include "platform/sqlite/SchemaNames.h"

namespace vcl::sqlite {
namespace {

constexpr int kDelphiEpochOffset = 25569;  // days from 1899-12-30 to 1970-01-01

// Days from 1970-01-01 of a civil date (proleptic Gregorian).
long DaysFromCivil(int y, int m, int d) {
  // Years are counted from March so the leap day falls at the end of a year, which puts January
  // and February in the previous year. Eras are 400-year cycles of 146097 days, and 719468 moves
  // the count from 0000-03-01 to 1970-01-01. Trace for 1970-01-01: y becomes 1969, era 4, yoe 369,
  // doy 306, doe 135080, and 4*146097 + 135080 - 719468 = 0.
  y -= m <= 2;
  // Floor division for negative years keeps eras aligned before year 0.
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

DateParts CivilFromDays(long z) {
  // Inverse of DaysFromCivil: shifts to the March-based count, splits it into era, year of era and
  // day of year, then maps the March-based month back. Day 0 gives 1970-01-01.
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  DateParts p;
  p.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  p.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  p.year = static_cast<int>(yoe + era * 400 + (p.month <= 2));
  return p;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

[[noreturn]] void Fail(const char* text) { throw EDatabaseError(text); }


}  // namespace

void FailYear() { Fail("ORA-01841: (full) year must be between -4713 and +9999, and not be 0"); }

void ValidateDate(const DateParts& p) {
  // The checks run in this order, so the first failing field names the error. Day 32 is ORA-01847,
  // while 31 in a 30-day month is ORA-01839.
  if (p.year < 1 || p.year > 9999) FailYear();
  if (p.month < 1 || p.month > 12) Fail("ORA-01843: not a valid month");
  if (p.day < 1 || p.day > 31) Fail("ORA-01847: day of month must be between 1 and last day of month");
  if (p.day > DaysInMonth(p.year, p.month)) Fail("ORA-01839: date not valid for month specified");
  if (p.hour < 0 || p.hour > 23) Fail("ORA-01850: hour must be between 0 and 23");
  if (p.minute < 0 || p.minute > 59) Fail("ORA-01851: minutes must be between 0 and 59");
  if (p.second < 0 || p.second > 59) Fail("ORA-01852: seconds must be between 0 and 59");
}

int DaysInMonth(int year, int month) {
  static constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // `month` must be 1 to 12.
  return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

// Writes the "YYYY-MM-DD HH:MM:SS" form into `out` and returns its length. On the two-digit path
// no terminating NUL is written.
std::size_t WriteDateText(const DateParts& d, char* out) {
  const auto inRange = [](int value, int last) { return value >= 0 && value <= last; };
  // The two-digit path needs every field to fit its width. Any other value, such as a negative
  // year, goes through snprintf, which can produce a longer text.
  if (!inRange(d.year, 9999) || !inRange(d.month, 99) || !inRange(d.day, 99) || !inRange(d.hour, 99) ||
      !inRange(d.minute, 99) || !inRange(d.second, 99)) {
    const int length = std::snprintf(out, kDateTextRoom, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day,
                                     d.hour, d.minute, d.second);
    return static_cast<std::size_t>(length);
  }
  const auto two = [](char* at, int value) {
    at[0] = static_cast<char>('0' + value / 10);
    at[1] = static_cast<char>('0' + value % 10);
  };
  two(out, d.year / 100);
  two(out + 2, d.year % 100);
  out[4] = '-';
  two(out + 5, d.month);
  out[7] = '-';
  two(out + 8, d.day);
  out[10] = ' ';
  two(out + 11, d.hour);
  out[13] = ':';
  two(out + 14, d.minute);
  out[16] = ':';
  two(out + 17, d.second);
  return 19;
}

std::string DateToText(const DateParts& d) {
  char text[kDateTextRoom];
  return std::string(text, WriteDateText(d, text));
}

std::string DateToText(TDateTime date) {
  // Days and time of day are split by truncation toward zero, and the time is taken as a positive
  // fraction for negative values too. This mirrors DateFromText, which subtracts the time from a
  // negative day count.
  const double whole = std::trunc(date.value);
  long seconds = std::lround(std::fabs(date.value - whole) * 86400.0);
  long days = static_cast<long>(whole) - kDelphiEpochOffset;
  // Rounding to seconds can reach 86400, which is carried one day further from zero.
  if (seconds >= 86400) {
    seconds -= 86400;
    days += date.value < 0 ? -1 : 1;
  }
  DateParts p = CivilFromDays(days);
  p.hour = static_cast<int>(seconds / 3600);
  p.minute = static_cast<int>(seconds / 60 % 60);
  p.second = static_cast<int>(seconds % 60);
  return DateToText(p);
}

std::optional<DateParts> PartsFromText(std::string_view s) {
  const auto digits = [&s](std::size_t at, std::size_t n, int& out) {
    out = 0;
    for (std::size_t i = at; i < at + n; ++i) {
      if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
      out = out * 10 + (s[i] - '0');
    }
    return true;
  };
  // Only the 10-character date form and the 19-character date-and-time form are accepted. The
  // length check comes first, so `digits` never reads past the text.
  if (s.size() != 10 && s.size() != 19) return std::nullopt;
  DateParts p;
  if (!digits(0, 4, p.year) || s[4] != '-' || !digits(5, 2, p.month) || s[7] != '-' || !digits(8, 2, p.day))
    return std::nullopt;
  if (s.size() == 19 && (s[10] != ' ' || !digits(11, 2, p.hour) || s[13] != ':' || !digits(14, 2, p.minute) ||
                         s[16] != ':' || !digits(17, 2, p.second)))
    return std::nullopt;
  // An out-of-range field gives nullopt rather than an error. The year is only required to be four
  // digits.
  if (p.month < 1 || p.month > 12 || p.day < 1 || p.day > DaysInMonth(p.year, p.month) || p.hour > 23 ||
      p.minute > 59 || p.second > 59)
    return std::nullopt;
  return p;
}

std::optional<TDateTime> DateFromText(std::string_view stored) {
  const auto p = PartsFromText(stored);
  if (!p) return std::nullopt;
  const long days = DaysFromCivil(p->year, p->month, p->day) + kDelphiEpochOffset;
  const double time = (p->hour * 3600 + p->minute * 60 + p->second) / 86400.0;
  return TDateTime{days >= 0 ? days + time : days - time};
}

// Only the 19-character form counts as a stored date, not the date-only one.
bool IsStoredDate(std::string_view text) { return text.size() == 19 && PartsFromText(text).has_value(); }

namespace {

enum class DateUnit { Century, Year, IsoYear, Quarter, Month, YearWeek, IsoWeek, MonthWeek, Week, Day, Hour, Minute };

DateUnit UnitOf(std::string_view text) {
  static const std::pair<std::string_view, DateUnit> units[] = {
      {"CC", DateUnit::Century},     {"SCC", DateUnit::Century},   {"SYYYY", DateUnit::Year},   {"YYYY", DateUnit::Year},
      {"YEAR", DateUnit::Year},      {"SYEAR", DateUnit::Year},    {"YYY", DateUnit::Year},     {"YY", DateUnit::Year},
      {"Y", DateUnit::Year},         {"IYYY", DateUnit::IsoYear},  {"IYY", DateUnit::IsoYear},  {"IY", DateUnit::IsoYear},
      {"I", DateUnit::IsoYear},      {"Q", DateUnit::Quarter},     {"MONTH", DateUnit::Month},  {"MON", DateUnit::Month},
      {"MM", DateUnit::Month},       {"RM", DateUnit::Month},      {"WW", DateUnit::YearWeek},  {"IW", DateUnit::IsoWeek},
      {"W", DateUnit::MonthWeek},    {"DAY", DateUnit::Week},      {"DY", DateUnit::Week},      {"D", DateUnit::Week},
      {"DDD", DateUnit::Day},        {"DD", DateUnit::Day},        {"J", DateUnit::Day},        {"HH", DateUnit::Hour},
      {"HH12", DateUnit::Hour},      {"HH24", DateUnit::Hour},     {"MI", DateUnit::Minute},
  };
  // The exact "DD" is matched before the upper-case copy is made.
  if (text == "DD") return DateUnit::Day;  // TRUNC(date), on every row a list reads
  const std::string upper = UpperAscii(text);
  for (const auto& [name, unit] : units) {
    if (upper == name) return unit;
  }
  // Unit text not in the table is ORA-01821.
  Fail("ORA-01821: date format not recognized");
}

DateParts DayOf(long days) { return CivilFromDays(days); }
long DayNumber(const DateParts& d) { return DaysFromCivil(d.year, d.month, d.day); }
// Day 0 was a Thursday, hence +4 so that 0 is Sunday. The second modulo keeps negative day numbers
// in 0..6.
int WeekdayFromSunday(long days) { return static_cast<int>(((days + 4) % 7 + 7) % 7); }  // 1970-01-01 was a Thursday

// Monday of the first ISO week of a year: the week that holds its 4 January.
long IsoYearStart(int year) {
  const long fourth = DaysFromCivil(year, 1, 4);
  // Moves back from 4 January to the Monday of its week, since (weekday + 6) % 7 is the number of
  // days since Monday.
  return fourth - (WeekdayFromSunday(fourth) + 6) % 7;
}

int IsoYearOf(long day, int year) {
  // A day belongs to the next ISO year once that year's first Monday is reached, and to the
  // previous one before this year's first Monday.
  if (day >= IsoYearStart(year + 1)) return year + 1;
  return day < IsoYearStart(year) ? year - 1 : year;
}

// The start of the period of `unit` that holds the date.
DateParts Start(const DateParts& date, DateUnit unit) {
  // Each unit clears the fields below it in turn: seconds always, then minutes, then hours.
  DateParts d = date;
  d.second = 0;
  if (unit == DateUnit::Minute) return d;
  d.minute = 0;
  if (unit == DateUnit::Hour) return d;
  d.hour = 0;
  const long day = DayNumber(d);
  switch (unit) {
    // Centuries start at years ending in 01, so 2000 truncates to 1901 and 2001 to 2001.
    case DateUnit::Century: return {((d.year - 1) / 100) * 100 + 1, 1, 1, 0, 0, 0};
    case DateUnit::Year: return {d.year, 1, 1, 0, 0, 0};
    case DateUnit::IsoYear: return DayOf(IsoYearStart(IsoYearOf(day, d.year)));
    case DateUnit::Quarter: return {d.year, (d.month - 1) / 3 * 3 + 1, 1, 0, 0, 0};
    case DateUnit::Month: return {d.year, d.month, 1, 0, 0, 0};
    case DateUnit::YearWeek: {
      const long first = DaysFromCivil(d.year, 1, 1);
      // WW weeks are 7-day blocks from 1 January, so the start is a multiple of 7 days after that
      // day rather than a fixed weekday.
      return DayOf(first + (day - first) / 7 * 7);
    }
    // ISO weeks start on Monday, and DAY, DY and D weeks on Sunday.
    case DateUnit::IsoWeek: return DayOf(day - (WeekdayFromSunday(day) + 6) % 7);
    case DateUnit::MonthWeek: return {d.year, d.month, (d.day - 1) / 7 * 7 + 1, 0, 0, 0};
    case DateUnit::Week: return DayOf(day - WeekdayFromSunday(day));
    // Day and any unit not listed give midnight of the date.
    default: return d;
  }
}

// Whether ROUND takes the date to the next period: July for years, the 16th day of the middle
// month for quarters, the 16th for months, noon for days; half the period for weeks.
bool RoundsUp(const DateParts& date, DateUnit unit, const DateParts& start, const DateParts& next) {
  switch (unit) {
    // A century rounds up from its 51st year: 1951 goes to 2001, and 1950 back to 1901.
    case DateUnit::Century: return (date.year - 1) % 100 >= 50;
    case DateUnit::Year: return date.month >= 7;
    case DateUnit::Quarter: {
      const int inQuarter = (date.month - 1) % 3;
      // A quarter turns at the 16th of its middle month, so 16 February rounds up to 1 April.
      return inQuarter == 2 || (inQuarter == 1 && date.day >= 16);
    }
    case DateUnit::Month: return date.day >= 16;
    case DateUnit::Day: return date.hour >= 12;
    case DateUnit::Hour: return date.minute >= 30;
    case DateUnit::Minute: return date.second >= 30;
    // Weeks and ISO years round by distance, and a date exactly halfway goes to the next start.
    default: return SecondsOf(date) - SecondsOf(start) >= SecondsOf(next) - SecondsOf(date);
  }
}

DateParts NextStart(const DateParts& start, DateUnit unit) {
  switch (unit) {
    case DateUnit::Century: return AddMonths(start, 1200);
    case DateUnit::Year: return AddMonths(start, 12);
    case DateUnit::Quarter: return AddMonths(start, 3);
    case DateUnit::Month: return AddMonths(start, 1);
    // An ISO year has 364 or 371 days, so 371 days past its start always lands in the next ISO
    // year, whose start is then taken.
    case DateUnit::IsoYear: return Start(AddDays(start, 371), DateUnit::IsoYear);
    case DateUnit::MonthWeek: {
      const DateParts next = AddDays(start, 7);
      // MonthWeek and YearWeek periods are cut short at the end of the month or year, where the
      // next period starts on the 1st.
      return next.month == start.month ? next : DateParts{next.year, next.month, 1, 0, 0, 0};
    }
    case DateUnit::YearWeek: {
      const DateParts next = AddDays(start, 7);
      return next.year == start.year ? next : DateParts{next.year, 1, 1, 0, 0, 0};
    }
    // Hours and minutes are shifted as fractions of a day, which AddDays rounds to whole seconds.
    case DateUnit::Hour: return AddDays(start, 1.0 / 24);
    case DateUnit::Minute: return AddDays(start, 1.0 / 1440);
    case DateUnit::IsoWeek:
    case DateUnit::Week: return AddDays(start, 7);
    default: return AddDays(start, 1);
  }
}

}  // namespace

int Weekday(const DateParts& date) { return WeekdayFromSunday(DayNumber(date)) + 1; }

int DayOfYear(const DateParts& date) { return static_cast<int>(DayNumber(date) - DaysFromCivil(date.year, 1, 1)) + 1; }

IsoWeekParts IsoWeekOf(const DateParts& date) {
  const long day = DayNumber(date);
  const int year = IsoYearOf(day, date.year);
  // Week 1 is the week that holds 4 January.
  return {year, static_cast<int>((day - IsoYearStart(year)) / 7) + 1};
}

// 2440588 is the Julian day number of day 0, 1970-01-01.
long JulianDay(const DateParts& date) { return DayNumber(date) + 2440588; }

DateParts TruncDate(DateParts date, std::string_view unit) { return Start(date, UnitOf(unit)); }

DateParts RoundDate(DateParts date, std::string_view unitText) {
  const DateUnit unit = UnitOf(unitText);
  const DateParts start = Start(date, unit);
  const DateParts next = NextStart(start, unit);
  return RoundsUp(date, unit, start, next) ? next : start;
}

DateParts AddMonths(DateParts date, double months) {
  // The last day of a month stays the last day: 31 January plus one month is the last day of
  // February, and the 28th of a 28-day February plus one month is 31 March. Other days are cut to
  // the last day when the new month is shorter.
  const bool lastDay = date.day == DaysInMonth(date.year, date.month);
  const double total = date.year * 12.0 + (date.month - 1) + std::trunc(months);
  // `total` counts months from year 0. The range 12 to 119999 keeps the year in 1 to 9999, and the
  // negated test also refuses NaN.
  if (!(total >= 12 && total < 120000)) FailYear();
  const auto whole = static_cast<int>(total);
  date.year = whole / 12;
  date.month = whole % 12 + 1;
  const int last = DaysInMonth(date.year, date.month);
  if (lastDay || date.day > last) date.day = last;
  return date;
}

std::int64_t SecondsOf(const DateParts& date) {
  return static_cast<std::int64_t>(DaysFromCivil(date.year, date.month, date.day)) * 86400 + date.hour * 3600 +
         date.minute * 60 + date.second;
}

DateParts DateFromSeconds(std::int64_t seconds) {
  // Bounds of the DATE range, 0001-01-01 00:00:00 to 9999-12-31 23:59:59, in seconds from 1970.
  static const std::int64_t first = SecondsOf({1, 1, 1, 0, 0, 0});
  static const std::int64_t last = SecondsOf({9999, 12, 31, 23, 59, 59});
  if (seconds < first || seconds > last) FailYear();
  // Floor division gives times before 1970 a non-negative remainder: -1 second is day -1 at
  // 23:59:59.
  const std::int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
  const std::int64_t rest = seconds - days * 86400;
  DateParts p = CivilFromDays(static_cast<long>(days));
  p.hour = static_cast<int>(rest / 3600);
  p.minute = static_cast<int>(rest / 60 % 60);
  p.second = static_cast<int>(rest % 60);
  return p;
}

DateParts AddDays(const DateParts& date, double days) {
  // Rounded to the nearest second. The 1e12 bound keeps the cast to int64 defined and refuses NaN,
  // and DateFromSeconds then checks the DATE range.
  const double seconds = std::round(days * 86400.0);
  if (!(std::fabs(seconds) < 1e12)) FailYear();
  return DateFromSeconds(SecondsOf(date) + static_cast<std::int64_t>(seconds));
}

double DaysBetween(const DateParts& later, const DateParts& earlier) {
  return static_cast<double>(SecondsOf(later) - SecondsOf(earlier)) / 86400.0;
}

std::string NowText(std::chrono::seconds offset) {
  // The local time of the clock moved by `offset` seconds, written as stored date text.
  const std::time_t now = std::time(nullptr) + static_cast<std::time_t>(offset.count());
  std::tm local{};
  localtime_r(&now, &local);
  DateParts p;
  p.year = local.tm_year + 1900;
  p.month = local.tm_mon + 1;
  p.day = local.tm_mday;
  p.hour = local.tm_hour;
  p.minute = local.tm_min;
  p.second = local.tm_sec;
  return DateToText(p);
}

}  // namespace vcl::sqlite
