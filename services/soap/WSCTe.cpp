/*
 * Declares the CT-e port type of the transport-management system and registers it through the
 * shared TMS helper, naming TipoDocumentoRetorno as its only enumeration. It then registers that
 * enumeration in the enumerations' namespace, along with the two result envelopes returned by the
 * interface's typed operations. Only BuscarCTes and EnviarArquivoXMLCTe carry signatures; the
 * others are name-only operations.
 */
#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/RemotableRegistry.h"
#include "services/soap/ContratoTMS.h"
#include "services/soap/UnidadesServicos.h"

// The transport-management system's transport documents (CT-e), insurance registration and invoices of freight. The
// contract carries every operation of the port type by name, in the interface's order, and the signatures and data
// types that tell how the rest of the service's description is registered.
namespace kovra::services {

namespace {

using tms::Operacao;

vcl::TInterfaceDecl ICTe() {
  // BuscarCTes traced through RegistraPortType: its return element is BuscarCTesResult.
  // tipoDocumentoRetorno goes to the enumerations' namespace because its type is in the set passed
  // below. inicio and limite are integers and get no entry, and protocolo, of class type
  // Protocolos2, gets none here.
  return {"ICTe",
          "WSCTe",
          {
              Operacao("BuscarAverbacaoCTes"),
              {"BuscarCTes",
               {{"protocolo", "Protocolos2"},
                {"tipoDocumentoRetorno", "TipoDocumentoRetorno"},
                {"inicio", "Integer"},
                {"limite", "Integer"}},
               "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2"},
              Operacao("BuscarCTesTk"),
              Operacao("BuscarCTesPorCarga"),
              Operacao("BuscarCTesPorOcorrencia"),
              Operacao("BuscarCTesPorBoleto"),
              Operacao("BuscarCTesPorPeriodo"),
              Operacao("BuscarCTesPorPeriodoTk"),
              Operacao("BuscarCTesComplementaresAguardandoIntegracao"),
              Operacao("ConfirmarIntegracaoCTeComplementar"),
              Operacao("GerarCCe"),
              Operacao("EnviarCCe"),
              Operacao("ConfirmarRecebimentoCancelamentoCTeComplementar"),
              Operacao("BuscarCTePorProtocolo"),
              Operacao("InformarPrevisaoPagamentoCTe"),
              Operacao("ConfirmarPagamentoCTe"),
              Operacao("BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta"),
              Operacao("BuscarTitulosPorPeriodo"),
              Operacao("BuscarCTeCanceladoPorProtocolo"),
              Operacao("ConfirmarConsultaCTeCancelado"),
              Operacao("BuscarOutrosDocsPorPeriodo"),
              Operacao("BuscarFaturaCTes"),
              Operacao("QuitarTituloCTe"),
              Operacao("BuscarFaturasCTePorProtocolo"),
              Operacao("BuscarNotaFiscal"),
              Operacao("BuscarCTesFaturadosPendenteDeIntegracao"),
              Operacao("ConfirmarIntegracaoCTeFaturado"),
              Operacao("VerificarSituacaoCTe"),
              {"EnviarArquivoXMLCTe", {{"arquivo", "StreamBody"}}, "RetornoOfstring2"},
              Operacao("AnularCTe"),
              Operacao("IntegrarDadosCTesAnteriores"),
              Operacao("IntegrarCTesAnteriores"),
              Operacao("ReemitirCTesRejeitados"),
              Operacao("RetornarIntegracaoPagamento"),
              Operacao("BuscarCTePorChave"),
              Operacao("EnviarCTeAnterior"),
              Operacao("EnviarDadosAverbacao"),
              Operacao("BuscarDadosAverbacao"),
              Operacao("SalvarDadosDoMercante"),
              Operacao("IntegrarDadosCTeAnteriores"),
              Operacao("RealizarAnulacaoGerencial"),
              Operacao("EnviarCTe"),
          }};
}

}  // namespace

void RegistraWSCTe(const vcl::TSoapLoad& load, const TConfiguracaoServicos& configuracao) {
  // The set is matched against parameter types, so every enumeration-typed parameter's type must
  // be named in it to be placed in the enumerations' namespace.
  tms::RegistraPortType(load, ICTe(), {"TipoDocumentoRetorno"}, configuracao);
  // The enumeration's XML name equals its type name, and its four values are given in the order
  // listed.
  vcl::RemClassRegistry().RegisterXSInfo(load,
                                         {vcl::TRemotableKind::Enumeration,
                                          "TipoDocumentoRetorno",
                                          "WSCTe",
                                          "",
                                          {},
                                          "",
                                          {"Nenhum", "PDF", "XML", "Todos"}},
                                         tms::NamespaceEnumeradores(), "TipoDocumentoRetorno");
  // The paged payload is named as the service names generic types: PaginacaoOfCTe and the suffix of its namespaces.
  tms::RegistraRetornoOf(load, "WSCTe", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU", "PaginacaoOfCTepIzbOyUQ");
  // The names the interface returns, RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2 and
  // RetornoOfstring2, are the xmlName2 properties classes of the pair above and of this one.
  tms::RegistraRetornoOf(load, "WSCTe", "RetornoOfstring", "string");
}

}  // namespace kovra::services
