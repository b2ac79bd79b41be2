/*
 * Declares Visilog's routing port type, with three operations whose parameters and results are all
 * strings. It registers the port type document style under the configured Visilog namespace, with
 * a default SOAP action and the configured address.
 */
#include "platform/soap/InvokeRegistry.h"
#include "services/soap/UnidadesServicos.h"

// Visilog's routing: the routes of a batch, by status, route and date or period, and the removal of a batch's orders.
namespace kovra::services {

namespace {

vcl::TInterfaceDecl VisiLog_Rotas_PRO_WSSoap() {
  // getRotas and getRotasPer differ only in the date: getRotas takes one date, getRotasPer a start
  // and an end (dateI, dateF).
  return {
      "VisiLog_Rotas_PRO_WSSoap",
      "U_RoterizacaoVisilogWS",
      {{"getRotas",
        {{"SeacAut", "string"}, {"Lote", "string"}, {"status", "string"}, {"codRota", "string"}, {"date", "string"}},
        "string"},
       {"deletePedidosLote", {{"SeacAut", "string"}, {"Lote", "string"}, {"Justificativa", "string"}}, "string"},
       {"getRotasPer",
        {{"SeacAut", "string"},
         {"Lote", "string"},
         {"status", "string"},
         {"codRota", "string"},
         {"dateI", "string"},
         {"dateF", "string"}},
        "string"}}};
}

}  // namespace

void RegistraU_RoterizacaoVisilogWS(const vcl::TSoapLoad& load, const TConfiguracaoServicos& configuracao) {
  const std::string& nameSpace = configuracao.NamespaceVisilog;
  vcl::TInvokableRegistry& invokable = vcl::InvRegistry();
  invokable.RegisterInterface(load, VisiLog_Rotas_PRO_WSSoap(), nameSpace, "utf-8");
  // The namespace and the operation name are joined with no separator added, so with a namespace
  // ending in '/' the action for getRotas ends in '/getRotas'.
  invokable.RegisterDefaultSOAPAction(load, "VisiLog_Rotas_PRO_WSSoap", nameSpace + "%operationName%");
  invokable.RegisterInvokeOptions(load, "VisiLog_Rotas_PRO_WSSoap", vcl::TInvokeStyle::Document);
  invokable.RegisterServiceAddress(load, "VisiLog_Rotas_PRO_WSSoap", configuracao.Endereco("VisiLog_Rotas_PRO_WSSoap"));
}

}  // namespace kovra::services
