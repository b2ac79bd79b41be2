#include "platform/soap/InvokeRegistry.h"
#include "services/soap/UnidadesServicos.h"

// SafeTrace's meat traceability: one operation that takes the traceability XML of a company.
namespace kovra::services {

void RegistraWSIntegracaoSafeTrace(const vcl::TSoapLoad& load, const TConfiguracaoServicos& configuracao) {
  vcl::TInvokableRegistry& invokable = vcl::InvRegistry();
  invokable.RegisterInterface(
      load,
      {"LeitorCarnesWS",
       "WSIntegracaoSafeTrace",
       {{"xml", {{"xml", "string"}, {"codigoEmpresa", "string"}, {"senha", "string"}}, "string"}}},
      configuracao.NamespaceSafeTrace, "UTF-8");
  invokable.RegisterInvokeOptions(load, "LeitorCarnesWS", vcl::TInvokeStyle::Document);
  invokable.RegisterServiceAddress(load, "LeitorCarnesWS", configuracao.Endereco("LeitorCarnesWS"));
}

}  // namespace kovra::services
