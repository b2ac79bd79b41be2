/*
 * Declares the port type of the transport-management system's loads service and registers it
 * through the shared TMS helper, with FormaAverbacaoCTE as its only enumeration. It then adds the
 * data types the helper does not derive: the two WCF arrays of scalars, the result envelopes of
 * the typed operations, and an array item name for one property. Most operations are name-only.
 * AdicionarCarga, BuscarCargasPendentesIntegracao and AverbarCarga carry parameters, and only
 * AdicionarCarga and AverbarCarga have a return type.
 */
#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/RemotableRegistry.h"
#include "services/soap/ContratoTMS.h"
#include "services/soap/UnidadesServicos.h"

// The transport-management system's loads, orders, bookings and toll vouchers. The contract carries every operation of
// the port type by name, in the interface's order, and the signatures and data types that tell how the rest of the
// service's description is registered.
namespace kovra::services {

namespace {

using tms::Operacao;

// The operations are listed by position, and RegistraPortType registers them in this order. An
// added operation therefore belongs at its place in the port type, and moving one changes the
// registered order.
vcl::TInterfaceDecl ICargas() {
  // AverbarCarga traced through RegistraPortType: the return element is AverbarCargaResult,
  // optional and nillable. The Integer and decimal parameters get no entry, numeroBooking and
  // numeroOrgemServico are nillable strings, and forma goes into the enumerations' namespace. The
  // result RetornoOfboolean2 goes, nillable, into the results' namespace.
  // BuscarCargasPendentesIntegracao declares four parameters but an empty return type.
  return {"ICargas",
          "WSCargas",
          {
              Operacao("GerarEncaixeRetira"),
              Operacao("AtualizarPLPeObejtoPostalCorreios"),
              Operacao("RecebimentoBooking"),
              Operacao("SolicitarPreCalculoCarga"),
              Operacao("InformarRotaCarga"),
              Operacao("IntegrarValePedagioCarga"),
              Operacao("InformarDadosTransporteCarga"),
              Operacao("InformarEmbarqueContainer"),
              Operacao("GerarCarregamento"),
              Operacao("AjustarDatasPedido"),
              Operacao("CallbackIntegracaoBooking"),
              Operacao("SalvarDocumentoTransporte"),
              Operacao("AdicionarCargaCompleta"),
              Operacao("EnviarCancelamentoCarga"),
              Operacao("EnviarCargaDocumentos"),
              Operacao("ConfirmarFrete"),
              Operacao("InformarSeparacaoMercadoria"),
              Operacao("SalvarNavioViagemDirecao"),
              Operacao("AlterarQuantidadeContainerBooking"),
              Operacao("BuscarCargasPorTransportador"),
              Operacao("BuscarCargasPorTransportadorV2"),
              Operacao("ConfirmarIntegracaoCargaTransportador"),
              Operacao("EncerrarCarga"),
              Operacao("BuscaTiposDeOperacao"),
              Operacao("BuscarModelosVeiculares"),
              Operacao("BuscarTiposDeCargaEmbarcador"),
              Operacao("ConsultarCargaAtivaPorNumero"),
              Operacao("AtualizarPedido"),
              {"AdicionarCarga", {{"cargaIntegracao", "CargaIntegracao2"}}, "RetornoOfProtocolosVQbIXuKl2"},
              Operacao("AdicionarAgrupamentoDeCargas"),
              Operacao("AgruparCargas"),
              Operacao("AtualizarCarga"),
              Operacao("AtualizarValorFrete"),
              Operacao("AtualizarStatusPreCarga"),
              Operacao("AtualizarRolagemCarga"),
              Operacao("BuscarCarga"),
              Operacao("BuscarCargasAgrupadasAguardandoIntegracao"),
              Operacao("ConfirmarIntegracaoCargasAgrupadas"),
              Operacao("BuscarSituacaoCarga"),
              Operacao("BuscarDocumentacao"),
              Operacao("BuscarDocumentacoesPendentesIntegracao"),
              {"BuscarCargasPendentesIntegracao",
               {{"inicio", "Integer"},
                {"limite", "Integer"},
                {"codigoIntegracaoTipoOperacao", "string"},
                {"codigoIntegracaoFilial", "string"}},
               "",
               false},
              Operacao("BuscarCargasRedespachoPendenteIntegracao"),
              Operacao("AdicionarPedido"),
              Operacao("TransferirPedidoEntreCargas"),
              Operacao("RemoverPedido"),
              Operacao("ConfirmarIntegracaoCarga"),
              Operacao("FecharCarga"),
              {"AverbarCarga",
               {{"protocoloIntegracaoCarga", "Integer"},
                {"codigoBooking", "Integer"},
                {"numeroBooking", "string"},
                {"codigoOrdemServico", "Integer"},
                {"numeroOrgemServico", "string"},
                {"forma", "FormaAverbacaoCTE"},
                {"novoValorMercadoria", "decimal"}},
               "RetornoOfboolean2"},
              Operacao("BloquearCancelamentoCarga"),
              Operacao("InformarSinitroAvariaCarga"),
              Operacao("BuscarCargasAguardandoConfirmacaoCancelamento"),
              Operacao("ConfirmarRecebimentoCancelamentoCarga"),
              Operacao("SolicitarCancelamentoDaCarga"),
              Operacao("SolicitarCancelamentoDosDocumentosDaCarga"),
              Operacao("SolicitarCancelamentoDoPedido"),
              Operacao("ConsultarDetalhesCancelamentoDaCarga"),
              Operacao("ConsultarDetalhesCancelamentoDocumentosDaCarga"),
              Operacao("ConsultarRateioFreteProdutos"),
              Operacao("BuscarCargaPorCodigosIntegracao"),
              Operacao("BuscarResumoCargaPorCodigosIntegracao"),
              Operacao("BuscarCarregamentoEmMontagemPendenteIntegracao"),
              Operacao("BuscarCarregamentosPendentesIntegracao"),
              Operacao("BuscarPreCarga"),
              Operacao("ConfirmarIntegracaoCarregamento"),
              Operacao("ConfirmarIntegracaoCarregamentoEmMontagem"),
              Operacao("VincularCargas"),
              Operacao("BloquearCargaFilaCarregamento"),
              Operacao("LiberarCargaFilaCarregamento"),
              Operacao("LiberarEmissaoSemNFe"),
              Operacao("SolicitarEnvioEmailDocumentosDaCarga"),
              Operacao("ConfirmarImpressaoCarga"),
              Operacao("ConfirmarIntegracaoCargaComCanhotosDigitalizados"),
              Operacao("AlterarNumeroCarga"),
              Operacao("RemoverOutrosNumerosCarga"),
              Operacao("ConsultarCargaPedido"),
              Operacao("InformarInicioViagemCarga"),
              Operacao("BuscarCargasCanceladasPorTransportador"),
              Operacao("ConfirmarIntegracaoCancelamentoTransportador"),
              Operacao("BuscarDiarioBordo"),
              Operacao("AlterarPedido"),
              Operacao("AtualizarModeloVeicularCarga"),
              Operacao("BuscarReciboValePedagio"),
              Operacao("BuscarListaReciboValePedagio"),
              Operacao("BuscarDocumentoCIOT"),
              Operacao("ConsultarAlteracoesPedidosFinalizadas"),
              Operacao("BuscarCargasComCanhotosDigitalizados"),
              Operacao("CriarFaixaTemperatura"),
              Operacao("AtualizarFaixaTemperatura"),
              Operacao("BuscarEDINotfisCargas"),
              Operacao("BuscarAgrupamentoCarga"),
              Operacao("ConfirmarConsultaAlteracoesPedidosFinalizadas"),
              Operacao("BuscarCargaPedidoDestinado"),
              Operacao("BuscarDetalhesValePedagio"),
              Operacao("ConfirmarIntegracaoCargaPedidoDestinado"),
              Operacao("DisponibilizarCargaPedidosDestinadoParaSeparacao"),
              Operacao("BuscarCargaPorTransportador"),
              Operacao("SalvarProduto"),
              Operacao("IniciarViagem"),
              Operacao("FinalizarViagem"),
              Operacao("AtualizarPrevisaoEntrega"),
          }};
}

}  // namespace

// Runs inside RegistraServicos, which catches whatever this throws. A throw partway through leaves
// in place the registrations already made, and the units after this one still run.
void RegistraWSCargas(const vcl::TSoapLoad& load, const TConfiguracaoServicos& configuracao) {
  // FormaAverbacaoCTE is the only enumeration type among the declared parameters (AverbarCarga's
  // forma). A new enumeration-typed parameter needs its type added to this set.
  tms::RegistraPortType(load, ICargas(), {"FormaAverbacaoCTE"}, configuracao);
  // Every registration names the load; deleting the load in LiberaServicos drops what
  // RegistraServicos registered.
  vcl::TRemotableClassRegistry& registry = vcl::RemClassRegistry();
  // ArrayOfint and ArrayOfstring keep XML names equal to their type names, with int and string
  // items. They go in WCF's arrays namespace rather than a data-contract one.
  registry.RegisterXSInfo(load, {vcl::TRemotableKind::Array, "ArrayOfint", "WSCargas", "", {}, "int", {}},
                          tms::kNamespaceArraysWCF, "ArrayOfint");
  registry.RegisterXSInfo(load, {vcl::TRemotableKind::Array, "ArrayOfstring", "WSCargas", "", {}, "string", {}},
                          tms::kNamespaceArraysWCF, "ArrayOfstring");
  // Registers RetornoOfProtocolosVQbIXuKl2, the class AdicionarCarga returns, together with
  // RetornoOfProtocolosVQbIXuKl, both under that XML name. The payload name and suffix follow the
  // service's generic naming and must match it exactly.
  tms::RegistraRetornoOf(load, "WSCargas", "RetornoOfProtocolosVQbIXuKl", "Protocolos");
  // Likewise registers RetornoOfboolean2, AverbarCarga's result, with a Boolean payload.
  tms::RegistraRetornoOf(load, "WSCargas", "RetornoOfboolean", "Boolean");
  // Gives the items of the ModelosVeiculares array of the class GrupoPessoa2 the element name
  // ModeloVeicular.
  registry.RegisterExternalPropName(load, "WSCargas", "GrupoPessoa2", "ModelosVeiculares",
                                    "[ArrayItemName=\"ModeloVeicular\"]");
}

}  // namespace kovra::services
