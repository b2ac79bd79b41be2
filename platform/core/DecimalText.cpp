/*
 * Turns a double into decimal digits and an exponent through to_chars' scientific notation with 15
 * significant digits. It can then round or truncate those digits at a decimal place and hand out
 * the whole and fraction digits. Of parses the printed text with OfScientific and trims trailing
 * zeros; RoundToDecimals and TruncateToDecimals share DropDecimalsAfter, which keeps that trimmed
 * form.
 */
#include "platform/core/DecimalText.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace vcl::detail {

DecimalText DecimalText::Of(double value) {
  // Zero, negative zero included, keeps empty digits and only its sign.
  if (value == 0) {
    DecimalText zero;
    zero.negative = std::signbit(value);
    return zero;
  }
  // As printf's "%.14e" writes it, without its cost: "d.dddddddddddddde+XX".
  char buffer[32];
  const char* end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 14).ptr;
  // 123.45 prints as "1.23450000000000e+02", which gives digits "123450000000000" and exponent 3,
  // later trimmed to "12345".
  DecimalText result = OfScientific(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
  result.negative = std::signbit(value);
  while (!result.digits.empty() && result.digits.back() == '0') result.digits.pop_back();
  return result;
}

DecimalText DecimalText::OfScientific(std::string_view text) {
  DecimalText result;
  const auto e = text.find('e');
  result.digits.reserve(e);
  result.digits += text[0];
  if (e > 2) result.digits.append(text.substr(2, e - 2));
  int exponent = 0;
  // from_chars accepts a '-' but not a '+', so a plus sign is skipped.
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
  // Scientific form puts one digit before the point, while here every digit follows it.
  result.exponent = exponent + 1;
  return result;
}

bool DecimalText::DropDecimalsAfter(int decimals, bool roundHalfUp) {
  // keep counts the digits that stay: 2.675 (digits "2675", exponent 1) to 2 decimals keeps 3, and
  // the dropped '5' rounds "267" up to "268".
  const long keep = static_cast<long>(exponent) + decimals;
  if (keep >= static_cast<long>(digits.size())) return false;
  // The first digit lies two or more places past the last decimal kept, so the number is under
  // half a unit there and becomes zero.
  if (keep < 0) {
    digits.clear();
    return true;
  }
  const bool up = roundHalfUp && digits[static_cast<std::size_t>(keep)] >= '5';
  digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    // Every kept digit was 9: 9.996 to 2 decimals becomes "1", exponent 2, which is 10. Likewise
    // 0.005 to 2 decimals (keep 0) becomes "1" at exponent -1, which is 0.01.
    if (i == 0) {
      digits.insert(digits.begin(), '1');
      ++exponent;
    } else {
      ++digits[i - 1];
    }
  }
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  return true;
}

std::string DecimalText::WholeDigits() const {
  if (IsZero() || exponent <= 0) return "";
  std::string whole = digits.substr(0, static_cast<std::size_t>(exponent));
  whole.resize(static_cast<std::size_t>(exponent), '0');
  return whole;
}

std::string DecimalText::FractionDigits(int count) const {
  std::string fraction;
  for (int i = 0; i < count; ++i) {
    const long at = static_cast<long>(exponent) + i;
    fraction.push_back(at >= 0 && at < static_cast<long>(digits.size()) ? digits[static_cast<std::size_t>(at)] : '0');
  }
  return fraction;
}

}  // namespace vcl::detail
