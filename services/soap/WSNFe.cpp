/*
 * Builds the invoice port type's interface from the transport-management contract and registers it
 * with the caller's load, then registers one generic return type over Boolean. Control runs from
 * RegistraWSNFe into the contract helpers. The file keeps no state of its own.
 */
#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/RemotableRegistry.h"
#include "services/soap/ContratoTMS.h"
#include "services/soap/UnidadesServicos.h"

// The transport-management system's invoices (NF-e) and proof-of-delivery stubs. The contract carries every operation
// of the port type by name, in the interface's order, and the signatures and data types that tell how the rest of the
// service's description is registered.
namespace kovra::services {

namespace {

using tms::Operacao;

// Operations stay in the interface's order. Each one except IntegrarNotasFiscais is taken from the
// contract by name. IntegrarNotasFiscais spells out its two parameters and its RetornoOfboolean2
// result here.
vcl::TInterfaceDecl INFe() {
  return {"INFe",
          "WSNFe",
          {
              Operacao("BuscarNotasFiscaisVinculadas"),
              Operacao("EnviarStreamImagemCanhoto"),
              Operacao("EnviarImagemCanhotoLeituraOCR"),
              Operacao("EnviarImagemCanhoto"),
              Operacao("BuscarCargasAguardandoNotasFiscais"),
              Operacao("ConfirmarRecebimentoCargaAguardandoNotasFiscais"),
              Operacao("EnviarArquivoXMLNFe"),
              {"IntegrarNotasFiscais",
               {{"protocolo", "Protocolos4"}, {"TokensXMLNotasFiscais", "ArrayOfTokenNF"}},
               "RetornoOfboolean2"},
              Operacao("IntegrarNotasFiscaisComAverbacaoeValePedagio"),
              Operacao("IntegrarNotaFiscal"),
              Operacao("InformarCancelamentoNotaFiscal"),
              Operacao("IntegrarNotaFiscalPorPedido"),
              Operacao("SolicitarNotasFiscais"),
              Operacao("BuscarCanhotosAvulsos"),
              Operacao("BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario"),
              Operacao("ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario"),
              Operacao("ExcluirNotaFiscalPorChave"),
              Operacao("ExcluirNotaFiscal"),
              Operacao("RemoverNotaFiscal"),
              Operacao("InformarNotasFiscaisPorNumeroControle"),
              Operacao("InformarDadosContabeisNotaFiscal"),
              Operacao("IntegrarDadosNotasFiscais"),
              Operacao("EnviarStreamImagemOcorrencia"),
              Operacao("EnviarDigitalizacaoCanhoto"),
              Operacao("EnviarImagemOcorrencia"),
              Operacao("BuscarCanhotosNotasFiscaisDigitalizados"),
              Operacao("ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais"),
              Operacao("BuscarCanhoto"),
              Operacao("BuscarCanhotoPorChaveNFe"),
              Operacao("SolicitarCancelamentoDoPedido"),
              Operacao("EnvioNFeColeta"),
              Operacao("BuscarNotasPorNumeroCarga"),
              Operacao("EnviarXMLNotaFiscal"),
              Operacao("VincularNotaFiscal"),
          }};
}

}  // namespace

// Both registrations go against the same load and configuration. The port type is registered first
// and the return wrapper second.
void RegistraWSNFe(const vcl::TSoapLoad& load, const TConfiguracaoServicos& configuracao) {
  tms::RegistraPortType(load, INFe(), {}, configuracao);
  // Registers RetornoOfboolean under WSNFe with Boolean as its value type. It is a separate name
  // from the RetornoOfboolean2 that IntegrarNotasFiscais declares.
  tms::RegistraRetornoOf(load, "WSNFe", "RetornoOfboolean", "Boolean");
}

}  // namespace kovra::services
