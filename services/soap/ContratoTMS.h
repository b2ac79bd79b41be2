#pragma once

#include <set>
#include <string>

#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/RemotableRegistry.h"
#include "platform/soap/SoapLoad.h"
#include "services/soap/ConfiguracaoServicos.h"

// What the four units of the transport-management system (WSCargas, WSNFe, WSCTe, WSMDFe) register alike. The
// service is a WCF one: its data types live in data-contract namespaces derived from its CLR namespaces.
namespace kovra::services::tms {

// The namespace URI that WCF gives the data contracts of a CLR namespace.
std::string NamespaceDataContract(const std::string& clrNamespace);

// The namespace of the operations' results, SGT.WebService.
std::string NamespaceResultados();
// The namespace of the enumerations, Dominio.Enumeradores.
std::string NamespaceEnumeradores();
// The WCF message namespace of stream parameters.
inline constexpr const char* kNamespaceMensagemWCF = "http://schemas.microsoft.com/Message";
// WCF's namespace of the arrays of scalars.
inline constexpr const char* kNamespaceArraysWCF = "http://schemas.microsoft.com/2003/10/Serialization/Arrays";

// An operation of which the contract carries only the name.
vcl::TOperationDecl Operacao(const std::string& name);

// Registers the port type in the TMS namespace with its SOAP action, as a document one, then the XML information
// of every operation in the interface's order: the return element under the operation's name followed by Result,
// optional and nillable; then its parameters by their type: strings and dates nillable, enumerations
// (enumeracoes) in the enumerations' namespace and streams in the WCF message namespace without flags, integers,
// Booleans and decimals without an entry; and last the result parameter, nillable, in the results' namespace. A
// class-typed parameter gets its entry from its type's data-contract namespace, which only the service's
// description gives; the contracts here carry none.
void RegistraPortType(const vcl::TSoapLoad& load, const vcl::TInterfaceDecl& decl,
                      const std::set<std::string>& enumeracoes, const TConfiguracaoServicos& configuracao);

// The result envelope RetornoOf followed by the payload's name and the service's generic-name suffix (xmlName), as
// the pair of classes xmlName2, holding the properties, and xmlName, both registered under xmlName in the results'
// namespace. Every property of a WCF data contract may be left out of the XML.
void RegistraRetornoOf(const vcl::TSoapLoad& load, const std::string& unit, const std::string& xmlName,
                       const std::string& payloadType);

}  // namespace kovra::services::tms
