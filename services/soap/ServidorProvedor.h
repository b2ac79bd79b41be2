#pragma once

#include <string>
#include <vector>

#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/SoapLoad.h"
#include "services/soap/ConfiguracaoServicos.h"

// The company's own servers are data-provider servers: their port type answers the provider's seven operations
// before its own lookups, under the namespace "urn:U_VKT-" and the port type's name.
namespace kovra::services {

// The port type `nome` of the unit `unidade`: the provider's operations, then `proprias`.
vcl::TInterfaceDecl InterfaceProvedor(const std::string& nome, const std::string& unidade,
                                      std::vector<vcl::TOperationDecl> proprias);

// Registers the port type with its namespace, its default SOAP action and the address the configuration gives it.
void RegistraInterfaceProvedor(const vcl::TSoapLoad& load, const vcl::TInterfaceDecl& declaracao,
                               const TConfiguracaoServicos& configuracao);

}  // namespace kovra::services
