#include "platform/sqlite/OracleNumbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <optional>
#include <utility>
#include <string>
#include <string_view>

#include "platform/core/DecimalText.h"
#include "platform/core/Exceptions.h"
#include "platform/sqlite/SchemaNames.h"

namespace vcl::sqlite {
namespace {

[[noreturn]] void BadMask() { throw EDatabaseError("ORA-01481: invalid number format model"); }

// Oracle's elements not carried here ($, B, C, EEEE, L, MI, PR, RN, S, TM, U, V, X) are refused by name, a character
// no model has as Oracle refuses it.
[[noreturn]] void RefuseElement(char c, std::string_view mask) {
  if (std::string_view("$BCEILMNPRSTUVX").find(c) == std::string_view::npos) BadMask();
  throw EDatabaseError("ORA-03001: unimplemented feature: the number format model '" + std::string(mask) + "'");
}

struct NumberMask {
  bool fillMode = false;
  std::string integerPart;   // 9, 0 and group separators, left to right
  std::string fractionPart;  // 9 and 0
  bool hasPoint = false;
  char point = '.';
};

// ',' and '.' are themselves; G and D the session's group and decimal characters.
NumberMask ReadMask(std::string_view text, std::string_view numericCharacters) {
  NumberMask mask;
  std::string upper = UpperAscii(text);
  std::string_view m(upper);
  if (m.substr(0, 2) == "FM") {
    mask.fillMode = true;
    m.remove_prefix(2);
  }
  for (char c : m) {
    if (c == '.' || c == 'D') {
      if (mask.hasPoint) BadMask();
      mask.hasPoint = true;
      mask.point = c == 'D' ? numericCharacters[0] : '.';
    } else if (c == '9' || c == '0') {
      (mask.hasPoint ? mask.fractionPart : mask.integerPart) += c;
    } else if ((c == ',' || c == 'G') && !mask.hasPoint) {
      mask.integerPart += c == 'G' ? numericCharacters[1] : ',';
    } else {
      RefuseElement(c, text);
    }
  }
  return mask;
}

// printf's "%.15g", "%.15f" and "%.14e" without printf's cost: numbers are written for every row read and
// rounded for every row written.
std::string_view Printed(char (&buffer)[400], double value, std::chars_format format, int precision) {
  const char* end = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision).ptr;
  return {buffer, static_cast<std::size_t>(end - buffer)};
}

}  // namespace

std::string NumberToText(double value) {
  if (value == 0) return "0";
  char buffer[400];
  std::string text(Printed(buffer, value, std::chars_format::general, 15));
  if (text.find('e') != std::string::npos) {
    text = Printed(buffer, value, std::chars_format::fixed, 15);
    if (text.find('.') != std::string::npos) {
      while (text.back() == '0') text.pop_back();
      if (text.back() == '.') text.pop_back();
    }
  }
  if (text.rfind("0.", 0) == 0) text.erase(0, 1);
  if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
  return text;
}

