/*
 * Declares InvoiceCare's SOAP port type with its two operations and registers it, document style,
 * under the configured InvoiceCare namespace and address. It then registers both result types as
 * empty classes in that same namespace, so each return type named in the interface has a class
 * registered under the same name.
 */
#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/RemotableRegistry.h"
#include "services/soap/UnidadesServicos.h"

// InvoiceCare's invoice custody: the data of one invoice by its key, and the list of a month's invoices.
namespace kovra::services {

namespace {

vcl::TInterfaceDecl InvoiceCareServicesSoap() {
  return {"InvoiceCareServicesSoap",
          "InvoiceCareServices1",
          {{"ObterDadosNFe",
            {{"userName", "string"}, {"Password", "string"}, {"chaveNFe", "string"}},
            "ObterDadosNFeResult"},
           {"ObterListagemNFe",
            {{"userName", "string"}, {"Password", "string"}, {"tipoNfe", "Integer"}, {"PeriodoMesAno", "string"}},
            "ObterListagemNFeResult"}}};
}

// The results' content is left to the service's description.
vcl::TRemotableTypeDecl Resultado(const std::string& name) {
  // The class has no properties and TRemotable as its base, so the registry learns only its name,
  // its unit and its base.
  return {vcl::TRemotableKind::Class, name, "InvoiceCareServices1", "TRemotable", {}, "", {}};
}

}  // namespace

void RegistraInvoiceCareServices1(const vcl::TSoapLoad& load, const TConfiguracaoServicos& configuracao) {
  const std::string& nameSpace = configuracao.NamespaceInvoiceCare;
  vcl::TInvokableRegistry& invokable = vcl::InvRegistry();
  invokable.RegisterInterface(load, InvoiceCareServicesSoap(), nameSpace, "utf-8");
  // No separator is added between the namespace and the operation name, so a namespace ending in
  // '/' gives actions such as '.../ObterDadosNFe'.
  invokable.RegisterDefaultSOAPAction(load, "InvoiceCareServicesSoap", nameSpace + "%operationName%");
  invokable.RegisterInvokeOptions(load, "InvoiceCareServicesSoap", vcl::TInvokeStyle::Document);
  invokable.RegisterServiceAddress(load, "InvoiceCareServicesSoap", configuracao.Endereco("InvoiceCareServicesSoap"));
  vcl::TRemotableClassRegistry& remotable = vcl::RemClassRegistry();
  for (const char* name : {"ObterDadosNFeResult", "ObterListagemNFeResult"})
    remotable.RegisterXSClass(load, Resultado(name), nameSpace, name);
}

}  // namespace kovra::services
