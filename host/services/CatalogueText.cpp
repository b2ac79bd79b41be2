/*
 * Renders the SOAP invocation and remotable-class registries as indented text. WriteCatalogue
 * walks the registered port types in registry order and writes each with its operations through
 * WritePortType. After the last port type of a run that shares unit and load, it writes that
 * unit's types and property names through WriteTypes. When one port type is named, it writes only
 * that entry and none of the unit's types.
 */
#include "host/services/CatalogueText.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/RemotableRegistry.h"

namespace kovra::host {

namespace {

// An empty setting prints as "(none)" so that its line always shows a value.
std::string OrNone(const std::string& text) { return text.empty() ? "(none)" : text; }

// Writes the raw number, then names the known bits set in it, e.g. with optional and nillable both
// set the text ends "(optional, nillable)"; bits with no name show only in the number.
std::string FlagsText(int flags) {
  std::string names;
  for (const auto& [flag, name] : {std::pair{vcl::IS_OPTN, "optional"}, std::pair{vcl::IS_NLBL, "nillable"},
                                   std::pair{vcl::IS_UNQL, "unqualified"}})
    if (flags & flag) names += (names.empty() ? "" : ", ") + std::string(name);
  return "flags " + std::to_string(flags) + (names.empty() ? "" : " (" + names + ")");
}

// The external name and inline info are written only when present; the flags always end the text.
std::string XmlInfoText(const vcl::TXmlInfo& info) {
  std::string text;
  if (!info.ExternalName.empty()) text += "external name " + info.ExternalName + ", ";
  if (!info.InlineInfo.empty()) text += info.InlineInfo + ", ";
  return text + FlagsText(info.Flags);
}

// Parameters print as name: type joined by "; ", and an ellipsis marks a signature recorded as
// incomplete, e.g. Get(id: int; …): string.
std::string SignatureText(const vcl::TOperationDecl& operation) {
  std::string text = operation.Name + "(";
  for (std::size_t i = 0; i < operation.Parameters.size(); ++i)
    text += (i ? "; " : "") + operation.Parameters[i].Name + ": " + operation.Parameters[i].Type;
  if (!operation.SignatureComplete) text += operation.Parameters.empty() ? "…" : "; …";
  text += ")";
  if (!operation.ResultType.empty()) text += ": " + operation.ResultType;
  return text;
}

void WritePortType(std::ostream& out, const vcl::TRegisteredInterface& entry) {
  out << "port type " << entry.Name << " (unit " << entry.Unit << ")\n"
      << "  namespace: " << entry.Namespace << '\n'
      << "  SOAP action: " << OrNone(entry.DefaultSOAPAction) << '\n'
      << "  style: " << (entry.Style == vcl::TInvokeStyle::Document ? "document" : "RPC") << '\n'
      << "  encoding: " << OrNone(entry.Encoding) << '\n'
      << "  address: " << OrNone(entry.Address) << '\n'
      << "  operations: " << entry.Operations.size() << '\n';
  for (const vcl::TRegisteredOperation& operation : entry.Operations) {
    out << "    " << SignatureText(operation.Declaration) << '\n';
    if (operation.MethodInfo) out << "      return element: " << XmlInfoText(*operation.MethodInfo) << '\n';
    for (const vcl::TRegisteredParameter& parameter : operation.ParameterInfo)
      out << "      " << parameter.Name << ": " << XmlInfoText(parameter.Info) << '\n';
  }
}

std::string TypeText(const vcl::TRegisteredType& type) {
  const vcl::TRemotableTypeDecl& decl = type.Declaration;
  // Every kind ends with the XML name and namespace it is registered under.
  const std::string xml = " as " + type.XmlName + " in " + type.Namespace;
  switch (decl.Kind) {
    case vcl::TRemotableKind::Array:
      return "array " + decl.Name + " of " + decl.ElementType + xml;
    case vcl::TRemotableKind::Enumeration: {
      std::string members;
      for (const std::string& member : decl.Members) members += (members.empty() ? "" : ", ") + member;
      return "enumeration " + decl.Name + " (" + members + ")" + xml;
    }
    // Classes leave the switch for the common return below, which shows their parent in
    // parentheses.
    case vcl::TRemotableKind::Class:
      break;
  }
  return "class " + decl.Name + " (" + decl.Parent + ")" + xml;
}

void WriteTypes(std::ostream& out, const std::string& unit) {
  bool any = false;
  // Writes the unit heading only before the first matching type or property name, so a unit with
  // none writes nothing at all.
  auto heading = [&] {
    if (!std::exchange(any, true)) out << "types of unit " << unit << '\n';
  };
  // The whole registry is scanned for each unit, keeping the types whose declaration names it.
  for (const vcl::TRegisteredType& type : vcl::RemClassRegistry().Types()) {
    if (type.Declaration.Unit != unit) continue;
    heading();
    out << "  " << TypeText(type) << '\n';
    for (const vcl::TPropertyDecl& property : type.Declaration.Properties)
      out << "    " << property.Name << ": " << property.Type << (property.Optional ? ", optional" : "") << '\n';
  }
  for (const vcl::TRegisteredPropName& name : vcl::RemClassRegistry().PropNames()) {
    if (name.Unit != unit) continue;
    heading();
    out << "  property " << name.ClassName << '.' << name.Property << ": " << name.ExternalName << '\n';
  }
}

}  // namespace

bool WriteCatalogue(std::ostream& out, const std::string& portType) {
  const vcl::TInvokableRegistry& registry = vcl::InvRegistry();
  // A named port type writes only its own entry and reports whether it exists.
  if (!portType.empty()) {
    const vcl::TRegisteredInterface* entry = registry.Find(portType);
    if (entry) WritePortType(out, *entry);
    return entry != nullptr;
  }
  const auto& interfaces = registry.Interfaces();
  for (std::size_t i = 0; i < interfaces.size(); ++i) {
    WritePortType(out, interfaces[i]);
    // A unit's types follow the last port type of a consecutive run with the same unit and load,
    // so they are written once for each such run.
    const bool lastOfUnit = i + 1 == interfaces.size() || interfaces[i + 1].Unit != interfaces[i].Unit ||
                            interfaces[i + 1].Load != interfaces[i].Load;
    if (lastOfUnit) WriteTypes(out, interfaces[i].Unit);
  }
  return true;
}

}  // namespace kovra::host
