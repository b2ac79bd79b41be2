/*
 * Tracks which optional properties of a remotable object were given a value; IsStored and
 * SetSpecified first check the name against the class declaration, which raises ESoapRegistryError
 * for an unknown name.
 */
#include "platform/soap/Remotable.h"

#include <algorithm>

#include "platform/soap/SoapErrors.h"

namespace vcl {

bool TRemotable::IsStored(const std::string& property) const {
  return !Property(property).Optional || IsSpecified(property);
}

void TRemotable::SetSpecified(const std::string& property) {
  // Called only to check the name; the list then keeps each name once.
  Property(property);
  if (!IsSpecified(property)) specified_.push_back(property);
}

bool TRemotable::IsSpecified(const std::string& property) const {
  return std::find(specified_.begin(), specified_.end(), property) != specified_.end();
}

const TPropertyDecl& TRemotable::Property(const std::string& name) const {
  for (const TPropertyDecl& property : declaring_.Properties)
    if (property.Name == name) return property;
  throw ESoapRegistryError("A classe " + declaring_.Name + " não tem a propriedade " + name);
}

}  // namespace vcl
