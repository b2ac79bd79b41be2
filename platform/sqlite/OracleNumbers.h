#pragma once

#include <string>
#include <string_view>

namespace vcl::sqlite {

// A number as Oracle writes it without a mask: no trailing zeros, no leading zero before the
// decimal point (0.5 is ".5"), at most 15 significant digits so binary fractions read as typed.
std::string NumberToText(double value);

// TO_CHAR(number, mask) for masks of 9, 0, the group separators ',' and G, the decimal point '.'
// and D, and the FM prefix: a leading position holds the sign (a blank when positive) unless FM,
// and a number too wide for the mask gives '#' signs. TO_CHAR(5, '09') is " 05".
std::string FormatNumber(double value, std::string_view mask);

// TO_NUMBER: fails with ORA-01722 on anything but a number.
double ParseNumber(std::string_view text);

}  // namespace vcl::sqlite
