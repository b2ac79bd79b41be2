#pragma once

#include <string>
#include <string_view>

namespace vcl::sqlite {

// A number as Oracle writes it without a mask: no trailing zeros, no leading zero before the
// decimal point (0.5 is ".5"), at most 15 significant digits so binary fractions read as typed.
std::string NumberToText(double value);

// TO_CHAR(number, mask) for masks of 9, 0, the group separators ',' and G, the decimal point '.'
// and D, and the FM prefix: a leading position holds the sign (a blank when positive) unless FM,
// and a number too wide for the mask gives '#' signs. TO_CHAR(5, '09') is " 05". D and G are the
// session's NLS_NUMERIC_CHARACTERS (".," in English, ",." in a Brazilian session); the number is
// rounded to the mask's places as its decimal digits read (TO_CHAR(1.005, '0.00') is " 1.01").
// Oracle's other elements (S, MI, L, EEEE ...) are refused with ORA-03001 naming the mask; a
// character no model has is ORA-01481.
std::string FormatNumber(double value, std::string_view mask, std::string_view numericCharacters);

// TO_NUMBER: fails with ORA-01722 on anything but a number.
double ParseNumber(std::string_view text);
// Text read as Oracle reads it where a number is expected, with the session's decimal character `point`: where that
// is not '.', a '.' is ORA-01722 (TO_NUMBER('2.5') in a Brazilian session).
double ParseNumber(std::string_view text, char point);

// A double taken at 15 significant digits, the digits a double holds faithfully; ORA-01426 for
// an infinite one.
double Significant(double value);

// A double rounded (half away from zero) or truncated at `scale` decimal places (left of the point
// when negative) as its decimal digits read: the double is taken at 15 significant digits first, so
// that ROUND(1.005, 2) is 1.01 as in Oracle's decimal NUMBER, not 1.00 as its binary value says.
double RoundDecimal(double value, int scale, bool truncate = false);
// The value written to a NUMBER(precision, scale): rounded to the scale; ORA-01438 when its
// integer digits exceed precision - scale.
double FitNumber(double value, int precision, int scale);

}  // namespace vcl::sqlite
