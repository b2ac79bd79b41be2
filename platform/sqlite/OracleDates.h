#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Variant.h"

namespace vcl::sqlite {

// A DATE is stored as text 'YYYY-MM-DD HH:MM:SS' (local time, whole seconds): it sorts and compares
// as text in date order, and SQLite's own date functions read it.
struct DateParts {
  int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
};

std::string DateToText(const DateParts& date);
// The same text written into `out`, which has room for kDateTextRoom bytes; returns its length.
// Functions that give a date for every row of a result write it there rather than into a string.
constexpr std::size_t kDateTextRoom = 72;
std::size_t WriteDateText(const DateParts& date, char* out);
std::string DateToText(TDateTime date);  // rounded to the second
// The stored form (the time may be left out); nullopt for anything else.
std::optional<DateParts> PartsFromText(std::string_view stored);
std::optional<TDateTime> DateFromText(std::string_view stored);
bool IsStoredDate(std::string_view text);  // exactly the full stored form

// Refuses parts that make no date with the error of the part that is wrong (ORA-01839 for a day
// beyond its month, ORA-01841 for a year outside 1 to 9999).
void ValidateDate(const DateParts& date);
[[noreturn]] void FailYear();
int Weekday(const DateParts& date);  // 1 for Sunday to 7 for Saturday
int DayOfYear(const DateParts& date);
struct IsoWeekParts {
  int year;
  int week;
};
IsoWeekParts IsoWeekOf(const DateParts& date);
long JulianDay(const DateParts& date);  // days since 1 January 4712 BC
// TRUNC and ROUND of a date to a unit of Oracle's format models: CC, YYYY (YEAR, YY, Y), IYYY,
// Q, MM (MON, MONTH, RM), WW, IW, W, DAY (DY, D: weeks from Sunday), DD (DDD, J), HH (HH12, HH24),
// MI. ROUND goes up from July for a year, the 16th for a month, noon for a day. Any other unit is
// ORA-01821.
DateParts TruncDate(DateParts date, std::string_view unit);
DateParts RoundDate(DateParts date, std::string_view unit);
// ADD_MONTHS: the last day of a month stays the last day; ORA-01841 outside years 1 to 9999.
DateParts AddMonths(DateParts date, double months);
// Date arithmetic: a date plus a number of days (fractions are the time of day, to the second),
// and the days from one date to another. Results outside years 1 to 9999 are ORA-01841.
std::int64_t SecondsOf(const DateParts& date);
DateParts DateFromSeconds(std::int64_t seconds);
DateParts AddDays(const DateParts& date, double days);
double DaysBetween(const DateParts& later, const DateParts& earlier);
int DaysInMonth(int year, int month);
// The local time shifted by `offset`.
std::string NowText(std::chrono::seconds offset);

}  // namespace vcl::sqlite
