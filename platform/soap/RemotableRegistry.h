#pragma once

#include <deque>
#include <string>
#include <vector>

namespace vcl {

class TSoapLoad;

enum class TRemotableKind { Class, Array, Enumeration };

// A property of a remotable class. An optional one is written to XML only once a value was given to it.
struct TPropertyDecl {
  std::string Name;
  std::string Type;
  bool Optional = false;
};

// What a remotable type declares of itself, handed to the registry when the type is registered: a class with its
// base class and properties, an array with the type of its elements, an enumeration with its members.
struct TRemotableTypeDecl {
  TRemotableKind Kind = TRemotableKind::Class;
  std::string Name;
  std::string Unit;
  std::string Parent;
  std::vector<TPropertyDecl> Properties;
  std::string ElementType;
  std::vector<std::string> Members;
};

struct TRegisteredType {
  int Load = 0;
  std::string Module;
  TRemotableTypeDecl Declaration;
  std::string Namespace;
  std::string XmlName;
  int Sequence = 0;
};

// The XML name of an array property's items, or another external name of a property, as inline information.
struct TRegisteredPropName {
  int Load = 0;
  std::string Unit;
  std::string ClassName;
  std::string Property;
  std::string ExternalName;
  int Sequence = 0;
};

// The remotable types and the external property names registered in the process, in the order of their
// registration. A type is known by its unit and its name, as two units may each declare a class of the same name.
// Registering again what a load has registered changes nothing but the values given.
class TRemotableClassRegistry {
 public:
  // A class, under its XML name in its namespace.
  void RegisterXSClass(const TSoapLoad& load, const TRemotableTypeDecl& decl, const std::string& nameSpace,
                       const std::string& xmlName);
  // An array or an enumeration, as type information.
  void RegisterXSInfo(const TSoapLoad& load, const TRemotableTypeDecl& decl, const std::string& nameSpace,
                      const std::string& xmlName);
  void RegisterExternalPropName(const TSoapLoad& load, const std::string& unit, const std::string& className,
                                const std::string& property, const std::string& externalName);

  const std::deque<TRegisteredType>& Types() const { return types_; }
  const std::deque<TRegisteredPropName>& PropNames() const { return propNames_; }
  // The first registered under that unit and name, or nullptr.
  const TRegisteredType* Find(const std::string& unit, const std::string& typeName) const;
  const TRegisteredType* Find(const TSoapLoad& load, const std::string& unit, const std::string& typeName) const;
  const TRegisteredPropName* FindPropName(const std::string& unit, const std::string& className,
                                          const std::string& property) const;

  // Forgets everything registered under the load; its TSoapLoad does it when it ends.
  void Drop(int load);

 private:
  void Register(const TSoapLoad& load, const TRemotableTypeDecl& decl, const std::string& nameSpace,
                const std::string& xmlName);

  std::deque<TRegisteredType> types_;
  std::deque<TRegisteredPropName> propNames_;
};

TRemotableClassRegistry& RemClassRegistry();

}  // namespace vcl
