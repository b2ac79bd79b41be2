/*
 * Declares the recipient-manifest interface on the data-provider base, its invoice record and the
 * array of those records, and registers them. RegistraWS_MDE registers the interface first, then
 * the array and the record, both under the XML namespace urn:U_VKT. Each declaration is a
 * function-local static built on first use, so repeated calls return the same object.
 */
#include "platform/soap/RemotableRegistry.h"
#include "services/soap/ServidorProvedor.h"
#include "services/soap/UnidadesServicos.h"

// The recipient-manifest server: a data-provider server that also lists the invoices addressed to the company and
// hands out their stored XML.
namespace kovra::services {

namespace {

// XmlArmazenado looks a stored document up by group and key and declares Byte as its result.
// ConsultaNotasDestinadas takes a group, a CNPJ, start and end dates as strings, an Integer limit
// and a customwhere text, and returns NFeStructArray.
vcl::TInterfaceDecl IVKT() {
  return InterfaceProvedor("IVKT", "WS_MDE",
                           {{"XmlArmazenado", {{"grupo", "string"}, {"chave", "string"}}, "Byte"},
                            {"ConsultaNotasDestinadas",
                             {{"grupo", "string"},
                              {"cnpj", "string"},
                              {"datainicial", "string"},
                              {"datafinal", "string"},
                              {"limit", "Integer"},
                              {"customwhere", "string"}},
                             "NFeStructArray"}});
}

// Fourteen properties. Dates arrive as strings, and nnf, codnf and eventos are the only Integer
// ones.
const vcl::TRemotableTypeDecl& NFeStruct() {
  static const vcl::TRemotableTypeDecl declaracao{vcl::TRemotableKind::Class,
                                                  "NFeStruct",
                                                  "WS_MDE",
                                                  "TRemotable",
                                                  {{"chave", "string"},
                                                   {"situacao", "string"},
                                                   {"serie", "string"},
                                                   {"dtautorizacao", "string"},
                                                   {"dtemissao", "string"},
                                                   {"dtcancelamento", "string"},
                                                   {"docdestinatario", "string"},
                                                   {"nomedestinatario", "string"},
                                                   {"cnpj", "string"},
                                                   {"nnf", "Integer"},
                                                   {"codnf", "Integer"},
                                                   {"xmldestinatario", "string"},
                                                   {"eventos", "Integer"},
                                                   {"email", "string"}},
                                                  "",
                                                  {}};
  return declaracao;
}

// An array kind with no base class or properties and NFeStruct as its item type. RegistraWS_MDE
// registers that item class right after this array.
const vcl::TRemotableTypeDecl& NFeStructArray() {
  static const vcl::TRemotableTypeDecl declaracao{
      vcl::TRemotableKind::Array, "NFeStructArray", "WS_MDE", "", {}, "NFeStruct", {}};
  return declaracao;
}

}  // namespace

void RegistraWS_MDE(const vcl::TSoapLoad& load, const TConfiguracaoServicos& configuracao) {
  RegistraInterfaceProvedor(load, IVKT(), configuracao);
  vcl::TRemotableClassRegistry& remotable = vcl::RemClassRegistry();
  remotable.RegisterXSInfo(load, NFeStructArray(), "urn:U_VKT", "NFeStructArray");
  remotable.RegisterXSClass(load, NFeStruct(), "urn:U_VKT", "NFeStruct");
}

}  // namespace kovra::services
