#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace vcl {

// Days since 1899-12-30 with the time of day as the fraction, as the Delphi-style platform counts.
struct TDateTime {
  double value = 0;
  friend bool operator==(TDateTime, TDateTime) = default;
  friend auto operator<=>(TDateTime, TDateTime) = default;
};

// Raw bytes of a large object (image, long text).
struct TBlob {
  std::string bytes;
  friend bool operator==(const TBlob&, const TBlob&) = default;
};

struct TFormatSettings;

enum class TVarType { varEmpty, varNull, varBoolean, varInteger, varDouble, varString, varDate, varBlob };

// A value that may be unassigned, Null (distinct from unassigned and from an empty text), or typed.
class Variant {
 public:
  Variant() = default;
  Variant(bool v) : value_(v) {}
  Variant(int v) : value_(std::int64_t{v}) {}
  Variant(std::int64_t v) : value_(v) {}
  Variant(double v) : value_(v) {}
  Variant(const char* v) : value_(std::string(v)) {}
  Variant(std::string v) : value_(std::move(v)) {}
  Variant(TDateTime v) : value_(v) {}
  Variant(TBlob v) : value_(std::move(v)) {}

  static Variant Null();

  TVarType VarType() const;
  bool IsEmpty() const { return VarType() == TVarType::varEmpty; }
  bool IsNull() const { return VarType() == TVarType::varNull; }
  bool IsNullOrEmpty() const { return IsEmpty() || IsNull(); }

  // Conversions as the platform does them: Null or unassigned read as a number fails;
  // text is converted with the C locale's digits ('.' as decimal separator) and fails when it is not a number.
  double AsFloat() const;
  std::int64_t AsInteger() const;  // floating point is rounded half away from zero
  bool AsBoolean() const;
  TDateTime AsDateTime() const;
  TBlob AsBlob() const;
  // VarToStr: Null and unassigned give the empty text; numbers are written shortest round-trip with '.'.
  std::string AsString() const;
  // The characters of a text or the bytes of a blob where the Variant holds them; empty for any other type.
  std::string_view Bytes() const {
    if (const auto* text = std::get_if<std::string>(&value_)) return *text;
    if (const auto* blob = std::get_if<TBlob>(&value_)) return blob->bytes;
    return {};
  }

  friend bool operator==(const Variant&, const Variant&) = default;

 private:
  struct NullTag {
    friend bool operator==(NullTag, NullTag) = default;
  };
  using Storage = std::variant<std::monostate, NullTag, bool, std::int64_t, double, std::string, TDateTime, TBlob>;
  explicit Variant(Storage s) : value_(std::move(s)) {}
  Storage value_;
};

// The text of a value as a user sees it: Null and unassigned give the empty text, numbers are written
// by FloatToStr with the settings' decimal separator, dates by DateTimeToStr (date alone at midnight).
std::string VarToStr(const Variant& value, const TFormatSettings& settings);

}  // namespace vcl
