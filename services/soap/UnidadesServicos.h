#pragma once

#include <string>
#include <vector>

#include "platform/soap/SoapLoad.h"
#include "services/soap/ConfiguracaoServicos.h"

// The units that carry the client contracts of the outside services. Each registers its port types and its data
// types with the SOAP registries when the module is loaded; no code of the module calls the services.
namespace kovra::services {

// The data types that a unit's service description declares, as counted there. The contracts carry only the
// types that tell how the rest is named and registered; the others follow the services' own descriptions.
struct TTiposDeclarados {
  int Classes = 0;
  int ArraysEEnumeracoes = 0;
  int NomesDeItens = 0;
};

using TRegistraUnidade = void (*)(const vcl::TSoapLoad& load, const TConfiguracaoServicos& configuracao);

struct TUnidadeServico {
  std::string Nome;
  std::vector<std::string> PortTypes;
  TRegistraUnidade Registra;
  TTiposDeclarados Declarados;  // all zero where the description's figures are not known
};

// The twelve units in the order in which the module's load registers them.
const std::vector<TUnidadeServico>& UnidadesServicos();
// Every port type of every unit, in that order.
std::vector<std::string> PortTypes();

void RegistraWSCargas(const vcl::TSoapLoad& load, const TConfiguracaoServicos& configuracao);
void RegistraWSNFe(const vcl::TSoapLoad& load, const TConfiguracaoServicos& configuracao);
void RegistraWSCTe(const vcl::TSoapLoad& load, const TConfiguracaoServicos& configuracao);
void RegistraWSMDFe(const vcl::TSoapLoad& load, const TConfiguracaoServicos& configuracao);
void RegistraWSIntegracaoRavex(const vcl::TSoapLoad& load, const TConfiguracaoServicos& configuracao);
void RegistraWS_PamCard(const vcl::TSoapLoad& load, const TConfiguracaoServicos& configuracao);
void RegistraWS_CEP(const vcl::TSoapLoad& load, const TConfiguracaoServicos& configuracao);
void RegistraWS_MDE(const vcl::TSoapLoad& load, const TConfiguracaoServicos& configuracao);
void RegistraInvoiceCareServices1(const vcl::TSoapLoad& load, const TConfiguracaoServicos& configuracao);
void RegistraWSIntegracaoSafeTrace(const vcl::TSoapLoad& load, const TConfiguracaoServicos& configuracao);
void RegistraU_RoterizacaoVisilogWS(const vcl::TSoapLoad& load, const TConfiguracaoServicos& configuracao);
void RegistraU_AverbacaoSeguroATM(const vcl::TSoapLoad& load, const TConfiguracaoServicos& configuracao);

}  // namespace kovra::services
