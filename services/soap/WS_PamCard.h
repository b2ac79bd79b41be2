#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/soap/Remotable.h"

// The data classes of PamCard's one generic transaction: a request of named fields and a response of fields.
namespace kovra::services::pamcard {

class fieldTO : public vcl::TRemotable {
 public:
  fieldTO();

  const std::string& key() const { return key_; }
  void setKey(std::string value);
  bool key_Specified() const { return IsSpecified("key"); }
  const std::string& value() const { return value_; }
  void setValue(std::string value);
  bool value_Specified() const { return IsSpecified("value"); }

  static const vcl::TRemotableTypeDecl& Declaracao();

 private:
  std::string key_;
  std::string value_;
};

// The request owns its fields and frees them with itself.
class requestTO : public vcl::TRemotable {
 public:
  requestTO();

  const std::string& context() const { return context_; }
  void setContext(std::string value);
  bool context_Specified() const { return IsSpecified("context"); }
  const std::vector<std::unique_ptr<fieldTO>>& fields() const { return fields_; }
  void setFields(std::vector<std::unique_ptr<fieldTO>> value);
  bool fields_Specified() const { return IsSpecified("fields"); }

  static const vcl::TRemotableTypeDecl& Declaracao();

 private:
  std::string context_;
  std::vector<std::unique_ptr<fieldTO>> fields_;
};

// The response: an array of fields.
using responseTO = std::vector<std::unique_ptr<fieldTO>>;

}  // namespace kovra::services::pamcard
