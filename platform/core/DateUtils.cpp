/*
 * Converts between TDateTime values and calendar parts, and between those values and text. A
 * TDateTime's whole part counts days from 1899-12-30 and its fraction is the time of day. Every
 * decode goes through Split, which rejects values outside 0001-01-01 to 9999-12-31 and separates
 * the day from the milliseconds; encoding goes through DaysFromCivil and TryEncodeTime.
 * DateTimeWriter decodes its value once, then walks the format, descending one level into the
 * settings' own formats for 'c' and 't'. Parsing runs a Scanner over the text, ScanDate before
 * ScanTime, and the Try functions succeed only when the whole text is consumed; a two-digit or
 * missing year is filled in from the clock through Now.
 */
#include "platform/core/DateUtils.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>

#include "platform/core/BuiltInTexts.h"
#include "platform/core/Exceptions.h"

namespace vcl {
namespace {

// Milliseconds in a day; a TDateTime's fraction times this gives the time of day.
constexpr std::int64_t kMsPerDay = 86'400'000;
// Day 0 of TDateTime (1899-12-30) counted from 1970-01-01.
constexpr std::int64_t kUnixEpochOffset = -25'569;

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // January and February count as the last months of the previous year, so a leap day always falls
  // at the end of the shifted year.
  y -= m <= 2;
  // Floor division by 400 for negative years, which C++ division would round toward zero.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // Day of the shifted year, with March 1 as day 0: for 2000-03-01, doy is 0.
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 days lie from 0000-03-01 (era 0, day 0) to 1970-01-01. Tracing 2000-03-01 gives era 5,
  // yoe 0 and doe 0, so the result is 5 * 146097 - 719468 = 11017, and TryEncodeDate adds 25569 to
  // make 36586.
  return era * 146'097 + doe - 719'468;
}

// Inverse of DaysFromCivil: counts from 0000-03-01, finds the 400-year era and the year within it,
// then the month and day of the shifted year.
void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719'468;
  const std::int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
  const std::int64_t doe = z - era * 146'097;
  // Taking out the leap days seen so far in the era makes the division by 365 land on the right
  // year of the era (0 to 399).
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February of a shifted year belong to the next civil year.
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Expects a month from 1 to 12; TryEncodeDate checks the month before calling this.
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The calendar day and the milliseconds into it. Before day 0 the whole part counts days back and
// the fraction still counts time forward, so -1.25 is 1899-12-29 06:00.
struct DayAndTime {
  std::int64_t day;
  std::int64_t ms;
};

// Day numbers of 0001-01-01 and of the day after 9999-12-31.
constexpr double kFirstDay = -693'593;
constexpr double kDayAfterLast = 2'958'466;

DayAndTime Split(TDateTime value) {
  // NaN, infinities and values beyond the calendar are no date: converting them to a day count
  // would be undefined.
  if (!(value.value > kFirstDay - 1 && value.value < kDayAfterLast)) throw EConvertError("Invalid argument to date decode");
  const double whole = std::trunc(value.value);
  // The fraction's magnitude is rounded to whole milliseconds, so a time finer than a millisecond
  // takes the nearest one.
  DayAndTime split{static_cast<std::int64_t>(whole), std::llround(std::fabs(value.value - whole) * kMsPerDay)};
  // Rounding can reach a full day: 0.9999999999 gives 86400000 ms, which becomes the next day at
  // 00:00:00.000. Moving forward also holds before day 0, because the fraction counts forward
  // there as well.
  if (split.ms >= kMsPerDay) {
    split.ms -= kMsPerDay;
    ++split.day;
  }
  return split;
}

// Keeps the fraction counting forward before day 0: date -1 with time 0.25 gives -1.25, which
// Split reads back as 1899-12-29 06:00.
TDateTime Combine(TDateTime date, TDateTime time) {
  return TDateTime{date.value < 0 ? date.value - time.value : date.value + time.value};
}

std::optional<TDateTime> TryEncodeTime(int hour, int minute, int second, int millisecond) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999) {
    return std::nullopt;
  }
  // 12:00:00.000 gives 43200000 ms, which is 0.5 of a day.
  const std::int64_t ms = ((hour * 60LL + minute) * 60 + second) * 1000 + millisecond;
  return TDateTime{static_cast<double>(ms) / kMsPerDay};
}

// Pads with leading zeros up to the width; a longer number keeps all its digits.
std::string Padded(int value, int width) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), '0');
  return text;
}

// Only ASCII letters change, so format letters match in either case.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

