/*
 * Builds TFormatSettings from a locale's numeric separators. It reads them from a separate POSIX
 * locale object, so the process locale is left as it is.
 */
#include "platform/core/FormatSettings.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>

namespace vcl {
namespace {

std::string LocaleNameFromEnvironment() {
  // The first variable that is set and not empty wins, checked in the order LC_ALL, LC_NUMERIC,
  // LANG.
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "C";
}

}  // namespace

TFormatSettings FormatSettingsOfLocale(const std::string& localeName) {
  TFormatSettings settings;
  locale_t locale = newlocale(LC_NUMERIC_MASK, localeName.c_str(), static_cast<locale_t>(0));
  // A locale that newlocale cannot create leaves every default in place.
  if (locale == static_cast<locale_t>(0)) return settings;
  const std::string decimal = nl_langinfo_l(RADIXCHAR, locale);
  const std::string thousands = nl_langinfo_l(THOUSEP, locale);
  // Both texts were copied first, because freelocale may invalidate the pointers that
  // nl_langinfo_l returned.
  freelocale(locale);
  if (!decimal.empty()) settings.DecimalSeparator = decimal;
  // An empty thousands separator, as in "C", or one equal to the decimal separator, gives the
  // other of '.' and ','.
  const bool thousandsUsable = !thousands.empty() && thousands != settings.DecimalSeparator;
  const std::string fallback = settings.DecimalSeparator == "," ? "." : ",";
  settings.ThousandSeparator = thousandsUsable ? thousands : fallback;
  return settings;
}

TFormatSettings SystemFormatSettings() { return FormatSettingsOfLocale(LocaleNameFromEnvironment()); }

}  // namespace vcl
