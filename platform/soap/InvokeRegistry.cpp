/*
 * Keeps one process-wide registry of SOAP interfaces, each tagged with the load that registered
 * it, along with their operations, method and parameter infos, actions, styles and addresses.
 * RegisterInterface must come first for a load and interface. The other Register calls look the
 * entry up by load id and name and throw ESoapRegistryError when it or the operation is absent.
 * Interfaces and info entries take a sequence number when first registered, and registering again
 * keeps it. Drop removes the interfaces of one load.
 */
#include "platform/soap/InvokeRegistry.h"

#include <algorithm>

#include "platform/soap/SoapErrors.h"
#include "platform/soap/SoapLoad.h"

namespace vcl {

namespace {

template <class Interfaces>
auto* EntryOf(Interfaces& interfaces, int load, const std::string& interfaceName) {
  auto found = std::find_if(interfaces.begin(), interfaces.end(), [&](const TRegisteredInterface& entry) {
    return entry.Load == load && entry.Name == interfaceName;
  });
  // Returns a pointer into the container; changing the registry afterwards can invalidate it.
  return found == interfaces.end() ? nullptr : &*found;
}

template <class Operations>
auto* OperationOf(Operations& operations, const std::string& name) {
  auto found = std::find_if(operations.begin(), operations.end(),
                            [&](const TRegisteredOperation& operation) { return operation.Declaration.Name == name; });
  return found == operations.end() ? nullptr : &*found;
}

// Keeps the place of an entry registered before; a new entry takes the next place in the process.
void Assign(TXmlInfo& info, const std::string& externalName, const std::string& inlineInfo, int flags) {
  info.ExternalName = externalName;
  info.InlineInfo = inlineInfo;
  info.Flags = flags;
  if (info.Sequence == 0) info.Sequence = NextRegistrationSequence();
}

}  // namespace

const TRegisteredParameter* TRegisteredOperation::FindParameterInfo(const std::string& name) const {
  for (const TRegisteredParameter& parameter : ParameterInfo)
    if (parameter.Name == name) return &parameter;
  return nullptr;
}

const TRegisteredOperation* TRegisteredInterface::FindOperation(const std::string& name) const {
  return OperationOf(Operations, name);
}

void TInvokableRegistry::RegisterInterface(const TSoapLoad& load, const TInterfaceDecl& decl,
                                           const std::string& nameSpace, const std::string& encoding) {
  // Registering the same interface again for a load keeps the first declaration and its sequence.
  if (Find(load, decl.Name)) return;
  TRegisteredInterface& entry = interfaces_.emplace_back();
  entry.Load = load.Id();
  entry.Module = load.Module();
  entry.Name = decl.Name;
  entry.Unit = decl.Unit;
  entry.Namespace = nameSpace;
  entry.Encoding = encoding;
  // Each declared operation starts with no method info and no parameter infos.
  for (const TOperationDecl& operation : decl.Operations) entry.Operations.push_back({operation, std::nullopt, {}});
  entry.Sequence = NextRegistrationSequence();
}

void TInvokableRegistry::RegisterDefaultSOAPAction(const TSoapLoad& load, const std::string& interfaceName,
                                                   const std::string& action) {
  Registered(load, interfaceName).DefaultSOAPAction = action;
}

void TInvokableRegistry::RegisterInvokeOptions(const TSoapLoad& load, const std::string& interfaceName,
                                               TInvokeStyle style) {
  Registered(load, interfaceName).Style = style;
}

void TInvokableRegistry::RegisterServiceAddress(const TSoapLoad& load, const std::string& interfaceName,
                                                const std::string& address) {
  Registered(load, interfaceName).Address = address;
}

void TInvokableRegistry::RegisterMethodInfo(const TSoapLoad& load, const std::string& interfaceName,
                                            const std::string& operation, const std::string& externalName,
                                            const std::string& inlineInfo, int flags) {
  TRegisteredOperation& entry = RegisteredOperation(load, interfaceName, operation);
  // An existing method info is reused, so Assign keeps its sequence.
  if (!entry.MethodInfo) entry.MethodInfo.emplace();
  Assign(*entry.MethodInfo, externalName, inlineInfo, flags);
}

void TInvokableRegistry::RegisterParamInfo(const TSoapLoad& load, const std::string& interfaceName,
                                           const std::string& operation, const std::string& parameter,
                                           const std::string& externalName, const std::string& inlineInfo, int flags) {
  TRegisteredOperation& entry = RegisteredOperation(load, interfaceName, operation);
  auto found = std::find_if(entry.ParameterInfo.begin(), entry.ParameterInfo.end(),
                            [&](const TRegisteredParameter& info) { return info.Name == parameter; });
  // Parameter infos are keyed by name: a second registration overwrites the first in place.
  TRegisteredParameter& info = found != entry.ParameterInfo.end() ? *found : entry.ParameterInfo.emplace_back();
  info.Name = parameter;
  Assign(info.Info, externalName, inlineInfo, flags);
}

// Looks across every load and returns the first match in registration order.
const TRegisteredInterface* TInvokableRegistry::Find(const std::string& interfaceName) const {
  for (const TRegisteredInterface& entry : interfaces_)
    if (entry.Name == interfaceName) return &entry;
  return nullptr;
}

const TRegisteredInterface* TInvokableRegistry::Find(const TSoapLoad& load, const std::string& interfaceName) const {
  return EntryOf(interfaces_, load.Id(), interfaceName);
}

void TInvokableRegistry::Drop(int load) {
  // Every interface of that load goes, along with its operations and infos.
  std::erase_if(interfaces_, [load](const TRegisteredInterface& entry) { return entry.Load == load; });
}

TRegisteredInterface& TInvokableRegistry::Registered(const TSoapLoad& load, const std::string& interfaceName) {
  TRegisteredInterface* entry = EntryOf(interfaces_, load.Id(), interfaceName);
  // Interfaces of other loads with the same name do not count.
  if (!entry) throw ESoapRegistryError("A interface " + interfaceName + " não foi registrada por " + load.Module());
  return *entry;
}

TRegisteredOperation& TInvokableRegistry::RegisteredOperation(const TSoapLoad& load, const std::string& interfaceName,
                                                              const std::string& operation) {
  TRegisteredInterface& entry = Registered(load, interfaceName);
  TRegisteredOperation* found = OperationOf(entry.Operations, operation);
  if (!found) throw ESoapRegistryError("A interface " + interfaceName + " não declara a operação " + operation);
  return *found;
}

TInvokableRegistry& InvRegistry() {
  // A function-local static, built on first use, so registrations may run during other static
  // initialisation.
  static TInvokableRegistry registry;
  return registry;
}

}  // namespace vcl
