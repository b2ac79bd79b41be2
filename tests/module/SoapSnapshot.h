/*
 * Flattens the invoke and remotable class registries into text lines, so a test can take two
 * snapshots and compare them. Each interface line is followed by its operations, indented two
 * spaces, and each operation by its parameters, indented four. Registered types come next, then
 * property names. Every entry line starts with its load and sequence numbers, so a change in
 * either shows up as a differing line.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/RemotableRegistry.h"

namespace kovra::test {

// Everything the SOAP registries hold, one line an entry with its load and its place, to compare two moments.
inline std::vector<std::string> SoapSnapshot() {
  std::vector<std::string> lines;
  // Formats XML info as sequence, external name, inline info and flags; operations and parameters
  // both use it.
  auto info = [](const vcl::TXmlInfo& xml) {
    return std::to_string(xml.Sequence) + " " + xml.ExternalName + " " + xml.InlineInfo + " " +
           std::to_string(xml.Flags);
  };
  for (const vcl::TRegisteredInterface& entry : vcl::InvRegistry().Interfaces()) {
    lines.push_back(std::to_string(entry.Load) + " " + std::to_string(entry.Sequence) + " " + entry.Name + " " +
                    entry.Namespace + " " + entry.DefaultSOAPAction + " " + entry.Encoding + " " + entry.Address +
                    (entry.Style == vcl::TInvokeStyle::Document ? " document" : " rpc"));
    for (const vcl::TRegisteredOperation& operation : entry.Operations) {
      // MethodInfo may be absent, and then the operation line holds only its name.
      lines.push_back("  " + operation.Declaration.Name +
                      (operation.MethodInfo ? " " + info(*operation.MethodInfo) : ""));
      for (const vcl::TRegisteredParameter& parameter : operation.ParameterInfo)
        lines.push_back("    " + parameter.Name + " " + info(parameter.Info));
    }
  }
  for (const vcl::TRegisteredType& type : vcl::RemClassRegistry().Types())
    lines.push_back(std::to_string(type.Load) + " " + std::to_string(type.Sequence) + " " + type.Declaration.Unit +
                    "." + type.Declaration.Name + " " + type.XmlName + " " + type.Namespace);
  for (const vcl::TRegisteredPropName& name : vcl::RemClassRegistry().PropNames())
    lines.push_back(std::to_string(name.Load) + " " + std::to_string(name.Sequence) + " " + name.Unit + "." +
                    name.ClassName + "." + name.Property + " " + name.ExternalName);
  return lines;
}

}  // namespace kovra::test
