#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace kovra::services {

// What the contracts leave to the outside parties: the namespace URIs of their services and the addresses at which
// every port type is reached. They belong to the installation and are read from servicos.conf, beside the module's
// other installation settings, as name=value lines:
//
//   # namespaces, one per outside party
//   NAMESPACE TMS=http://tempuri.org/
//   NAMESPACE RAVEX=http://tempuri.org
//   NAMESPACE PAMCARD=http://tempuri.org/
//   NAMESPACE INVOICECARE=http://tempuri.org/
//   NAMESPACE SAFETRACE=http://tempuri.org/
//   NAMESPACE VISILOG=http://tempuri.org/
//   # addresses, one per port type
//   ADDRESS ICargas=https://tms.example.com.br/SGT.WebService/Cargas.svc
//
// The values above are the defaults: the placeholder namespace that the services' toolkits give a service whose
// author named none, to be replaced by the one in the party's own service description, and no address. The Ravex
// namespace is written without its final "/", since its SOAP actions add one. Names compare without regard to
// case; blank lines and lines starting with '#' or ';' are skipped.
struct TConfiguracaoServicos {
  std::string NamespaceTMS = "http://tempuri.org/";
  std::string NamespaceRavex = "http://tempuri.org";
  std::string NamespacePamCard = "http://tempuri.org/";
  std::string NamespaceInvoiceCare = "http://tempuri.org/";
  std::string NamespaceSafeTrace = "http://tempuri.org/";
  std::string NamespaceVisilog = "http://tempuri.org/";

  // The address of a port type, empty when the installation gives none.
  std::string Endereco(const std::string& portType) const;

  std::map<std::string, std::string> Enderecos;  // by port type as written in the contract
};

// servicos.conf in the folder of the module's installation settings file.
std::filesystem::path CaminhoConfiguracaoServicos();

// The defaults when the file does not exist. Raises vcl::Exception naming the file and the line when it cannot be
// read, holds a line that is not one of the settings above, names a port type that no contract has, or leaves a
// namespace empty.
TConfiguracaoServicos LeConfiguracaoServicos(const std::filesystem::path& file);

}  // namespace kovra::services
