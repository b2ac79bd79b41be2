#pragma once

#include <string>
#include <string_view>

namespace vcl::detail {

// A double as decimal digits: value = 0.<digits> x 10^exponent. Of reads it with 15 significant digits, correctly
// rounded from the binary value, without trailing zeros (empty for zero).
struct DecimalText {
  std::string digits;
  int exponent = 0;
  bool negative = false;

  static DecimalText Of(double value);
  // The digits of a positive number in to_chars' scientific notation ("d.ddde+XX" or "de+XX"), as written: trailing
  // zeros are kept.
  static DecimalText OfScientific(std::string_view text);
  bool IsZero() const { return digits.empty(); }
  // Rounds half away from zero so that at most `decimals` digits follow the decimal point; false when no digit
  // lay beyond them, the number left as it was.
  bool RoundToDecimals(int decimals) { return DropDecimalsAfter(decimals, true); }
  // The same, the digits beyond simply dropped.
  bool TruncateToDecimals(int decimals) { return DropDecimalsAfter(decimals, false); }
  // The whole part's digits ("" when it is zero).
  std::string WholeDigits() const;
  // Exactly `count` digits after the decimal point.
  std::string FractionDigits(int count) const;

 private:
  bool DropDecimalsAfter(int decimals, bool roundHalfUp);
};

}  // namespace vcl::detail
