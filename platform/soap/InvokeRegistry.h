#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace vcl {

class TSoapLoad;

// XML options of an operation's return element or of a parameter, combined with |.
inline constexpr int IS_OPTN = 1;  // the element may be left out
inline constexpr int IS_NLBL = 4;  // the element may be nil
inline constexpr int IS_UNQL = 8;  // the element's name is not qualified by the namespace

// How the operations of a port type are put into a message.
enum class TInvokeStyle { Rpc, Document };

struct TParameterDecl {
  std::string Name;
  std::string Type;
};

// An operation as its interface declares it. A contract carried without its service description may know only
// the first parameters, or none: SignatureComplete says whether Parameters and ResultType are the whole of it.
struct TOperationDecl {
  std::string Name;
  std::vector<TParameterDecl> Parameters;
  std::string ResultType;  // empty when the operation returns nothing
  bool SignatureComplete = true;
};

// What an invokable interface declares of itself, handed to the registry when the interface is registered.
struct TInterfaceDecl {
  std::string Name;
  std::string Unit;
  std::vector<TOperationDecl> Operations;
};

// The XML information registered for an operation's return element or for one of its parameters.
struct TXmlInfo {
  std::string ExternalName;
  std::string InlineInfo;
  int Flags = 0;
  int Sequence = 0;
};

struct TRegisteredParameter {
  std::string Name;
  TXmlInfo Info;
};

struct TRegisteredOperation {
  TOperationDecl Declaration;
  std::optional<TXmlInfo> MethodInfo;
  std::vector<TRegisteredParameter> ParameterInfo;  // in the order of registration

  const TRegisteredParameter* FindParameterInfo(const std::string& name) const;
};

struct TRegisteredInterface {
  int Load = 0;
  std::string Module;
  std::string Name;
  std::string Unit;
  std::string Namespace;
  std::string Encoding;           // as registered; empty when none was given
  std::string DefaultSOAPAction;  // %operationName% stands for the operation; empty when none
  TInvokeStyle Style = TInvokeStyle::Rpc;
  std::string Address;                           // where the service is reached; empty when the installation gives none
  std::vector<TRegisteredOperation> Operations;  // in the interface's order
  int Sequence = 0;

  const TRegisteredOperation* FindOperation(const std::string& name) const;
};

// The port types registered in the process, in the order of their registration. Registering again what a load has
// registered changes nothing but the values given: every entry keeps its place. A registration about an interface or
// an operation that the load has not registered raises ESoapRegistryError.
class TInvokableRegistry {
 public:
  void RegisterInterface(const TSoapLoad& load, const TInterfaceDecl& decl, const std::string& nameSpace,
                         const std::string& encoding);
  void RegisterDefaultSOAPAction(const TSoapLoad& load, const std::string& interfaceName, const std::string& action);
  void RegisterInvokeOptions(const TSoapLoad& load, const std::string& interfaceName, TInvokeStyle style);
  void RegisterServiceAddress(const TSoapLoad& load, const std::string& interfaceName, const std::string& address);
  void RegisterMethodInfo(const TSoapLoad& load, const std::string& interfaceName, const std::string& operation,
                          const std::string& externalName, const std::string& inlineInfo, int flags);
  void RegisterParamInfo(const TSoapLoad& load, const std::string& interfaceName, const std::string& operation,
                         const std::string& parameter, const std::string& externalName, const std::string& inlineInfo,
                         int flags);

  const std::deque<TRegisteredInterface>& Interfaces() const { return interfaces_; }
  // The first registered under that name, or nullptr.
  const TRegisteredInterface* Find(const std::string& interfaceName) const;
  const TRegisteredInterface* Find(const TSoapLoad& load, const std::string& interfaceName) const;

  // Forgets everything registered under the load; its TSoapLoad does it when it ends.
  void Drop(int load);

 private:
  TRegisteredInterface& Registered(const TSoapLoad& load, const std::string& interfaceName);
  TRegisteredOperation& RegisteredOperation(const TSoapLoad& load, const std::string& interfaceName,
                                            const std::string& operation);

  std::deque<TRegisteredInterface> interfaces_;
};

TInvokableRegistry& InvRegistry();

}  // namespace vcl
