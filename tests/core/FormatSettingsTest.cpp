/*
 * Tests how FormatSettingsOfLocale and SystemFormatSettings derive separators and the date format
 * from a locale, and that reading the environment leaves the process locale alone.
 */
#include "platform/core/FormatSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <locale.h>

namespace vcl {
namespace {

TEST(FormatSettings, CLocaleAndUnknownLocalesFallBackToPointAndComma) {
  // Locales with no separators of their own, or with none installed, fall back to point, comma and
  // dd/mm/yyyy.
  for (const char* name : {"C", "POSIX", "C.UTF-8", "xx_NOWHERE.UTF-8"}) {
    const TFormatSettings settings = FormatSettingsOfLocale(name);
    EXPECT_EQ(settings.DecimalSeparator, ".") << name;
    EXPECT_EQ(settings.ThousandSeparator, ",") << name;
    EXPECT_EQ(settings.ShortDateFormat, "dd/mm/yyyy") << name;
  }
}

TEST(FormatSettings, BrazilianLocaleUsesCommaForDecimals) {
  locale_t probe = newlocale(LC_NUMERIC_MASK, "pt_BR.UTF-8", static_cast<locale_t>(0));
  // newlocale returns 0 when the locale is not installed, and then the test is skipped instead of
  // failing.
  if (probe == static_cast<locale_t>(0)) GTEST_SKIP() << "locale pt_BR.UTF-8 is not installed";
  freelocale(probe);
  const TFormatSettings settings = FormatSettingsOfLocale("pt_BR.UTF-8");
  EXPECT_EQ(settings.DecimalSeparator, ",");
  EXPECT_EQ(settings.ThousandSeparator, ".");
}

TEST(FormatSettings, SystemSettingsFollowTheEnvironmentWithoutChangingTheProcessLocale) {
  const char* saved = std::getenv("LC_ALL");
  const std::string before = setlocale(LC_NUMERIC, nullptr);
  setenv("LC_ALL", "C", 1);
  // LC_ALL is restored or unset before any check, so a failure cannot leave it changed for later
  // tests.
  const TFormatSettings settings = SystemFormatSettings();
  if (saved != nullptr) {
    setenv("LC_ALL", saved, 1);
  } else {
    unsetenv("LC_ALL");
  }
  EXPECT_EQ(settings.DecimalSeparator, ".");
  // The process's LC_NUMERIC must read the same as before.
  EXPECT_EQ(setlocale(LC_NUMERIC, nullptr), before);
}

}  // namespace
}  // namespace vcl
