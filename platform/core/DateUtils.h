#pragma once

#include <optional>
#include <string>

#include "platform/core/FormatSettings.h"
#include "platform/core/Variant.h"

namespace vcl {

// Calendar dates from 0001-01-01 to 9999-12-31. Invalid parts raise EConvertError.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);
std::optional<TDateTime> TryEncodeDate(int year, int month, int day);
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond);
TDateTime DateOf(TDateTime value);
// The local date and time of the computer.
TDateTime Now();
TDateTime Date();

// Writes a date and time by a format; letters are read in either case:
//   d dd  day;  m mm  month (minutes right after an hour);  yy yyyy  year;
//   h hh  hour;  n nn  minute;  s ss  second;  z zzz  millisecond;
//   c  the short date format, followed by the long time format when the time is not midnight;
//   /  the date separator;  :  the time separator;  'text' or "text"  literal text.
// Names of days and months (ddd, mmm and longer) are not supported and raise EConvertError.
std::string FormatDateTime(const std::string& format, TDateTime value, const TFormatSettings& settings);
std::string DateToStr(TDateTime value, const TFormatSettings& settings);
std::string TimeToStr(TDateTime value, const TFormatSettings& settings);
std::string DateTimeToStr(TDateTime value, const TFormatSettings& settings);

// Reads day, month and year in the order of the settings' short date format, separated by the date
// separator, blanks around allowed. A year of one or two digits is placed by the century window;
// a missing year is the current one. StrToDateTime also takes a time "h:n[:s[.zzz]]" after blanks.
// Failures raise EConvertError "'<text>' is not a valid date" (or "date and time").
std::optional<TDateTime> TryStrToDate(const std::string& text, const TFormatSettings& settings);
TDateTime StrToDate(const std::string& text, const TFormatSettings& settings);
std::optional<TDateTime> TryStrToDateTime(const std::string& text, const TFormatSettings& settings);
TDateTime StrToDateTime(const std::string& text, const TFormatSettings& settings);

}  // namespace vcl
