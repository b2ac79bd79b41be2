#pragma once

#include <string>

namespace vcl::detail {

// A double as decimal digits: value = 0.<digits> x 10^exponent, digits without trailing zeros
// (empty for zero). Read with 15 significant digits, correctly rounded from the binary value.
struct DecimalText {
  std::string digits;
  int exponent = 0;
  bool negative = false;

  static DecimalText Of(double value);
  bool IsZero() const { return digits.empty(); }
  // Rounds half away from zero so that at most `decimals` digits follow the decimal point.
  void RoundToDecimals(int decimals);
  // The whole part's digits ("" when it is zero).
  std::string WholeDigits() const;
  // Exactly `count` digits after the decimal point.
  std::string FractionDigits(int count) const;
};

}  // namespace vcl::detail
