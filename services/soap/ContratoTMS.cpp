/*
 * Registers TMS SOAP port types and their result classes with the platform's SOAP registries.
 * RegistraPortType registers an interface under the configured TMS namespace, with a default SOAP
 * action built from that namespace and the interface name, document style and the configured
 * address. For each operation it declares the return name "<operation>Result", registers its
 * parameters by type through RegistraParametro, and puts the result in the data-contract results
 * namespace. RegistraRetornoOf registers a result class as two classes, a holder and an element
 * that derives from it.
 */
#include "services/soap/ContratoTMS.h"

#include "platform/soap/InvokeRegistry.h"

namespace kovra::services::tms {

namespace {

// Gives the inline option the registry reads; "x" becomes [Namespace="x"].
std::string InlineNamespace(const std::string& nameSpace) { return "[Namespace=\"" + nameSpace + "\"]"; }

void RegistraParametro(const vcl::TSoapLoad& load, const std::string& portType, const std::string& operation,
                       const vcl::TParameterDecl& parameter, const std::set<std::string>& enumeracoes) {
  vcl::TInvokableRegistry& registry = vcl::InvRegistry();
  // Strings and dates are registered as nillable without a namespace, enumeration types take the
  // enumerators namespace, and StreamBody takes the WCF message namespace; a parameter of any
  // other type gets no call here.
  if (parameter.Type == "string" || parameter.Type == "dateTime")
    registry.RegisterParamInfo(load, portType, operation, parameter.Name, "", "", vcl::IS_NLBL);
  else if (enumeracoes.contains(parameter.Type))
    registry.RegisterParamInfo(load, portType, operation, parameter.Name, "", InlineNamespace(NamespaceEnumeradores()),
                               0);
  else if (parameter.Type == "StreamBody")
    registry.RegisterParamInfo(load, portType, operation, parameter.Name, "", InlineNamespace(kNamespaceMensagemWCF),
                               0);
}

}  // namespace

std::string NamespaceDataContract(const std::string& clrNamespace) {
  return "http://schemas.datacontract.org/2004/07/" + clrNamespace;
}

std::string NamespaceResultados() { return NamespaceDataContract("SGT.WebService"); }

std::string NamespaceEnumeradores() { return NamespaceDataContract("Dominio.Enumeradores"); }

vcl::TOperationDecl Operacao(const std::string& name) { return {name, {}, "", false}; }

void RegistraPortType(const vcl::TSoapLoad& load, const vcl::TInterfaceDecl& decl,
                      const std::set<std::string>& enumeracoes, const TConfiguracaoServicos& configuracao) {
  vcl::TInvokableRegistry& registry = vcl::InvRegistry();
  registry.RegisterInterface(load, decl, configuracao.NamespaceTMS, "utf-8");
  registry.RegisterDefaultSOAPAction(load, decl.Name, configuracao.NamespaceTMS + decl.Name + "/%operationName%");
  registry.RegisterInvokeOptions(load, decl.Name, vcl::TInvokeStyle::Document);
  // Registers an empty address when servicos.conf gives none for this port type.
  registry.RegisterServiceAddress(load, decl.Name, configuracao.Endereco(decl.Name));
  for (const vcl::TOperationDecl& operation : decl.Operations) {
    // An operation named BuscarCargas returns BuscarCargasResult, and the same name is used for
    // the return and for the result's parameter entry.
    const std::string result = operation.Name + "Result";
    registry.RegisterMethodInfo(load, decl.Name, operation.Name, "", "[ReturnName=\"" + result + "\"]",
                                vcl::IS_OPTN | vcl::IS_NLBL);
    for (const vcl::TParameterDecl& parameter : operation.Parameters)
      RegistraParametro(load, decl.Name, operation.Name, parameter, enumeracoes);
    // Registered after the operation's own parameters, in the results namespace rather than the
    // TMS one.
    registry.RegisterParamInfo(load, decl.Name, operation.Name, result, "", InlineNamespace(NamespaceResultados()),
                               vcl::IS_NLBL);
  }
}

void RegistraRetornoOf(const vcl::TSoapLoad& load, const std::string& unit, const std::string& xmlName,
                       const std::string& payloadType) {
  // The holder takes the name xmlName + "2" and the five fields of every result, with payloadType
  // as the type of Objeto; xmlName "RetornoOfCarga" gives the holder "RetornoOfCarga2".
  const vcl::TRemotableTypeDecl holder{vcl::TRemotableKind::Class,
                                       xmlName + "2",
                                       unit,
                                       "TRemotable",
                                       {{"CodigoMensagem", "Integer", true},
                                        {"DataRetorno", "string", true},
                                        {"Mensagem", "string", true},
                                        {"Objeto", payloadType, true},
                                        {"Status", "Boolean", true}},
                                       "",
                                       {}};
  // The element has the plain name and derives from the holder, adding no members of its own.
  const vcl::TRemotableTypeDecl element{vcl::TRemotableKind::Class, xmlName, unit, xmlName + "2", {}, "", {}};
  // Both classes are registered under the results namespace with xmlName as their XML name.
  vcl::RemClassRegistry().RegisterXSClass(load, holder, NamespaceResultados(), xmlName);
  vcl::RemClassRegistry().RegisterXSClass(load, element, NamespaceResultados(), xmlName);
}

}  // namespace kovra::services::tms
