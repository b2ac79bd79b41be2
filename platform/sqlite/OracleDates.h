#pragma once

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
std::string DateToText(TDateTime date);  // rounded to the second
// The stored form (the time may be left out); nullopt for anything else.
std::optional<DateParts> PartsFromText(std::string_view stored);
std::optional<TDateTime> DateFromText(std::string_view stored);
bool IsStoredDate(std::string_view text);  // exactly the full stored form

// TO_DATE: reads text by an Oracle date mask (DD, MM, MON, YYYY, YY, RR, HH24, HH, MI, SS); any
// punctuation in the text matches any punctuation of the mask, and a text that ends early leaves
// the remaining fields at their start. Fails with the Oracle error of the field that is wrong.
std::string ParseDate(std::string_view text, std::string_view mask);
// TO_CHAR of a date by an Oracle mask.
std::string FormatDate(const DateParts& date, std::string_view mask);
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
std::string NowText();

}  // namespace vcl::sqlite
