#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/RemotableRegistry.h"
#include "services/soap/UnidadesServicos.h"

// The recipient-manifest server: a data-provider server that also lists the invoices addressed to the company and
// hands out their stored XML.
namespace kovra::services {

namespace {

vcl::TOperationDecl Provedor(const std::string& name) { return {name, {}, "", false}; }

vcl::TInterfaceDecl IVKT() {
  return {"IVKT",
          "WS_MDE",
          {Provedor("AS_ApplyUpdates"),
           Provedor("AS_GetRecords"),
           Provedor("AS_DataRequest"),
           Provedor("AS_GetProviderNames"),
           Provedor("AS_GetParams"),
           Provedor("AS_RowRequest"),
           Provedor("AS_Execute"),
           {"XmlArmazenado", {{"grupo", "string"}, {"chave", "string"}}, "Byte"},
           {"ConsultaNotasDestinadas",
            {{"grupo", "string"},
             {"cnpj", "string"},
             {"datainicial", "string"},
             {"datafinal", "string"},
             {"limit", "Integer"},
             {"customwhere", "string"}},
            "NFeStructArray"}}};
}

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

const vcl::TRemotableTypeDecl& NFeStructArray() {
  static const vcl::TRemotableTypeDecl declaracao{
      vcl::TRemotableKind::Array, "NFeStructArray", "WS_MDE", "", {}, "NFeStruct", {}};
  return declaracao;
}

}  // namespace

void RegistraWS_MDE(const vcl::TSoapLoad& load, const TConfiguracaoServicos& configuracao) {
  vcl::TInvokableRegistry& invokable = vcl::InvRegistry();
  invokable.RegisterInterface(load, IVKT(), "urn:U_VKT-IVKT", "utf-8");
  invokable.RegisterDefaultSOAPAction(load, "IVKT", "urn:U_VKT-IVKT#%operationName%");
  invokable.RegisterServiceAddress(load, "IVKT", configuracao.Endereco("IVKT"));
  vcl::TRemotableClassRegistry& remotable = vcl::RemClassRegistry();
  remotable.RegisterXSInfo(load, NFeStructArray(), "urn:U_VKT", "NFeStructArray");
  remotable.RegisterXSClass(load, NFeStruct(), "urn:U_VKT", "NFeStruct");
}

}  // namespace kovra::services