class DateTimeWriter {
 public:
  // Decoding here means a value outside the calendar throws EConvertError before anything is
  // written.
  DateTimeWriter(TDateTime value, const TFormatSettings& settings) : value_(value), settings_(settings) {
    DecodeDate(value, year_, month_, day_);
    DecodeTime(value, hour_, minute_, second_, ms_);
  }

  std::string Write(const std::string& format, int depth = 0) {
    std::string out;
    bool afterHour = false;
    // The format is read in runs of one character, letters in either case ("dd", "yyyy", "//");
    // WriteToken writes each run, or the run is copied unchanged.
    for (std::size_t i = 0; i < format.size();) {
      const char c = Upper(format[i]);
      // Quoted text is copied without its quotes. A quote left open runs to the end of the format,
      // and i then passes the end, which ends the loop.
      if (c == '\'' || c == '"') {
        const auto close = format.find(format[i], i + 1);
        const auto end = close == std::string::npos ? format.size() : close;
        out += format.substr(i + 1, end - i - 1);
        i = end + 1;
        continue;
      }
      std::size_t count = 1;
      while (i + count < format.size() && Upper(format[i + count]) == c) ++count;
      if (!WriteToken(c, count, afterHour, depth, out, format)) {
        out += format.substr(i, count);
      } else if (c >= 'A' && c <= 'Z') {
        // Only a letter run that wrote something updates afterHour, so separators and literal text
        // keep it: "hh:mm" writes minutes, while "hh dd mm" writes a month.
        afterHour = c == 'H';
      }
      i += count;
    }
    return out;
  }

 private:
  // Writes one run of a letter; false when the run is plain text.
  bool WriteToken(char c, std::size_t count, bool afterHour, int depth, std::string& out, const std::string& format) {
    // A run of two or more letters pads to two digits; a single letter writes the number as it is.
    auto digits = [&](int value) { out += Padded(value, count >= 2 ? 2 : 1); };
    switch (c) {
      case 'D': RequireNumeric(count, format); digits(day_); return true;
      case 'M':
        if (afterHour) {
          digits(minute_);
        } else {
          RequireNumeric(count, format);
          digits(month_);
        }
        return true;
      // A run of one or two 'y' writes the last two digits, and three or more write four: year 987
      // becomes "87" or "0987".
      case 'Y': out += count <= 2 ? Padded(year_ % 100, 2) : Padded(year_, 4); return true;
      case 'H': digits(hour_); return true;
      case 'N': digits(minute_); return true;
      case 'S': digits(second_); return true;
      // Any run of two or more 'z' pads to three digits.
      case 'Z': out += Padded(ms_, count >= 2 ? 3 : 1); return true;
      // Each character of the run writes the separator once, so "//" writes it twice.
      case '/': out += Repeat(settings_.DateSeparator, count); return true;
      case ':': out += Repeat(settings_.TimeSeparator, count); return true;
      case 'C':
        // Inside a format reached through 'c' or 't', these letters are copied as text, so a
        // settings format that contains 'c' cannot recurse without end.
        if (depth > 0) return false;
        out += Write(settings_.ShortDateFormat, depth + 1);
        // The time follows only when the value is not exactly midnight after rounding to
        // milliseconds.
        if (Split(value_).ms != 0) out += " " + Write(settings_.LongTimeFormat, depth + 1);
        return true;
      case 'T':
        if (depth > 0) return false;
        out += Write(count >= 2 ? settings_.LongTimeFormat : settings_.ShortTimeFormat, depth + 1);
        return true;
      default: return false;
    }
  }

  static std::string Repeat(const std::string& text, std::size_t count) {
    std::string out;
    for (std::size_t k = 0; k < count; ++k) out += text;
    return out;
  }

  static void RequireNumeric(std::size_t count, const std::string& format) {
    if (count > 2) throw EConvertError("Date format '" + format + "' asks for names of days or months, which are not supported");
  }

  TDateTime value_;
  // Held by reference: the writer must not outlive the settings it was built with.
  const TFormatSettings& settings_;
  int year_ = 0, month_ = 0, day_ = 0, hour_ = 0, minute_ = 0, second_ = 0, ms_ = 0;
};

// Reads text left to right for the date and time parsers.
class Scanner {
 public:
  explicit Scanner(const std::string& text) : text_(text) {}

