/*
 * Implements the conversions of Variant and the user-facing text of VarToStr. Each As method
 * returns the held value directly when the type already matches. Otherwise it mostly goes through
 * AsFloat, which parses text and raises EVariantError through CannotConvert for types it cannot
 * read. AsString writes numbers and dates as shortest round-trip text, while VarToStr formats
 * doubles and dates with the given settings and uses AsString for everything else.
 */
#include "platform/core/Variant.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/core/DateUtils.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatFloat.h"

namespace vcl {
namespace {

// Gives the type name shown in conversion errors; "Unknown" is reached only for a value outside
// the listed enumerators.
const char* TypeName(TVarType t) {
  switch (t) {
    case TVarType::varEmpty: return "Empty";
    case TVarType::varNull: return "Null";
    case TVarType::varBoolean: return "Boolean";
    case TVarType::varInteger: return "Int64";
    case TVarType::varDouble: return "Double";
    case TVarType::varString: return "String";
    case TVarType::varDate: return "Date";
    case TVarType::varBlob: return "Array of Byte";
  }
  return "Unknown";
}

[[noreturn]] void CannotConvert(TVarType from, const char* to) {
  throw EVariantError(std::string("Could not convert variant of type (") + TypeName(from) + ") into type (" + to + ")");
}

// Trims spaces only, then requires from_chars to consume the whole rest. For example, " 12.5 "
// gives 12.5, while "12abc", "" and "   " all throw.
double ParseNumber(const std::string& text, TVarType from) {
  double result = 0;
  auto first = text.data();
  auto last = text.data() + text.size();
  while (first < last && *first == ' ') ++first;
  while (last > first && last[-1] == ' ') --last;
  auto [end, ec] = std::from_chars(first, last, result);
  if (first == last || ec != std::errc() || end != last) CannotConvert(from, "Double");
  return result;
}

// to_chars without a format gives the shortest text that reads back to the same double, so 0.1 is
// written as "0.1".
std::string ShortestText(double v) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, end);
}

}  // namespace

Variant Variant::Null() { return Variant(Storage(NullTag{})); }

// Relies on the TVarType enumerators having the same order as the Storage alternatives, starting
// with monostate as varEmpty and NullTag as varNull.
TVarType Variant::VarType() const { return static_cast<TVarType>(value_.index()); }

double Variant::AsFloat() const {
  switch (VarType()) {
    // True reads as -1, so AsInteger of true gives -1.
    case TVarType::varBoolean: return std::get<bool>(value_) ? -1.0 : 0.0;
    case TVarType::varInteger: return static_cast<double>(std::get<std::int64_t>(value_));
    case TVarType::varDouble: return std::get<double>(value_);
    case TVarType::varDate: return std::get<TDateTime>(value_).value;
    case TVarType::varString: return ParseNumber(std::get<std::string>(value_), VarType());
    // Empty, Null and Blob have no numeric reading and throw.
    default: CannotConvert(VarType(), "Double");
  }
}

std::int64_t Variant::AsInteger() const {
  if (VarType() == TVarType::varInteger) return std::get<std::int64_t>(value_);
  // std::round rounds halves away from zero: 2.5 gives 3, -2.5 gives -3, and the text "7.5" gives
  // 8.
  return static_cast<std::int64_t>(std::round(AsFloat()));
}

bool Variant::AsBoolean() const {
  if (VarType() == TVarType::varBoolean) return std::get<bool>(value_);
  if (VarType() == TVarType::varString) {
    const auto& s = std::get<std::string>(value_);
    // Only these three spellings are words; "1" is true through AsFloat, while "yes" throws.
    if (s == "True" || s == "TRUE" || s == "true") return true;
    if (s == "False" || s == "FALSE" || s == "false") return false;
  }
  return AsFloat() != 0;
}

TDateTime Variant::AsDateTime() const {
  if (VarType() == TVarType::varDate) return std::get<TDateTime>(value_);
  // Text is never read as a date, even when it holds a number such as "45000".
  if (VarType() == TVarType::varString) CannotConvert(VarType(), "Date");
  return TDateTime{AsFloat()};
}

TBlob Variant::AsBlob() const {
  switch (VarType()) {
    case TVarType::varBlob: return std::get<TBlob>(value_);
    case TVarType::varString: return TBlob{std::get<std::string>(value_)};
    default: CannotConvert(VarType(), "Array of Byte");
  }
}

std::string Variant::AsString() const {
  switch (VarType()) {
    case TVarType::varEmpty:
    case TVarType::varNull: return "";
    case TVarType::varBoolean: return std::get<bool>(value_) ? "True" : "False";
    case TVarType::varInteger: return std::to_string(std::get<std::int64_t>(value_));
    case TVarType::varDouble: return ShortestText(std::get<double>(value_));
    case TVarType::varString: return std::get<std::string>(value_);
    // A date is written as its day count, not as date text.
    case TVarType::varDate: return ShortestText(std::get<TDateTime>(value_).value);
    case TVarType::varBlob: return std::get<TBlob>(value_).bytes;
  }
  return "";
}

std::string VarToStr(const Variant& value, const TFormatSettings& settings) {
  switch (value.VarType()) {
    // The settings are used only for doubles and dates.
    case TVarType::varDouble: return FloatToStr(value.AsFloat(), settings);
    case TVarType::varDate: return DateTimeToStr(value.AsDateTime(), settings);
    default: return value.AsString();
  }
}

}  // namespace vcl
