/*
 * Builds and registers the port types of the data-provider servers. InterfaceProvedor puts the
 * seven provider operations ahead of a unit's own ones. RegistraInterfaceProvedor then registers
 * the result with a namespace, a default SOAP action and an address, all derived from the port
 * type's name.
 */
#include "services/soap/ServidorProvedor.h"

#include <iterator>
#include <utility>

namespace kovra::services {
namespace {

vcl::TOperationDecl Provedor(const std::string& name) { return {name, {}, "", false}; }

}  // namespace

vcl::TInterfaceDecl InterfaceProvedor(const std::string& nome, const std::string& unidade,
                                      std::vector<vcl::TOperationDecl> proprias) {
  std::vector<vcl::TOperationDecl> operacoes{Provedor("AS_ApplyUpdates"),     Provedor("AS_GetRecords"),
                                             Provedor("AS_DataRequest"),      Provedor("AS_GetProviderNames"),
                                             Provedor("AS_GetParams"),        Provedor("AS_RowRequest"),
                                             Provedor("AS_Execute")};
  // The unit's own operations are moved in after the seven, so the first of them is the eighth
  // operation.
  operacoes.insert(operacoes.end(), std::make_move_iterator(proprias.begin()), std::make_move_iterator(proprias.end()));
  return {nome, unidade, std::move(operacoes)};
}

void RegistraInterfaceProvedor(const vcl::TSoapLoad& load, const vcl::TInterfaceDecl& declaracao,
                               const TConfiguracaoServicos& configuracao) {
  // For a port type named IX, the namespace is urn:U_VKT-IX and the default action is
  // urn:U_VKT-IX#%operationName%.
  const std::string nameSpace = "urn:U_VKT-" + declaracao.Name;
  vcl::TInvokableRegistry& invokable = vcl::InvRegistry();
  invokable.RegisterInterface(load, declaracao, nameSpace, "utf-8");
  invokable.RegisterDefaultSOAPAction(load, declaracao.Name, nameSpace + "#%operationName%");
  invokable.RegisterServiceAddress(load, declaracao.Name, configuracao.Endereco(declaracao.Name));
}

}  // namespace kovra::services