std::string FormatNumber(double value, std::string_view maskText, std::string_view numericCharacters) {
  const NumberMask mask = ReadMask(maskText, numericCharacters);
  const std::size_t decimals = mask.fractionPart.size();
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", static_cast<int>(decimals),
                RoundDecimal(std::fabs(value), static_cast<int>(decimals)));
  std::string digits(buffer);
  const auto point = digits.find('.');
  std::string integerDigits = digits.substr(0, point);
  std::string fractionDigits = point == std::string::npos ? "" : digits.substr(point + 1);
  const bool negative = value < 0 && digits.find_first_not_of("0.") != std::string::npos;

  std::size_t integerSlots = 0;
  for (char c : mask.integerPart) integerSlots += c == '9' || c == '0';
  if (integerDigits == "0" && (decimals > 0 || integerSlots == 0)) integerDigits.clear();
  if (integerDigits.size() > integerSlots) {
    return std::string(mask.integerPart.size() + (mask.hasPoint ? 1 : 0) + decimals + 1, '#');
  }

  // Positions at and right of the first '0' of the mask show zeros instead of blanks.
  const auto firstZero = mask.integerPart.find('0');
  std::string integerText;
  std::size_t nextDigit = integerDigits.size();
  bool printed = false;
  for (std::size_t i = mask.integerPart.size(); i-- > 0;) {
    const char c = mask.integerPart[i];
    const bool forced = firstZero != std::string::npos && i >= firstZero;
    if (c != '9' && c != '0') {
      const bool more = nextDigit > 0 || (firstZero != std::string::npos && i > firstZero);
      integerText.insert(integerText.begin(), more ? c : ' ');
      continue;
    }
    if (nextDigit > 0) {
      integerText.insert(integerText.begin(), integerDigits[--nextDigit]);
      printed = true;
    } else if (forced) {
      integerText.insert(integerText.begin(), '0');
      printed = true;
    } else {
      integerText.insert(integerText.begin(), ' ');
    }
  }
  if (!printed && decimals == 0 && !integerText.empty()) integerText.back() = '0';

  std::string fractionText = fractionDigits;
  if (mask.fillMode) {
    std::size_t keep = fractionText.size();
    while (keep > 0 && mask.fractionPart[keep - 1] == '9' && fractionText[keep - 1] == '0') --keep;
    fractionText.resize(keep);
  }

  const auto firstNonBlank = integerText.find_first_not_of(' ');
  const std::size_t signAt = firstNonBlank == std::string::npos ? integerText.size() : firstNonBlank;
  std::string text = integerText.substr(0, signAt) + (negative ? "-" : " ") + integerText.substr(signAt);
  if (mask.hasPoint && (!mask.fillMode || !fractionText.empty() || decimals == 0)) text += mask.point;
  text += fractionText;
  if (mask.fillMode) {
    const auto start = text.find_first_not_of(' ');
    text = start == std::string::npos ? "" : text.substr(start);
    if (mask.hasPoint && !text.empty() && text.back() == mask.point) text.pop_back();
  }
  return text;
}

double ParseNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size())
    throw EDatabaseError("ORA-01722: invalid number");
  return value;
}

double ParseNumber(std::string_view text, char point) {
  if (point == '.') return ParseNumber(text);
  if (text.find('.') != std::string_view::npos) throw EDatabaseError("ORA-01722: invalid number");
  std::string read(text);
  std::replace(read.begin(), read.end(), point, '.');
  return ParseNumber(read);
}

double Significant(double value) {
  if (!std::isfinite(value)) throw EDatabaseError("ORA-01426: numeric overflow");
  if (value == 0) return 0;
  if (std::trunc(value) == value && std::fabs(value) < 1e15) return value;  // fifteen digits hold it exactly
  char buffer[400];
  const std::string_view text = Printed(buffer, value, std::chars_format::general, 15);
  double significant = 0;
  std::from_chars(text.data(), text.data() + text.size(), significant);
  return significant;
}

