#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/RemotableRegistry.h"
#include "services/soap/ContratoTMS.h"
#include "services/soap/UnidadesServicos.h"

// The transport-management system's cargo manifests (MDF-e). The contract carries every operation of the
// port type by name, in the interface's order, and the signatures and data types that tell how the rest of the
// service's description is registered.
namespace kovra::services {

namespace {

using tms::Operacao;

vcl::TInterfaceDecl IMDFe() {
  return {"IMDFe",
          "WSMDFe",
          {
              Operacao("BuscarMDFes"),
              Operacao("BuscarMDFesPorCarga"),
              Operacao("BuscarMDFesPorPeriodo"),
              Operacao("BuscarMDFePorProtocolo"),
              Operacao("SolicitarEncerramentoMDFePorChaveCTe"),
              Operacao("EnviarArquivoXMLMDFe"),
              Operacao("ConsultaStatusMDFePorChaveCTe"),
              Operacao("SolicitarEmissaoMDFe"),
              Operacao("BuscarMDFesPorMDFeManual"),
              Operacao("EnviarMDFeAquaviario"),
              Operacao("AtualizarSituacaoMDFeAquaviario"),
          }};
}

}  // namespace

void RegistraWSMDFe(const vcl::TSoapLoad& load, const TConfiguracaoServicos& configuracao) {
  tms::RegistraPortType(load, IMDFe(), {}, configuracao);
}

}  // namespace kovra::services
