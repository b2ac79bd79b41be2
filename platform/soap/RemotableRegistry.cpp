/*
 * Stores the remotable types and external property names that each load registers, each kind in a
 * deque kept in registration order. A registration first looks for an entry with the same load and
 * key. If it finds one, it overwrites only the values given, so the entry keeps its place and its
 * sequence; otherwise it appends a new entry with the next sequence. Lookups without a load take
 * the first match from any load, and Drop removes a load's entries from both deques.
 */
#include "platform/soap/RemotableRegistry.h"

#include <algorithm>

#include "platform/soap/SoapErrors.h"
#include "platform/soap/SoapLoad.h"

namespace vcl {

namespace {

// Any load when load is 0.
template <class Types>
auto* TypeOf(Types& types, int load, const std::string& unit, const std::string& typeName) {
  // A load of 0 matches every load; load ids start at 1, so 0 is never a real one. find_if yields
  // the earliest registered match.
  auto found = std::find_if(types.begin(), types.end(), [&](const TRegisteredType& entry) {
    return (load == 0 || entry.Load == load) && entry.Declaration.Unit == unit && entry.Declaration.Name == typeName;
  });
  return found == types.end() ? nullptr : &*found;
}

template <class PropNames>
auto* PropNameOf(PropNames& propNames, int load, const std::string& unit, const std::string& className,
                 const std::string& property) {
  auto found = std::find_if(propNames.begin(), propNames.end(), [&](const TRegisteredPropName& entry) {
    return (load == 0 || entry.Load == load) && entry.Unit == unit && entry.ClassName == className &&
           entry.Property == property;
  });
  return found == propNames.end() ? nullptr : &*found;
}

}  // namespace

void TRemotableClassRegistry::RegisterXSClass(const TSoapLoad& load, const TRemotableTypeDecl& decl,
                                              const std::string& nameSpace, const std::string& xmlName) {
  // The kind decides which entry point accepts the declaration; both then store it the same way
  // through Register.
  if (decl.Kind != TRemotableKind::Class)
    throw ESoapRegistryError(decl.Name + " não é uma classe; registre-o como informação de tipo.");
  Register(load, decl, nameSpace, xmlName);
}

void TRemotableClassRegistry::RegisterXSInfo(const TSoapLoad& load, const TRemotableTypeDecl& decl,
                                             const std::string& nameSpace, const std::string& xmlName) {
  if (decl.Kind == TRemotableKind::Class)
    throw ESoapRegistryError(decl.Name + " é uma classe; registre-a como classe remota.");
  Register(load, decl, nameSpace, xmlName);
}

void TRemotableClassRegistry::RegisterExternalPropName(const TSoapLoad& load, const std::string& unit,
                                                       const std::string& className, const std::string& property,
                                                       const std::string& externalName) {
  // When the same load repeats a unit, class and property, only the external name is replaced.
  if (TRegisteredPropName* found = PropNameOf(propNames_, load.Id(), unit, className, property)) {
    found->ExternalName = externalName;
    return;
  }
  propNames_.push_back({load.Id(), unit, className, property, externalName, NextRegistrationSequence()});
}

const TRegisteredType* TRemotableClassRegistry::Find(const std::string& unit, const std::string& typeName) const {
  return TypeOf(types_, 0, unit, typeName);
}

const TRegisteredType* TRemotableClassRegistry::Find(const TSoapLoad& load, const std::string& unit,
                                                     const std::string& typeName) const {
  return TypeOf(types_, load.Id(), unit, typeName);
}

const TRegisteredPropName* TRemotableClassRegistry::FindPropName(const std::string& unit, const std::string& className,
                                                                 const std::string& property) const {
  return PropNameOf(propNames_, 0, unit, className, property);
}

void TRemotableClassRegistry::Drop(int load) {
  // Entries of other loads keep their order.
  std::erase_if(types_, [load](const TRegisteredType& entry) { return entry.Load == load; });
  std::erase_if(propNames_, [load](const TRegisteredPropName& entry) { return entry.Load == load; });
}

void TRemotableClassRegistry::Register(const TSoapLoad& load, const TRemotableTypeDecl& decl,
                                       const std::string& nameSpace, const std::string& xmlName) {
  // Only this load's entries are searched, so a type that another load registered under the same
  // unit and name gets its own entry, and Find without a load returns the older one.
  TRegisteredType* entry = TypeOf(types_, load.Id(), decl.Unit, decl.Name);
  if (!entry) {
    // Load, module and sequence are set once, when the entry is made.
    entry = &types_.emplace_back();
    entry->Load = load.Id();
    entry->Module = load.Module();
    entry->Sequence = NextRegistrationSequence();
  }
  entry->Declaration = decl;
  entry->Namespace = nameSpace;
  entry->XmlName = xmlName;
}

TRemotableClassRegistry& RemClassRegistry() {
  // Built on the first call; every caller shares it.
  static TRemotableClassRegistry registry;
  return registry;
}

}  // namespace vcl
