#pragma once

#include <string>

#include "platform/core/FormatSettings.h"

namespace vcl {

// Formats a number by a mask of the Delphi-style platform:
//   0  a digit, always written (leading or trailing zero when the number has none there);
//   #  a digit, written only when significant;
//   .  the place of the decimal separator (written only when decimals follow);
//   ,  anywhere in the mask: group the whole part by thousands;
//   'text' or "text"  literal text; any other character is literal as well.
// Up to three sections separated by ';' serve positive, negative and zero values. Without a
// negative section a negative number gets a '-' in front of everything, literal text included
// ("-R$1,234.50"), unless it rounds to zero. An empty mask gives FloatToStr. The whole part may
// need more digits than the mask has: they all appear.
//
// Rounding: the number is first read as decimal text of at most 15 significant digits (the shortest
// text that reads back as the same double when it has that few), then rounded half away from zero at
// the mask's last decimal. So 2.675 with "0.00" gives "2.68" and 28.499999999999996 (0.285 * 100) with
// "0" gives "29", as a user reading the amount expects.
std::string FormatFloat(const std::string& mask, double value, const TFormatSettings& settings);

// Up to 15 significant digits, shortest form, with the settings' decimal separator; scientific
// ("1.5E-7", "1E20") when the value is below 0.0001 or has more than 15 whole digits.
std::string FloatToStr(double value, const TFormatSettings& settings);

}  // namespace vcl