  // Every byte up to the space counts as blank, control characters included; the unsigned cast
  // keeps the bytes of UTF-8 characters out.
  void SkipBlanks() {
    while (p_ < text_.size() && static_cast<unsigned char>(text_[p_]) <= ' ') ++p_;
  }
  bool AtEnd() const { return p_ == text_.size(); }
  bool Take(const std::string& what) {
    // An empty separator never matches, so settings with an empty date or time separator make
    // every parse fail.
    if (what.empty() || text_.compare(p_, what.size(), what) != 0) return false;
    p_ += what.size();
    return true;
  }
  // A number of one to four digits; `digits` receives how many there were.
  std::optional<int> Number(int* digits = nullptr) {
    int value = 0;
    int count = 0;
    // Digits are consumed even when the number then fails; every caller gives up on failure, so
    // the position left behind does not matter.
    while (p_ < text_.size() && text_[p_] >= '0' && text_[p_] <= '9') {
      // A fifth digit makes the number fail, so "12345" is no day, month or year.
      if (++count > 4) return std::nullopt;
      value = value * 10 + (text_[p_++] - '0');
    }
    if (count == 0) return std::nullopt;
    if (digits != nullptr) *digits = count;
    return value;
  }

 private:
  // The text must outlive the scanner, which keeps only a reference and a position.
  const std::string& text_;
  std::size_t p_ = 0;
};

enum class DateOrder { DMY, MDY, YMD };

// The first of d, m and y in the format decides, in either case: "yyyy-mm-dd" gives YMD and
// "mm/dd/yy" gives MDY. A format with none of them reads as DMY.
DateOrder OrderOf(const std::string& shortDateFormat) {
  for (char c : shortDateFormat) {
    switch (Upper(c)) {
      case 'D': return DateOrder::DMY;
      case 'M': return DateOrder::MDY;
      case 'Y': return DateOrder::YMD;
      default: break;
    }
  }
  return DateOrder::DMY;
}

// Reads the clock on each call, so a two-digit or missing year follows the current date.
int CurrentYear() {
  int year = 0, month = 0, day = 0;
  DecodeDate(Now(), year, month, day);
  return year;
}

// Adds the threshold's century, then moves the year a century forward if it falls below the
// threshold. With current year 2030 and window 50 the threshold is 1980: 45 becomes 1945, which is
// below it, so 2045; 85 becomes 1985 and stays. A window of zero or less never adds the extra
// century.
int WithCentury(int year, int window) {
  const int threshold = CurrentYear() - window;
  year += threshold / 100 * 100;
  if (window > 0 && year < threshold) year += 100;
  return year;
}

std::optional<TDateTime> ScanDate(Scanner& in, const TFormatSettings& settings) {
  // Blanks are skipped only before the date; numbers and separators must follow each other
  // directly, so "1 / 2" fails.
  in.SkipBlanks();
  int firstDigits = 0, lastDigits = 0;
  const auto first = in.Number(&firstDigits);
  if (!first || !in.Take(settings.DateSeparator)) return std::nullopt;
  const auto second = in.Number();
  if (!second) return std::nullopt;
  std::optional<int> third;
  if (in.Take(settings.DateSeparator)) {
    third = in.Number(&lastDigits);
    if (!third) return std::nullopt;
  }
  int year = 0, month = 0, day = 0, yearDigits = 4;
  switch (OrderOf(settings.ShortDateFormat)) {
    // yearDigits is 0 when the third number is missing; that case takes the current year below.
    case DateOrder::DMY: day = *first, month = *second, year = third.value_or(0), yearDigits = lastDigits; break;
    case DateOrder::MDY: month = *first, day = *second, year = third.value_or(0), yearDigits = lastDigits; break;
    case DateOrder::YMD:
      if (third) {
        year = *first, month = *second, day = *third, yearDigits = firstDigits;
      } else {
        // With only two numbers, a YMD format reads them as month and day, and the year is
        // missing.
        month = *first, day = *second;
      }
      break;
  }
  if (!third) {
    year = CurrentYear();
  } else if (yearDigits <= 2) {
    // Only a year written with one or two digits is placed by the window: "00" becomes a year of
    // the window, "0005" is year 5, and "0000" fails in TryEncodeDate.
    year = WithCentury(year, settings.TwoDigitYearCenturyWindow);
  }
  // Range, month length and leap years are checked here, so "29/02/2023" gives no date.
  return TryEncodeDate(year, month, day);
}

