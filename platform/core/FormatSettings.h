#pragma once

#include <string>

namespace vcl {

// How numbers and dates become text and back. Each user keeps its own copy (the module owns one),
// so no process-wide setting changes under anyone's feet.
// Separators are texts because a locale may use a multi-byte UTF-8 character.
struct TFormatSettings {
  std::string DecimalSeparator = ".";
  std::string ThousandSeparator = ",";
  std::string DateSeparator = "/";
  std::string TimeSeparator = ":";
  // Date and time formats in the FormatDateTime language; '/' and ':' stand for the separators above.
  std::string ShortDateFormat = "dd/mm/yyyy";
  std::string LongTimeFormat = "hh:nn:ss";
  std::string ShortTimeFormat = "hh:nn";
  // A two-digit year read from text lands within this many years before the current year
  // (or up to 100 - window years after it).
  int TwoDigitYearCenturyWindow = 50;
};

// The defaults above with the decimal and thousands separators of the operating system's locale,
// chosen by LC_ALL, LC_NUMERIC or LANG (the first one set). The process locale is never changed.
// A locale that is unset, "C", unknown or without a thousands separator falls back to '.' and ','.
TFormatSettings SystemFormatSettings();

// The same for a named locale ("pt_BR.UTF-8").
TFormatSettings FormatSettingsOfLocale(const std::string& localeName);

}  // namespace vcl
