#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Variant.h"
#include "platform/data/Driver.h"

namespace vcl {

// The names of the parameters of a statement (":name", ":1"), without the colon, each once, in
// the order they first occur. Text inside strings, quoted identifiers and comments is not looked at.
std::vector<std::string> ParseParamNames(std::string_view sql);

// One named parameter of a statement; every occurrence of its name takes its value.
class TParam {
 public:
  explicit TParam(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  // Setting the type keeps the value; the value is converted to the type when it is bound.
  TFieldType DataType() const { return dataType_; }
  void SetDataType(TFieldType value) { dataType_ = value; }

  const Variant& Value() const { return value_; }
  // Takes the value's own type when the parameter has none yet.
  void SetValue(const Variant& value);
  bool IsNull() const { return value_.IsNullOrEmpty(); }
  // A parameter never given a value refuses to be bound; a cleared one binds Null.
  bool Bound() const { return !value_.IsEmpty(); }
  void Clear() { value_ = Variant::Null(); }

  // Reading a Null gives the empty text, 0 or date 0.
  std::string AsString() const { return value_.AsString(); }
  void SetAsString(const std::string& value) { Assign(Variant(value), TFieldType::ftString); }
  double AsFloat() const { return IsNull() ? 0.0 : value_.AsFloat(); }
  void SetAsFloat(double value) { Assign(Variant(value), TFieldType::ftFloat); }
  std::int64_t AsInteger() const { return IsNull() ? 0 : value_.AsInteger(); }
  // Numbers travel as floating point, so an integer parameter is a float parameter.
  void SetAsInteger(std::int64_t value) { Assign(Variant(value), TFieldType::ftFloat); }
  TDateTime AsDateTime() const { return IsNull() ? TDateTime{} : value_.AsDateTime(); }
  void SetAsDateTime(TDateTime value) { Assign(Variant(value), TFieldType::ftDateTime); }

  // The value as it goes to the driver: converted to DataType, Null when cleared.
  Variant BindValue() const;

 private:
  void Assign(Variant value, TFieldType type) {
    value_ = std::move(value);
    dataType_ = type;
  }

  std::string name_;
  TFieldType dataType_ = TFieldType::ftUnknown;
  Variant value_;
};

// One parameter as a row of the filter dialog's parameter array: value, name, data type.
struct TParamRow {
  Variant Value;
  std::string Name;
  TFieldType DataType = TFieldType::ftUnknown;
};

// The parameters of a statement in the order they first occur.
class TParams {
 public:
  int Count() const { return static_cast<int>(params_.size()); }
  TParam& operator[](int index) const;
  TParam& Items(int index) const { return (*this)[index]; }
  TParam* FindParam(std::string_view name) const;  // names compare without regard to case
  TParam& ParamByName(std::string_view name) const;

  std::vector<TParamRow> Rows() const;

  // Follows a new statement: a parameter whose name stays keeps its object, type and value.
  void Rebuild(const std::vector<std::string>& names);

 private:
  std::vector<std::unique_ptr<TParam>> params_;
};

}  // namespace vcl