// The hour and minute are required. Seconds may follow after the time separator, and milliseconds
// after the decimal separator as a plain number, which TryEncodeTime rejects above 999.
std::optional<TDateTime> ScanTime(Scanner& in, const TFormatSettings& settings) {
  const auto hour = in.Number();
  if (!hour || !in.Take(settings.TimeSeparator)) return std::nullopt;
  const auto minute = in.Number();
  if (!minute) return std::nullopt;
  std::optional<int> second = 0, ms = 0;
  if (in.Take(settings.TimeSeparator)) {
    second = in.Number();
    if (second && in.Take(settings.DecimalSeparator)) ms = in.Number();
  }
  // A separator taken with no digits after it leaves second or ms empty, so "10:30:" fails.
  if (!second || !ms) return std::nullopt;
  return TryEncodeTime(*hour, *minute, *second, *ms);
}

}  // namespace

std::optional<TDateTime> TryEncodeDate(int year, int month, int day) {
  // The month is checked before DaysInMonth indexes its table with it.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
    return std::nullopt;
  }
  // Converts a count from 1970-01-01 into one from 1899-12-30: 1970-01-01 itself becomes 25569.
  return TDateTime{static_cast<double>(DaysFromCivil(year, month, day) - kUnixEpochOffset)};
}

TDateTime EncodeDate(int year, int month, int day) {
  if (auto date = TryEncodeDate(year, month, day)) return *date;
  throw EConvertError("Invalid argument to date encode");
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
  if (auto time = TryEncodeTime(hour, minute, second, millisecond)) return *time;
  throw EConvertError("Invalid argument to time encode");
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) {
  // Shifts Split's day back to a count from 1970-01-01, the base that CivilFromDays uses.
  CivilFromDays(Split(value).day + kUnixEpochOffset, year, month, day);
}

void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond) {
  // 0.75 gives 64800000 ms, which decodes as 18:00:00.000.
  const std::int64_t ms = Split(value).ms;
  hour = static_cast<int>(ms / 3'600'000);
  minute = static_cast<int>(ms / 60'000 % 60);
  second = static_cast<int>(ms / 1000 % 60);
  millisecond = static_cast<int>(ms % 1000);
}

// Takes the day from Split, so a value that rounds up to the next midnight gives the next day, and
// -1.25 gives -1.
TDateTime DateOf(TDateTime value) { return TDateTime{static_cast<double>(Split(value).day)}; }

TDateTime Now() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  // Local time comes through POSIX localtime_r; the milliseconds come from the same time point, as
  // its remainder within the second.
  localtime_r(&seconds, &local);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  // A leap second (tm_sec 60) is written as 59, which EncodeTime accepts.
  return Combine(EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
                 EncodeTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), static_cast<int>(ms)));
}

TDateTime Date() { return DateOf(Now()); }

std::string FormatDateTime(const std::string& format, TDateTime value, const TFormatSettings& settings) {
  return DateTimeWriter(value, settings).Write(format);
}

std::string DateToStr(TDateTime value, const TFormatSettings& settings) {
  return FormatDateTime(settings.ShortDateFormat, value, settings);
}

std::string TimeToStr(TDateTime value, const TFormatSettings& settings) {
  return FormatDateTime(settings.LongTimeFormat, value, settings);
}

// 'c' writes the short date, plus the long time unless the value is midnight.
std::string DateTimeToStr(TDateTime value, const TFormatSettings& settings) { return FormatDateTime("c", value, settings); }

std::optional<TDateTime> TryStrToDate(const std::string& text, const TFormatSettings& settings) {
  Scanner in(text);
  const auto date = ScanDate(in, settings);
  // Blanks may trail the date; anything else left over makes the text no date.
  in.SkipBlanks();
  if (!date || !in.AtEnd()) return std::nullopt;
  return date;
}

TDateTime StrToDate(const std::string& text, const TFormatSettings& settings) {
  if (auto date = TryStrToDate(text, settings)) return *date;
  // The text fills the message's %s.
  throw EConvertError(BuiltInText("SInvalidDate", text));
}

std::optional<TDateTime> TryStrToDateTime(const std::string& text, const TFormatSettings& settings) {
  Scanner in(text);
  const auto date = ScanDate(in, settings);
  if (!date) return std::nullopt;
  in.SkipBlanks();
  // A date alone is enough; otherwise, what follows the blanks must be a whole time.
  if (in.AtEnd()) return date;
  const auto time = ScanTime(in, settings);
  in.SkipBlanks();
  if (!time || !in.AtEnd()) return std::nullopt;
  return Combine(*date, *time);
}

TDateTime StrToDateTime(const std::string& text, const TFormatSettings& settings) {
  if (auto value = TryStrToDateTime(text, settings)) return *value;
  throw EConvertError(BuiltInText("SInvalidDateTime", text));
}

}  // namespace vcl
