/*
 * Collects the parameter names of a statement and keeps, per name, a TParam with a value and a
 * field type. The type is either set explicitly or taken from the first value. BindValue converts
 * the value to that type when it goes to the driver. TParams owns the parameters in order and
 * finds them by name regardless of case. Rebuild carries objects over when the statement text
 * changes.
 */
#include "platform/data/Params.h"

#include "platform/core/Exceptions.h"
#include "platform/core/StrUtils.h"
#include "platform/data/SqlLexer.h"

namespace vcl {

std::vector<std::string> ParseParamNames(std::string_view sql) {
  std::vector<std::string> names;
  for (const TSqlToken& token : TokenizeSql(sql)) {
    if (token.Kind != TSqlTokenKind::Param) continue;
    // The token text starts with the colon. Names compare regardless of case, so :Id then :ID is
    // one parameter under the first spelling.
    const std::string_view name = token.Text.substr(1);
    bool seen = false;
    for (const std::string& known : names) seen = seen || SameText(known, name);
    if (!seen) names.emplace_back(name);
  }
  return names;
}

void TParam::SetValue(const Variant& value) {
  value_ = value;
  // Only a parameter with no type yet takes one from its value. After SetAsString, a later
  // SetValue(5) keeps ftString and binds as text. An integer value makes the type ftFloat.
  if (dataType_ != TFieldType::ftUnknown) return;
  switch (value.VarType()) {
    case TVarType::varString: dataType_ = TFieldType::ftString; break;
    case TVarType::varInteger:
    case TVarType::varDouble: dataType_ = TFieldType::ftFloat; break;
    case TVarType::varDate: dataType_ = TFieldType::ftDateTime; break;
    case TVarType::varBlob: dataType_ = TFieldType::ftBlob; break;
    default: break;
  }
}

Variant TParam::BindValue() const {
  // A cleared or never-set value binds Null here; BindParams refuses the never-set case first.
  if (IsNull()) return Variant::Null();
  switch (dataType_) {
    case TFieldType::ftString:
    case TFieldType::ftMemo: return Variant(value_.AsString());
    case TFieldType::ftFloat: return Variant(value_.AsFloat());
    case TFieldType::ftDateTime: return Variant(value_.AsDateTime());
    case TFieldType::ftBlob: return Variant(value_.AsBlob());
    case TFieldType::ftUnknown: break;
  }
  // With ftUnknown the value goes to the driver as it is.
  return value_;
}

TParam& TParams::operator[](int index) const {
  if (index < 0 || index >= Count()) throw EDatabaseError("List index out of bounds (" + std::to_string(index) + ")");
  return *params_[index];
}

TParam* TParams::FindParam(std::string_view name) const {
  for (const auto& param : params_)
    if (SameText(param->Name(), name)) return param.get();
  return nullptr;
}

TParam& TParams::ParamByName(std::string_view name) const {
  TParam* param = FindParam(name);
  if (!param) throw EDatabaseError("Parameter '" + std::string(name) + "' not found");
  return *param;
}

std::vector<TParamRow> TParams::Rows() const {
  std::vector<TParamRow> rows;
  rows.reserve(params_.size());
  for (const auto& param : params_) rows.push_back({param->Value(), param->Name(), param->DataType()});
  return rows;
}

void TParams::Rebuild(const std::vector<std::string>& names) {
  std::vector<std::unique_ptr<TParam>> rebuilt;
  rebuilt.reserve(names.size());
  for (const std::string& name : names) {
    std::unique_ptr<TParam> param;
    for (auto& old : params_)
      if (old && SameText(old->Name(), name)) param = std::move(old);
    rebuilt.push_back(param ? std::move(param) : std::make_unique<TParam>(name));
  }
  params_ = std::move(rebuilt);
}

}  // namespace vcl
