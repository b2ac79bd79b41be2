/*
 * Declares Ravex's SOAP port type and two HTTP port types that carry the same eleven operation
 * names. All three are registered under the configured Ravex namespace, each with its own address,
 * followed by the result classes Retorno2 and Retorno and two array item names. Retorno2 is a
 * remotable class whose setters record, for its optional string properties, that a value was
 * given. Retorno names Retorno2 as its base and has no properties of its own.
 */
#include "services/soap/WSIntegracaoRavex.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/RemotableRegistry.h"
#include "services/soap/UnidadesServicos.h"

// Ravex's trip planning and tracking, offered as a SOAP port type and, for eleven of its operations, over HTTP GET
// and POST. Every SOAP operation starts with the caller's Login and Senha.
namespace kovra::services {

namespace ravex {

// The base class receives the one static declaration that Declaracao builds.
Retorno2::Retorno2() : vcl::TRemotable(Declaracao()) {}

void Retorno2::SetMensagem(std::string value) {
  mensagem_ = std::move(value);
  // Mensagem is optional in the declaration, so the setter records that it now has a value;
  // assigning the field without this call leaves it unmarked.
  SetSpecified("Mensagem");
}

void Retorno2::SetIdentificador(std::string value) {
  identificador_ = std::move(value);
  // Follows the same rule as SetMensagem, for Identificador.
  SetSpecified("Identificador");
}

// The property names here must match the strings that the setters pass to SetSpecified.
const vcl::TRemotableTypeDecl& Retorno2::Declaracao() {
  // The service leaves out a string it has no value for; the integer is always there.
  static const vcl::TRemotableTypeDecl declaracao{
      vcl::TRemotableKind::Class,
      "Retorno2",
      "WSIntegracaoRavex",
      "TRemotable",
      {{"Id", "Integer", false}, {"Mensagem", "string", true}, {"Identificador", "string", true}},
      "",
      {}};
  return declaracao;
}

const vcl::TRemotableTypeDecl& Retorno::Declaracao() {
  // Built once; Retorno names Retorno2 as its base and adds no properties of its own.
  static const vcl::TRemotableTypeDecl declaracao{
      vcl::TRemotableKind::Class, "Retorno", "WSIntegracaoRavex", "Retorno2", {}, "", {}};
  return declaracao;
}

}  // namespace ravex

namespace {

// An operation of which the contract carries the first parameters only.
vcl::TOperationDecl ComLogin(const std::string& name) {
  return {name, {{"Login", "string"}, {"Senha", "string"}}, "", false};
}

vcl::TInterfaceDecl SiviraFullWebServiceSoap() {
  // ImportarViagem and RetornarNFsEntregues are the only operations with full signatures; they
  // return Retorno2 and ArrayOfNotaEntregue2.
  return {"SiviraFullWebServiceSoap",
          "WSIntegracaoRavex",
          {
              ComLogin("sgrImportarProgramacao"),
              ComLogin("sgrAdicionarProgramacao"),
              ComLogin("sgrCancelaProgramacao"),
              ComLogin("sgrEditarProgramacao"),
              ComLogin("sgrRetornaReservasCliente"),
              ComLogin("Autenticar"),
              {"ImportarViagem", {{"Login", "string"}, {"Senha", "string"}, {"Viagem", "Viagem"}}, "Retorno2"},
              ComLogin("ImportarVendedor"),
              ComLogin("ImportarGerente"),
              ComLogin("ImportarSupervisor"),
              ComLogin("ImportarPromotor"),
              ComLogin("ImportarMotorista"),
              ComLogin("GravarLog"),
              ComLogin("ImportarCliente"),
              ComLogin("ImportarTransportadora"),
              ComLogin("ImportarProduto"),
              ComLogin("RetornarViagemDevolucao"),
              ComLogin("CancelarViagem"),
              ComLogin("ConsultaIndicadores"),
              ComLogin("ImportarRoteiroViagem"),
              ComLogin("RetornarAnomalias"),
              {"RetornarNFsEntregues",
               {{"Login", "string"},
                {"Senha", "string"},
                {"CNPJEmissor", "string"},
                {"viagemFechadas", "Boolean"},
                {"periodoHoras", "Integer"}},
               "ArrayOfNotaEntregue2"},
              ComLogin("RetornarStatusVeiculo"),
              ComLogin("ConsultarPlacaDisponivel"),
              ComLogin("ImportarViagemFaturada"),
              ComLogin("ImportarViagemPlanejada"),
              ComLogin("CancelarViagemPlanejada"),
          }};
}

// The operations offered over HTTP, every parameter a string.
const std::vector<std::string>& OperacoesHttp() {
  // Each name is also an operation of the SOAP port type, and both HTTP port types get this same
  // list in this order.
  static const std::vector<std::string> operacoes{
      "sgrCancelaProgramacao",
      "sgrRetornaReservasCliente",
      "Autenticar",
      "GravarLog",
      "RetornarViagemDevolucao",
      "CancelarViagem",
      "RetornarAnomalias",
      "RetornarNFsEntregues",
      "RetornarStatusVeiculo",
      "ConsultarPlacaDisponivel",
      "CancelarViagemPlanejada",
  };
  return operacoes;
}

vcl::TInterfaceDecl PortTypeHttp(const std::string& name) {
  vcl::TInterfaceDecl decl{name, "WSIntegracaoRavex", {}};
  // The HTTP operations declare no parameters and no return type.
  for (const std::string& operation : OperacoesHttp()) decl.Operations.push_back({operation, {}, "", false});
  return decl;
}

}  // namespace

void RegistraWSIntegracaoRavex(const vcl::TSoapLoad& load, const TConfiguracaoServicos& configuracao) {
  vcl::TInvokableRegistry& invokable = vcl::InvRegistry();
  const std::string& nameSpace = configuracao.NamespaceRavex;
  invokable.RegisterInterface(load, SiviraFullWebServiceSoap(), nameSpace, "utf-8");
  // Here a '/' is put between the namespace and the operation name, so a namespace without a
  // trailing '/' still gives '<namespace>/Autenticar'.
  invokable.RegisterDefaultSOAPAction(load, "SiviraFullWebServiceSoap", nameSpace + "/%operationName%");
  invokable.RegisterInvokeOptions(load, "SiviraFullWebServiceSoap", vcl::TInvokeStyle::Document);
  invokable.RegisterServiceAddress(load, "SiviraFullWebServiceSoap", configuracao.Endereco("SiviraFullWebServiceSoap"));
  // The HTTP port types get only an interface and an address, in the SOAP port type's namespace,
  // with no SOAP action and no invoke style.
  for (const std::string name : {"SiviraFullWebServiceHttpGet", "SiviraFullWebServiceHttpPost"}) {
    invokable.RegisterInterface(load, PortTypeHttp(name), nameSpace, "utf-8");
    invokable.RegisterServiceAddress(load, name, configuracao.Endereco(name));
  }

  vcl::TRemotableClassRegistry& remotable = vcl::RemClassRegistry();
  // Both classes are registered under the XML name Retorno in the same namespace, Retorno2 first.
  remotable.RegisterXSClass(load, ravex::Retorno2::Declaracao(), nameSpace, "Retorno");
  remotable.RegisterXSClass(load, ravex::Retorno::Declaracao(), nameSpace, "Retorno");
  // The items of the destinatarios array of programacao take the element name
  // DestinatarioProgramacao, and those of Table in sgrRetornaReservasCliente take the name Table1.
  remotable.RegisterExternalPropName(load, "WSIntegracaoRavex", "programacao", "destinatarios",
                                     "[ArrayItemName=\"DestinatarioProgramacao\"]");
  remotable.RegisterExternalPropName(load, "WSIntegracaoRavex", "sgrRetornaReservasCliente", "Table",
                                     "[ArrayItemName=\"Table1\"]");
}

}  // namespace kovra::services