namespace {

// Whether the value is the double nearest a number of at most 15 digits with no more than `scale` of them right of
// the point (an amount in cents read from a column, for ROUND(amount, 2)): such a number's 15 digits round back to
// it, so rounding there leaves it as it is. Checked without printing it: k / 10^scale is correctly rounded.
bool HasPlaces(double value, int scale) {
  static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  if (scale < 0 || scale >= static_cast<int>(std::size(kPowers))) return false;
  const double power = kPowers[scale];
  const double whole = std::nearbyint(value * power);
  return std::fabs(whole) < 1e15 && whole / power == value;
}

// A positive value in scientific notation with its 15 significant digits, those that end in zeros left out where the
// shortest text that reads back as the value has no more than 15 of them: only one number of 15 digits can read back
// as a double (such numbers lie further apart than doubles), so that text is the value's 15 digits, and it is written
// several times faster than the 15 digits asked for.
std::string_view FifteenDigits(char (&buffer)[400], double value) {
  const char* end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
  const std::string_view shortest(buffer, static_cast<std::size_t>(end - buffer));
  const std::size_t e = shortest.find('e');
  const std::size_t digits = e > 2 ? e - 1 : 1;
  return digits <= 15 ? shortest : Printed(buffer, value, std::chars_format::scientific, 14);
}

// For a positive value from a thousandth to 10^15 (the size of amounts), its 15 significant digits as a whole number
// and how many of them lie right of the point, worked out from the double's binary digits as to_chars rounds them (to
// the nearer, a tie to the even), several times faster than writing them out. None for other values.
std::optional<std::pair<std::uint64_t, int>> FifteenDigitsOf(double positive) {
  static constexpr std::uint64_t kTens[] = {1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull,
                                            10000000ull, 100000000ull, 1000000000ull, 10000000000ull,
                                            100000000000ull, 1000000000000ull, 10000000000000ull, 100000000000000ull,
                                            1000000000000000ull, 10000000000000000ull, 100000000000000000ull};
  if (!(positive >= 1e-3 && positive < 1e15)) return std::nullopt;
  int exponent = 0;
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(std::frexp(positive, &exponent), 53));
  const int shift = 53 - exponent;  // positive is mantissa / 2^shift, shift from 4 to 63 here
  int places = 14 - static_cast<int>(std::floor(std::log10(positive)));
  for (int tries = 0; tries < 3 && places >= 0 && places < static_cast<int>(std::size(kTens)); ++tries) {
    __extension__ using Wide = unsigned __int128;
    const Wide scaled = static_cast<Wide>(mantissa) * kTens[places];
    Wide whole = scaled >> shift;
    const Wide rest = scaled - (whole << shift);
    const Wide half = static_cast<Wide>(1) << (shift - 1);
    if (rest > half || (rest == half && (whole & 1) != 0)) ++whole;
    if (whole >= kTens[15]) {
      --places;
    } else if (whole < kTens[14]) {
      ++places;
    } else {
      return std::pair{static_cast<std::uint64_t>(whole), places};
    }
  }
  return std::nullopt;
}

// RoundDecimal on a value's 15 digits in a whole number: the same digits dropped and rounded, without text.
double RoundDigits(std::uint64_t digits, int places, int scale, bool truncate) {
  static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const int dropped = places - scale;
  if (dropped > 15) return 0;
  std::uint64_t drop = 1;
  for (int i = 0; i < dropped; ++i) drop *= 10;
  std::uint64_t kept = digits / drop;
  if (!truncate && digits % drop >= drop / 10 * 5 && dropped > 0) ++kept;
  return kept == 0 ? 0 : static_cast<double>(kept) / kPowers[scale];
}

}  // namespace

double RoundDecimal(double value, int scale, bool truncate) {
  if (value == 0 || !std::isfinite(value)) return value;
  // A whole number has nothing to round away right of its point (and one of 15 digits or more is kept as it is).
  if (scale >= 0 && std::trunc(value) == value) return value;
  if (HasPlaces(value, scale)) return value;
  if (scale >= 0 && scale <= 15) {
    if (const auto digits = FifteenDigitsOf(std::fabs(value))) {
      if (scale >= digits->second) return value;  // no digit of the 15 lies beyond the places kept
      const double rounded = RoundDigits(digits->first, digits->second, scale, truncate);
      return value < 0 && rounded != 0 ? -rounded : rounded;
    }
  }
  char buffer[400];
  detail::DecimalText number = detail::DecimalText::OfScientific(FifteenDigits(buffer, std::fabs(value)));
  if (!(truncate ? number.TruncateToDecimals(scale) : number.RoundToDecimals(scale))) return value;
  if (number.IsZero()) return 0;
  const std::string text =
      number.digits + "e" + std::to_string(number.exponent - static_cast<long>(number.digits.size()));
  double rounded = 0;
  std::from_chars(text.data(), text.data() + text.size(), rounded);
  return value < 0 ? -rounded : rounded;
}

double FitNumber(double value, int precision, int scale) {
  const double rounded = RoundDecimal(value, scale);
  if (std::fabs(rounded) >= std::pow(10.0, precision - scale))
    throw EDatabaseError("ORA-01438: value larger than specified precision allowed for this column");
  return rounded;
}

}  // namespace vcl::sqlite
