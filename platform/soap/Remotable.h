#pragma once

#include <string>
#include <vector>

#include "platform/soap/RemotableRegistry.h"

namespace vcl {

// The base of the data classes of a service contract. An optional property has a companion flag, named after the
// property with the suffix _Specified: the property's setter stores the value and sets the flag, and a writer puts
// the property into XML only when the flag is set. Object-valued properties and the elements of array properties
// are owned by their object and freed with it.
class TRemotable {
 public:
  virtual ~TRemotable() = default;
  TRemotable(const TRemotable&) = delete;
  TRemotable& operator=(const TRemotable&) = delete;

  // Whether a writer puts the property into XML: a required property always, an optional one once it was set.
  // Raises ESoapRegistryError for a name the class does not declare.
  bool IsStored(const std::string& property) const;

 protected:
  // declaring: the declaration of the class that holds the properties.
  explicit TRemotable(const TRemotableTypeDecl& declaring) : declaring_(declaring) {}

  void SetSpecified(const std::string& property);
  bool IsSpecified(const std::string& property) const;

 private:
  const TPropertyDecl& Property(const std::string& name) const;

  const TRemotableTypeDecl& declaring_;
  std::vector<std::string> specified_;
};

}  // namespace vcl
