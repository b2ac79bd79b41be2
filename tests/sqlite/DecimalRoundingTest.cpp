/*
 * Compares RoundDecimal with ByPrintedDigits, a slow reference that rounds the 15 significant
 * decimal digits printf writes, for ROUND and TRUNC over many random values and scales. Seeded
 * generators make every run draw the same values, so a failure repeats, and its message prints the
 * value in hex float, which shows its exact bits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "platform/sqlite/OracleNumbers.h"

namespace vcl::sqlite {
namespace {

// ROUND and TRUNC to places as Oracle's decimal numbers have them, worked out on the number's 15 significant digits
// as printf writes them: the answer every faster way of rounding must give.
double ByPrintedDigits(double value, int scale, bool truncate) {
  // Zero and whole numbers come back unchanged; both tests use only scales of zero or more.
  if (value == 0 || std::trunc(value) == value) return value;
  char printed[64];
  // "%.14e" writes one digit, a point, 14 digits, "e", a sign and the exponent, so the exponent's
  // sign starts at index 17. For 1234.5678 the text is 1.23456780000000e+03, digits is
  // "123456780000000" and pointAt is 4.
  std::snprintf(printed, sizeof printed, "%.14e", std::fabs(value));
  std::string digits = std::string(1, printed[0]) + std::string(printed + 2, 14);
  const int pointAt = std::atoi(printed + 17) + 1;
  // With pointAt 4 and scale 2, keep is 6: "123456" with next digit '7' rounds to 123457, times
  // 10^-2, giving 1234.57. For 0.006 at scale 2, keep is 0 and the digit '6' rounds up to 1e-2.
  const int keep = pointAt + scale;
  if (keep >= 15) return value;
  if (keep < 0) return 0;
  long double kept = keep == 0 ? 0 : std::stold(digits.substr(0, static_cast<std::size_t>(keep)));
  if (!truncate && digits[static_cast<std::size_t>(keep)] >= '5') kept += 1;
  if (kept == 0) return 0;
  const double rounded = std::stod(std::to_string(static_cast<long long>(kept)) + "e" + std::to_string(pointAt - keep));
  return value < 0 ? -rounded : rounded;
}

TEST(DecimalRounding, AmountsOfEverySizeRoundAsTheirPrintedDigitsDo) {
  std::mt19937_64 random(20261216);
  std::uniform_real_distribution<double> exponent(-3.0, 15.0);
  std::uniform_int_distribution<int> scales(0, 6);
  for (int i = 0; i < 200000; ++i) {
    double value = std::pow(10.0, exponent(random));
    // Rounding to four places adds amounts that are short decimals, where halfway digits turn up.
    if (i % 3 == 0) value = std::round(value * 10000) / 10000;  // amounts with four places, as the demo's
    if (i % 2 == 0) value = -value;
    const int scale = scales(random);
    for (const bool truncate : {false, true}) {
      ASSERT_EQ(RoundDecimal(value, scale, truncate), ByPrintedDigits(value, scale, truncate))
          << "value " << value << " (" << std::hexfloat << value << std::defaultfloat << "), scale " << scale
          << (truncate ? ", TRUNC" : ", ROUND");
    }
  }
}

TEST(DecimalRounding, NumbersBelowAThousandthRoundToAnyPlacesAsTheirPrintedDigitsDo) {
  std::mt19937_64 random(20261217);
  std::uniform_real_distribution<double> exponent(-12.0, -3.0);
  std::uniform_int_distribution<int> scales(0, 20);
  for (int i = 0; i < 100000; ++i) {
    double value = std::pow(10.0, exponent(random));
    if (i % 3 == 0) value = std::round(value * 1e12) / 1e12;  // short digits, read back from their shortest text
    if (i % 2 == 0) value = -value;
    const int scale = scales(random);
    for (const bool truncate : {false, true}) {
      ASSERT_EQ(RoundDecimal(value, scale, truncate), ByPrintedDigits(value, scale, truncate))
          << "value " << value << " (" << std::hexfloat << value << std::defaultfloat << "), scale " << scale
          << (truncate ? ", TRUNC" : ", ROUND");
    }
  }
}

}  // namespace
}  // namespace vcl::sqlite
