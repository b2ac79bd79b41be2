/*
 * Tests FormatFloat masks and FloatToStr, each under English settings (the defaults, point for
 * decimals and comma for thousands) and Brazilian ones (comma and point). In a mask, "." marks the
 * decimal place and "," asks for grouping. Both are written as the settings' separators, while
 * quoted text is written as it stands. Rounding works on the decimal text, so values stored just
 * below a half still round up.
 */
#include "platform/core/FormatFloat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace vcl {
namespace {

TFormatSettings English() { return TFormatSettings{}; }

TFormatSettings Brazilian() {
  TFormatSettings settings;
  settings.DecimalSeparator = ",";
  settings.ThousandSeparator = ".";
  return settings;
}

struct MaskCase {
  const char* mask;
  double value;
  const char* english;
  const char* brazilian;
};

const MaskCase kMaskCases[] = {
    // Masks the screens and print layouts use.
    {"R$###,##0.00", 1234567.891, "R$1,234,567.89", "R$1.234.567,89"},
    {"R$###,##0.00", 0, "R$0.00", "R$0,00"},
    {"R$###,##0.00", 0.5, "R$0.50", "R$0,50"},
    {"R$###,##0.00", 999.999, "R$1,000.00", "R$1.000,00"},
    {"R$###,##0.00", -1234.5, "-R$1,234.50", "-R$1.234,50"},
    {"##0.00", 0, "0.00", "0,00"},
    {"##0.00", 15, "15.00", "15,00"},
    {"##0.00", 1234.5, "1234.50", "1234,50"},
    {"##0.00", -3, "-3.00", "-3,00"},
    {",0.00", 1234.5, "1,234.50", "1.234,50"},
    {",0.00 %", 15, "15.00 %", "15,00 %"},
    {",0.00 %", 1500.5, "1,500.50 %", "1.500,50 %"},
    {"Total:,0", 0, "Total:0", "Total:0"},
    {"Total:,0", 1234567, "Total:1,234,567", "Total:1.234.567"},
    {"########0.00", 123456789.125, "123456789.13", "123456789,13"},
    {"########0.00", 0.004, "0.00", "0,00"},
    {"000000", 42, "000042", "000042"},
    {"000000", 42.5, "000043", "000043"},
    {"000000", 1234567, "1234567", "1234567"},
    {"000000", -42, "-000042", "-000042"},
    {"0.0", 12.34, "12.3", "12,3"},
    {"0.0", 12.35, "12.4", "12,4"},
    {"0", 2.5, "3", "3"},
    {"0", -2.5, "-3", "-3"},
    {"0", 0.4999, "0", "0"},
    // Rounding on the decimal text, half away from zero.
    {"0.00", 2.675, "2.68", "2,68"},
    {"0.00", -2.675, "-2.68", "-2,68"},
    {"0.00", 1.005, "1.01", "1,01"},
    {"0", 0.285 * 100, "29", "29"},
    {"#,##0.00", 1234567.005, "1,234,567.01", "1.234.567,01"},
    {"0.000", 0.0005, "0.001", "0,001"},
    {"0.00", 0.995, "1.00", "1,00"},
    {"0.00", 1e-10, "0.00", "0,00"},
    // No minus sign for what rounds to zero.
    {"0.00", -0.001, "0.00", "0,00"},
    {"0", -0.4, "0", "0"},
    // Optional and required places.
    {"0.##", 1, "1", "1"},
    {"0.##", 1.5, "1.5", "1,5"},
    {"0.##", 1.999, "2", "2"},
    {"0.0#", 1.5, "1.5", "1,5"},
    {"0.0#", 1.567, "1.57", "1,57"},
    {"#.##", 0.5, ".5", ",5"},
    {"#", 0, "", ""},
    {"#", 7, "7", "7"},
    {"00.00", 1.5, "01.50", "01,50"},
    {".00", 12.5, "12.50", "12,50"},
    {"#,##0", 999, "999", "999"},
    {"#,##0", 1000, "1,000", "1.000"},
    {"#,##0", 1000000, "1,000,000", "1.000.000"},
    {"0,000", 1234, "1,234", "1.234"},
    {"0", 1e20, "100000000000000000000", "100000000000000000000"},
    {",0", 123456789012345678.0, "123,456,789,012,346,000", "123.456.789.012.346.000"},
    {"0.00", 5e-324, "0.00", "0,00"},
    {"0.0000", -1.00005, "-1.0001", "-1,0001"},
    {"0.00", 9.995, "10.00", "10,00"},
    // Literal text, quoted or not, between and around the digits.
    {"00-00", 5, "00-05", "00-05"},
    {"0.00 'kg'", 3, "3.00 kg", "3,00 kg"},
    {"'#'0", 5, "#5", "#5"},
    {"\"a;b\"0", 1, "a;b1", "a;b1"},
    {"'0.00'", 7, "0.00", "0.00"},
    // Sections: positive; negative; zero.
    {"0.00;(0.00)", -5, "(5.00)", "(5,00)"},
    {"0.00;(0.00)", 5, "5.00", "5,00"},
    {"0.00;(0.00)", 0, "0.00", "0,00"},
    {"0.00;(0.00);zero", 0, "zero", "zero"},
    {"0.00;;zero", -5, "-5.00", "-5,00"},
    {"0.00;(0.00);", 0, "0.00", "0,00"},
    // An empty mask writes the number as FloatToStr does.
    {"", 1.5, "1.5", "1,5"},
};

TEST(FormatFloat, MaskTable) {
  for (const auto& c : kMaskCases) {
    EXPECT_EQ(FormatFloat(c.mask, c.value, English()), c.english) << c.mask << " " << c.value;
    EXPECT_EQ(FormatFloat(c.mask, c.value, Brazilian()), c.brazilian) << c.mask << " " << c.value;
  }
}

// A thousands separator of several bytes, here U+202F, must be copied whole between the groups.
TEST(FormatFloat, MultiByteSeparatorsAreWrittenWhole) {
  TFormatSettings settings;
  settings.ThousandSeparator = "\u202f";
  EXPECT_EQ(FormatFloat("#,##0.00", 1234567.5, settings), "1\u202f234\u202f567.50");
}

// NaN and the infinities ignore the mask.
TEST(FormatFloat, NotANumberAndInfinity) {
  EXPECT_EQ(FormatFloat("0.00", std::numeric_limits<double>::quiet_NaN(), English()), "NAN");
  EXPECT_EQ(FormatFloat("0.00", HUGE_VAL, English()), "INF");
  EXPECT_EQ(FormatFloat("0.00", -HUGE_VAL, English()), "-INF");
}

// Up to fifteen significant digits with trailing zeros dropped, so 0.1 + 0.2 prints 0.3 and 1/3
// stops after fifteen 3s. From 1e15 up and at 1e-5 the exponent form is used, while 0.0001 stays
// plain.
TEST(FloatToStr, ShortestWithFifteenSignificantDigits) {
  struct Case {
    double value;
    const char* english;
    const char* brazilian;
  };
  const Case cases[] = {
      {0, "0", "0"},
      {1.5, "1.5", "1,5"},
      {-2.5, "-2.5", "-2,5"},
      {100, "100", "100"},
      {1234.5678, "1234.5678", "1234,5678"},
      {0.1 + 0.2, "0.3", "0,3"},
      {1.0 / 3, "0.333333333333333", "0,333333333333333"},
      {123456789012345, "123456789012345", "123456789012345"},
      {1e15, "1E15", "1E15"},
      {0.0001, "0.0001", "0,0001"},
      {1e-5, "1E-5", "1E-5"},
      {-1.5e-7, "-1.5E-7", "-1,5E-7"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FloatToStr(c.value, English()), c.english) << c.value;
    EXPECT_EQ(FloatToStr(c.value, Brazilian()), c.brazilian) << c.value;
  }
}

// Fifteen significant digits as printf rounds them, over magnitudes from the smallest to the largest double.
TEST(FloatToStr, ReadsBackAsPrintfsFifteenDigits) {
  // A fixed seed makes every run test the same 20000 values.
  std::uint64_t state = 12345;
  for (int i = 0; i < 20000; ++i) {
    // A linear congruential step, wrapping modulo 2^64, gives the next pseudo-random state.
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    double value = 0;
    // Shifting right by one clears the top bit, the sign bit of a double, so the bits may have any
    // exponent and mantissa.
    const std::uint64_t bits = state >> 1;  // any finite positive double, and its negative
    std::memcpy(&value, &bits, sizeof value);
    // An exponent of all ones is NaN or infinity, which have no digits to compare.
    if (!std::isfinite(value)) continue;
    if (i % 2) value = -value;
    char expected[64];
    std::snprintf(expected, sizeof expected, "%.15g", value);
    // The numbers read back are compared, not the texts, so "1E-5" and printf's "1e-05" count as
    // equal. English settings keep the point that strtod reads.
    EXPECT_EQ(std::strtod(FloatToStr(value, English()).c_str(), nullptr), std::strtod(expected, nullptr)) << expected;
  }
}

}  // namespace
}  // namespace vcl
