/*
 * Declares the postal-code lookup interface on the data-provider base, the record both lookups
 * return, and the array of those records, then registers all three. RegistraWS_CEP sets the order:
 * the interface first, then the array and the record, both under the XML namespace
 * urn:ActionWebService. Each type declaration is a function-local static built on first use, so
 * every call hands back the same object.
 */
#include "platform/soap/RemotableRegistry.h"
#include "services/soap/ServidorProvedor.h"
#include "services/soap/UnidadesServicos.h"

// The postal-code (CEP) lookup server: a data-provider server with two lookups of its own.
namespace kovra::services {

namespace {

// Both lookups take pHashAut first and pInfo last and return a CepStructArray. ConsultaEndereco
// adds street, district, town name, state and an Integer limit.
vcl::TInterfaceDecl IVKTCep() {
  return InterfaceProvedor(
      "IVKTCep", "WS_CEP",
      {{"ConsultaCep", {{"pHashAut", "string"}, {"cep", "string"}, {"pInfo", "string"}}, "CepStructArray"},
       {"ConsultaEndereco",
        {{"pHashAut", "string"},
         {"endereco", "string"},
         {"bairro", "string"},
         {"nome_munic", "string"},
         {"uf", "string"},
         {"limit", "Integer"},
         {"pInfo", "string"}},
        "CepStructArray"}});
}

// A class kind with six string properties and no array item type. The static lives until the
// program ends, so the returned reference stays valid after registration.
const vcl::TRemotableTypeDecl& CepStruct() {
  static const vcl::TRemotableTypeDecl declaracao{vcl::TRemotableKind::Class,
                                                  "CepStruct",
                                                  "WS_CEP",
                                                  "TRemotable",
                                                  {{"cod_munic", "string"},
                                                   {"cep", "string"},
                                                   {"endereco", "string"},
                                                   {"uf", "string"},
                                                   {"nome_munic", "string"},
                                                   {"bairro", "string"}},
                                                  "",
                                                  {}};
  return declaracao;
}

// An array kind with CepStruct as its item type, which RegistraWS_CEP registers right after the
// array.
const vcl::TRemotableTypeDecl& CepStructArray() {
  static const vcl::TRemotableTypeDecl declaracao{
      vcl::TRemotableKind::Array, "CepStructArray", "WS_CEP", "", {}, "CepStruct", {}};
  return declaracao;
}

}  // namespace

void RegistraWS_CEP(const vcl::TSoapLoad& load, const TConfiguracaoServicos& configuracao) {
  RegistraInterfaceProvedor(load, IVKTCep(), configuracao);
  vcl::TRemotableClassRegistry& remotable = vcl::RemClassRegistry();
  remotable.RegisterXSInfo(load, CepStructArray(), "urn:ActionWebService", "CepStructArray");
  remotable.RegisterXSClass(load, CepStruct(), "urn:ActionWebService", "CepStruct");
}

}  // namespace kovra::services
