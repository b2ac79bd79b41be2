/*
 * Converts text to double or int with strict rules: apart from surrounding blanks, the whole text
 * must be the number. Floats are first rewritten by CanonicalNumber into the form std::from_chars
 * reads, with the settings' decimal separator swapped for '.'. The Try functions return nullopt on
 * any failure, the plain ones throw EConvertError through NotA, and the Def ones return the
 * fallback.
 */
#include "platform/core/StrToNumber.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "platform/core/BuiltInTexts.h"
#include "platform/core/Exceptions.h"

namespace vcl {
namespace {

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Rewrites the number with '.' as decimal point, or nothing when the text is not a number.
std::optional<std::string> CanonicalNumber(const std::string& text, const std::string& decimalSeparator) {
  std::size_t p = 0;
  std::size_t end = text.size();
  while (p < end && IsBlank(text[p])) ++p;
  while (end > p && IsBlank(text[end - 1])) --end;
  std::string number;
  // The sign is consumed but only '-' is copied, because from_chars refuses a leading '+'.
  if (p < end && (text[p] == '+' || text[p] == '-')) {
    if (text[p] == '-') number += '-';
    ++p;
  }
  // digits counts digits on both sides of the separator, so ".5" and "5," (with ',' as separator)
  // pass this check while "," alone fails.
  std::size_t digits = 0;
  auto copyDigits = [&] {
    while (p < end && IsDigit(text[p])) {
      number += text[p++];
      ++digits;
    }
  };
  copyDigits();
  // compare at a position equal to the end compares an empty text and returns nonzero, so a number
  // without a separator simply moves on.
  if (!decimalSeparator.empty() && text.compare(p, decimalSeparator.size(), decimalSeparator) == 0) {
    p += decimalSeparator.size();
    number += '.';
    copyDigits();
  }
  if (digits == 0) return std::nullopt;
  // The exponent needs a digit of its own, so "1E" and "1E+" are refused. digits is reset only
  // after the mantissa has been checked.
  if (p < end && (text[p] == 'e' || text[p] == 'E')) {
    number += text[p++];
    if (p < end && (text[p] == '+' || text[p] == '-')) number += text[p++];
    digits = 0;
    copyDigits();
    if (digits == 0) return std::nullopt;
  }
  // Anything left before the trailing blanks makes the text invalid, for example the '.' in
  // "1.234,5" when ',' is the separator.
  if (p != end) return std::nullopt;
  return number;
}

[[noreturn]] void NotA(const std::string& text, const char* what) { throw EConvertError(BuiltInText(what, text)); }

}  // namespace

std::optional<double> TryStrToFloat(const std::string& text, const TFormatSettings& settings) {
  const auto number = CanonicalNumber(text, settings.DecimalSeparator);
  if (!number) return std::nullopt;
  double value = 0;
  const auto [end, ec] = std::from_chars(number->data(), number->data() + number->size(), value);
  // The whole canonical string must be consumed. An overflowing exponent gives an error code, and
  // isfinite keeps out any non-finite result.
  if (ec != std::errc() || end != number->data() + number->size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

double StrToFloat(const std::string& text, const TFormatSettings& settings) {
  if (auto value = TryStrToFloat(text, settings)) return *value;
  NotA(text, "SInvalidFloat");
}

double StrToFloatDef(const std::string& text, double fallback, const TFormatSettings& settings) {
  return TryStrToFloat(text, settings).value_or(fallback);
}

std::optional<int> TryStrToInt(const std::string& text) {
  std::size_t p = 0;
  while (p < text.size() && IsBlank(text[p])) ++p;
  bool negative = false;
  // The sign is read here and applied after parsing, so from_chars sees only the magnitude.
  if (p < text.size() && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';
  int base = 10;
  // "$1F" and "0x1F" both select base 16. The prefix follows the sign, so "-$10" gives -16.
  if (text.compare(p, 1, "$") == 0) {
    base = 16;
    p += 1;
  } else if (text.compare(p, 2, "0x") == 0 || text.compare(p, 2, "0X") == 0) {
    base = 16;
    p += 2;
  }
  const char* first = text.data() + p;
  const char* last = text.data() + text.size();
  // An empty rest, as in "$" or "-", is refused, and so is a second sign after the prefix, as in
  // "0x-5". Trailing blanks are not skipped, so "12 " fails.
  if (first == last || *first == '+' || *first == '-') return std::nullopt;
  long long magnitude = 0;
  const auto [end, ec] = std::from_chars(first, last, magnitude, base);
  if (ec != std::errc() || end != last) return std::nullopt;
  // The range is checked on the signed 64-bit value. "-2147483648" has magnitude 2147483648,
  // becomes INT32_MIN and passes, while "2147483648" fails.
  const long long value = negative ? -magnitude : magnitude;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int>(value);
}

int StrToInt(const std::string& text) {
  if (auto value = TryStrToInt(text)) return *value;
  NotA(text, "SInvalidInteger");
}

int StrToIntDef(const std::string& text, int fallback) { return TryStrToInt(text).value_or(fallback); }

}  // namespace vcl
