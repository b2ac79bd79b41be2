#pragma once

#include <optional>
#include <string>

#include "platform/core/FormatSettings.h"

namespace vcl {

// Reads [blanks][sign]digits[decimal separator digits][E[sign]digits][blanks], the decimal separator
// being the settings' one (no thousands separators). Failures raise EConvertError
// "'<text>' is not a valid floating point value".
double StrToFloat(const std::string& text, const TFormatSettings& settings);
std::optional<double> TryStrToFloat(const std::string& text, const TFormatSettings& settings);
double StrToFloatDef(const std::string& text, double fallback, const TFormatSettings& settings);

// Reads [blanks][sign]digits, or hexadecimal as $1F or 0x1F, within the range of a 32-bit integer.
// Failures raise EConvertError "'<text>' is not a valid integer value".
int StrToInt(const std::string& text);
std::optional<int> TryStrToInt(const std::string& text);
int StrToIntDef(const std::string& text, int fallback);

}  // namespace vcl
