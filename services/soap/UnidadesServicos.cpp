/*
 * Holds the fixed table of service units that RegistraServicos walks in order. Each unit carries
 * its port types, its registration function and the type counts of its description. PortTypes
 * flattens the port types of all units into one list.
 */
#include "services/soap/UnidadesServicos.h"

namespace kovra::services {

const std::vector<TUnidadeServico>& UnidadesServicos() {
  // Built once, on the first call. Entries written as {} keep zero counts, and reordering the
  // entries changes the registration order.
  static const std::vector<TUnidadeServico> unidades{
      {"WSCargas", {"ICargas"}, RegistraWSCargas, {468, 180, 117}},
      {"WSNFe", {"INFe"}, RegistraWSNFe, {174, 80, 32}},
      {"WSCTe", {"ICTe"}, RegistraWSCTe, {238, 111, 53}},
      {"WSMDFe", {"IMDFe"}, RegistraWSMDFe, {94, 49, 21}},
      {"WSIntegracaoRavex",
       {"SiviraFullWebServiceSoap", "SiviraFullWebServiceHttpGet", "SiviraFullWebServiceHttpPost"},
       RegistraWSIntegracaoRavex,
       {35, 16, 6}},
      {"WS_PamCard", {"WSTransacional"}, RegistraWS_PamCard, {}},
      {"WS_CEP", {"IVKTCep"}, RegistraWS_CEP, {}},
      {"WS_MDE", {"IVKT"}, RegistraWS_MDE, {}},
      {"InvoiceCareServices1", {"InvoiceCareServicesSoap"}, RegistraInvoiceCareServices1, {}},
      {"WSIntegracaoSafeTrace", {"LeitorCarnesWS"}, RegistraWSIntegracaoSafeTrace, {}},
      {"U_RoterizacaoVisilogWS", {"VisiLog_Rotas_PRO_WSSoap"}, RegistraU_RoterizacaoVisilogWS, {}},
      {"U_AverbacaoSeguroATM", {"ATMWebSvrPortType"}, RegistraU_AverbacaoSeguroATM, {}},
  };
  return unidades;
}

std::vector<std::string> PortTypes() {
  // Returns a new vector on each call; the twelve units give fourteen names, three of them from
  // WSIntegracaoRavex.
  std::vector<std::string> portTypes;
  for (const TUnidadeServico& unidade : UnidadesServicos())
    portTypes.insert(portTypes.end(), unidade.PortTypes.begin(), unidade.PortTypes.end());
  return portTypes;
}

}  // namespace kovra::services
