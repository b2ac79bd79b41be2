/*
 * Loads the module through host::TModuleLibrary and reads back what its loading put into the SOAP
 * invoke and remotable-class registries: port types with their namespace, SOAP action, style,
 * encoding and operations, the method and parameter infos of each operation, the data types and
 * the array item names. Each test gets a fresh fixture, writes servicos.conf if it needs one, and
 * then calls Load. module_ is declared last, so the module is unloaded before the database, the
 * settings file and the folder are destroyed. Later tests check that a second load adds nothing
 * and that unloading empties the registries. They also check that servicos.conf changes namespaces
 * and addresses, or, when malformed, leaves the defaults in place and makes DBSync throw.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "host/ModuleLibrary.h"
#include "platform/core/Exceptions.h"
#include "platform/soap/InlineInfo.h"
#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/RemotableRegistry.h"
#include "tests/module/ModuleTestSupport.h"
#include "tests/module/SoapSnapshot.h"

// The service contracts as the module registers them when it is loaded with dlopen, read back from the SOAP
// registries that host and module share.
namespace kovra::test {
namespace {

// Namespace expected on the result parameter of each TMS operation and on the result envelope
// classes.
const std::string kResultados = "http://schemas.datacontract.org/2004/07/SGT.WebService";
// Namespace expected on enumeration types and on parameters of enumeration type, such as forma of
// AverbarCarga.
const std::string kEnumeradores = "http://schemas.datacontract.org/2004/07/Dominio.Enumeradores";

// Keeps the registry's order, so front(), back() and at() in the first test check positions, not
// only presence.
std::vector<std::string> OperationNames(const vcl::TRegisteredInterface& entry) {
  std::vector<std::string> names;
  for (const vcl::TRegisteredOperation& operation : entry.Operations) names.push_back(operation.Declaration.Name);
  return names;
}

// Throws rather than dereferencing null, so a port type the module did not register ends the test
// with its name in the message.
const vcl::TRegisteredInterface& PortType(const std::string& name) {
  const vcl::TRegisteredInterface* entry = vcl::InvRegistry().Find(name);
  if (!entry) throw std::runtime_error("port type " + name + " not registered");
  return *entry;
}

// Same lookup for data types, keyed by unit as well as name because one class name, such as
// RetornoOfboolean2, appears in several units.
const vcl::TRegisteredType& Type(const std::string& unit, const std::string& name) {
  const vcl::TRegisteredType* type = vcl::RemClassRegistry().Find(unit, name);
  if (!type) throw std::runtime_error("type " + unit + "." + name + " not registered");
  return *type;
}

// Nothing is loaded in the constructor, because a test that needs servicos.conf must write it
// before Load: the namespaces and addresses are fixed while the module registers.
class ServiceCatalogueTest : public ::testing::Test {
 protected:
  // The installation's settings live in a folder of the test's own, with no servicos.conf unless a test writes one.
  ServiceCatalogueTest() : settings_(folder_.Path() / "modulo.conf", "") {}

  // Overwrites servicos.conf in the test's folder. The temporary ofstream is flushed and closed at
  // the end of the statement.
  void WriteServicesFile(const std::string& text) { std::ofstream(folder_.Path() / "servicos.conf") << text; }
  // emplace destroys a library the optional already holds before it constructs the new one.
  void Load() { module_.emplace(KOVRA_MODULE_PATH); }
  // Looks up the exported DBSync entry point and calls it with the fixture database's handle and
  // null for the other two arguments. Its failures reach the caller as a thrown vcl::Exception.
  void DBSync() { module_->Resolve<host::TDBSync>("DBSync")(nullptr, database_.Handle(), nullptr); }

  TTemporaryFolder folder_;
  TInstallationFile settings_;
  TTestDatabase database_;
  std::optional<host::TModuleLibrary> module_;
};

// Each case gives one port type's unit, namespace, default SOAP action, style, encoding and
// operation count, plus three sampled names: the first operation, the one at index at, and the
// last. For example, ICargas has 101 operations and index 48 is AverbarCarga. WSTransacional has a
// single operation, so execute fills all three names and at is 0.
TEST_F(ServiceCatalogueTest, EveryPortTypeIsRegisteredWithItsNamespaceActionStyleEncodingAndOperations) {
  using vcl::TInvokeStyle;
  struct TCase {
    std::string portType, unit, nameSpace, action;
    TInvokeStyle style;
    std::string encoding;
    std::size_t operations;
    std::size_t at;
    std::string first, atName, last;
  };
  const TCase cases[] = {
      {"ICargas", "WSCargas", "http://tempuri.org/", "http://tempuri.org/ICargas/%operationName%",
       TInvokeStyle::Document, "utf-8", 101, 48, "GerarEncaixeRetira", "AverbarCarga", "AtualizarPrevisaoEntrega"},
      {"INFe", "WSNFe", "http://tempuri.org/", "http://tempuri.org/INFe/%operationName%", TInvokeStyle::Document,
       "utf-8", 34, 7, "BuscarNotasFiscaisVinculadas", "IntegrarNotasFiscais", "VincularNotaFiscal"},
      {"ICTe", "WSCTe", "http://tempuri.org/", "http://tempuri.org/ICTe/%operationName%", TInvokeStyle::Document,
       "utf-8", 42, 28, "BuscarAverbacaoCTes", "EnviarArquivoXMLCTe", "EnviarCTe"},
      {"IMDFe", "WSMDFe", "http://tempuri.org/", "http://tempuri.org/IMDFe/%operationName%", TInvokeStyle::Document,
       "utf-8", 11, 5, "BuscarMDFes", "EnviarArquivoXMLMDFe", "AtualizarSituacaoMDFeAquaviario"},
      {"SiviraFullWebServiceSoap", "WSIntegracaoRavex", "http://tempuri.org", "http://tempuri.org/%operationName%",
       TInvokeStyle::Document, "utf-8", 27, 12, "sgrImportarProgramacao", "GravarLog", "CancelarViagemPlanejada"},
      {"SiviraFullWebServiceHttpGet", "WSIntegracaoRavex", "http://tempuri.org", "", TInvokeStyle::Rpc, "utf-8", 11, 3,
       "sgrCancelaProgramacao", "GravarLog", "CancelarViagemPlanejada"},
      {"SiviraFullWebServiceHttpPost", "WSIntegracaoRavex", "http://tempuri.org", "", TInvokeStyle::Rpc, "utf-8", 11, 7,
       "sgrCancelaProgramacao", "RetornarNFsEntregues", "CancelarViagemPlanejada"},
      {"WSTransacional", "WS_PamCard", "http://tempuri.org/", "", TInvokeStyle::Document, "", 1, 0, "execute",
       "execute", "execute"},
      {"IVKTCep", "WS_CEP", "urn:U_VKT-IVKTCep", "urn:U_VKT-IVKTCep#%operationName%", TInvokeStyle::Rpc, "utf-8", 9, 7,
       "AS_ApplyUpdates", "ConsultaCep", "ConsultaEndereco"},
      {"IVKT", "WS_MDE", "urn:U_VKT-IVKT", "urn:U_VKT-IVKT#%operationName%", TInvokeStyle::Rpc, "utf-8", 9, 7,
       "AS_ApplyUpdates", "XmlArmazenado", "ConsultaNotasDestinadas"},
      {"InvoiceCareServicesSoap", "InvoiceCareServices1", "http://tempuri.org/", "http://tempuri.org/%operationName%",
       TInvokeStyle::Document, "utf-8", 2, 0, "ObterDadosNFe", "ObterDadosNFe", "ObterListagemNFe"},
      {"LeitorCarnesWS", "WSIntegracaoSafeTrace", "http://tempuri.org/", "", TInvokeStyle::Document, "UTF-8", 1, 0,
       "xml", "xml", "xml"},
      {"VisiLog_Rotas_PRO_WSSoap", "U_RoterizacaoVisilogWS", "http://tempuri.org/",
       "http://tempuri.org/%operationName%", TInvokeStyle::Document, "utf-8", 3, 1, "getRotas", "deletePedidosLote",
       "getRotasPer"},
      {"ATMWebSvrPortType", "U_AverbacaoSeguroATM", "urn:ATMWebSvr", "urn:ATMWebSvr#%operationName%", TInvokeStyle::Rpc,
       "ISO-8859-1", 7, 5, "averbaCTe", "AddBackMail", "averbaATM"},
  };
  Load();
  std::vector<std::string> registered;
  // The registry's port types must equal the case list exactly and in the same order, so a port
  // type that is added, dropped or reordered fails here before the per-case checks run.
  for (const vcl::TRegisteredInterface& entry : vcl::InvRegistry().Interfaces()) registered.push_back(entry.Name);
  std::vector<std::string> expected;
  for (const TCase& c : cases) expected.push_back(c.portType);
  EXPECT_EQ(registered, expected);

  for (const TCase& c : cases) {
    SCOPED_TRACE(c.portType);
    const vcl::TRegisteredInterface& entry = PortType(c.portType);
    EXPECT_EQ(entry.Unit, c.unit);
    EXPECT_EQ(entry.Namespace, c.nameSpace);
    EXPECT_EQ(entry.DefaultSOAPAction, c.action);
    EXPECT_EQ(entry.Style, c.style);
    EXPECT_EQ(entry.Encoding, c.encoding);
    // With no servicos.conf, no port type has an address.
    EXPECT_EQ(entry.Address, "");
    const std::vector<std::string> names = OperationNames(entry);
    // ASSERT leaves the whole test on a wrong count, before front(), at() and back() could read
    // past the list.
    ASSERT_EQ(names.size(), c.operations);
    EXPECT_EQ(names.front(), c.first);
    EXPECT_EQ(names.at(c.at), c.atName);
    EXPECT_EQ(names.back(), c.last);
  }
}

// Registration order is checked through Sequence. The port type's number comes first, then each
// operation's method info, then that operation's parameter infos, and each number is strictly
// above the one before. previous carries over from one operation to the next, so an operation
// registered out of turn also fails.
TEST_F(ServiceCatalogueTest, EveryTmsOperationReturnsItsResultElementAndThenRegistersItsParameters) {
  Load();
  for (const char* portType : {"ICargas", "INFe", "ICTe", "IMDFe"}) {
    int previous = PortType(portType).Sequence;
    for (const vcl::TRegisteredOperation& operation : PortType(portType).Operations) {
      SCOPED_TRACE(operation.Declaration.Name);
      // For AverbarCarga this is AverbarCargaResult, expected both as the return name and as the
      // name of the last registered parameter.
      const std::string result = operation.Declaration.Name + "Result";
      ASSERT_TRUE(operation.MethodInfo);
      // The flags are compared with the named constants and with the literal 5, so the registered
      // value must equal both.
      EXPECT_EQ(operation.MethodInfo->Flags, vcl::IS_OPTN | vcl::IS_NLBL);
      EXPECT_EQ(operation.MethodInfo->Flags, 5);
      EXPECT_EQ(vcl::InlineValue(operation.MethodInfo->InlineInfo, "ReturnName"), result);
      EXPECT_GT(operation.MethodInfo->Sequence, previous);
      previous = operation.MethodInfo->Sequence;
      for (const vcl::TRegisteredParameter& parameter : operation.ParameterInfo) {
        EXPECT_GT(parameter.Info.Sequence, previous);
        previous = parameter.Info.Sequence;
      }
      // The result parameter must come after the declared ones. ASSERT stops the test if an
      // operation registered no parameter info.
      ASSERT_FALSE(operation.ParameterInfo.empty());
      const vcl::TRegisteredParameter& last = operation.ParameterInfo.back();
      EXPECT_EQ(last.Name, result);
      EXPECT_EQ(last.Info.Flags, 4);
      EXPECT_EQ(vcl::InlineValue(last.Info.InlineInfo, "Namespace"), kResultados);
    }
  }
}

// Each case names one declared parameter and says whether it also has parameter info. Integer and
// decimal parameters are declared but get none, for example protocoloIntegracaoCarga of
// AverbarCarga. String parameters get flags 4 and no namespace. Enumeration and StreamBody
// parameters get flags 0 and the namespace of their type.
TEST_F(ServiceCatalogueTest, TmsParametersAreRegisteredByTheirType) {
  struct TCase {
    std::string portType, operation, parameter, type;
    bool registered;
    int flags;
    std::optional<std::string> nameSpace;
  };
  const TCase cases[] = {
      {"ICargas", "AverbarCarga", "numeroBooking", "string", true, 4, std::nullopt},
      {"ICargas", "AverbarCarga", "forma", "FormaAverbacaoCTE", true, 0, kEnumeradores},
      {"ICargas", "AverbarCarga", "protocoloIntegracaoCarga", "Integer", false, 0, std::nullopt},
      {"ICargas", "AverbarCarga", "novoValorMercadoria", "decimal", false, 0, std::nullopt},
      {"ICargas", "BuscarCargasPendentesIntegracao", "codigoIntegracaoFilial", "string", true, 4, std::nullopt},
      {"ICargas", "BuscarCargasPendentesIntegracao", "inicio", "Integer", false, 0, std::nullopt},
      {"ICTe", "BuscarCTes", "tipoDocumentoRetorno", "TipoDocumentoRetorno", true, 0, kEnumeradores},
      {"ICTe", "BuscarCTes", "limite", "Integer", false, 0, std::nullopt},
      {"ICTe", "EnviarArquivoXMLCTe", "arquivo", "StreamBody", true, 0, "http://schemas.microsoft.com/Message"},
  };
  Load();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.operation + "." + c.parameter);
    const vcl::TRegisteredOperation& operation = *PortType(c.portType).FindOperation(c.operation);
    bool declared = false;
    for (const vcl::TParameterDecl& parameter : operation.Declaration.Parameters)
      declared = declared || (parameter.Name == c.parameter && parameter.Type == c.type);
    EXPECT_TRUE(declared);
    const vcl::TRegisteredParameter* info = operation.FindParameterInfo(c.parameter);
    // Comparing presence with registered checks both directions. A case with no parameter info
    // skips the flag and namespace checks.
    ASSERT_EQ(info != nullptr, c.registered);
    if (!info) continue;
    EXPECT_EQ(info->Info.Flags, c.flags);
    // nullopt expects no Namespace value in the inline info at all.
    EXPECT_EQ(vcl::InlineValue(info->Info.InlineInfo, "Namespace"), c.nameSpace);
  }
}

// WSTransacional's execute has method and parameter infos of its own: flags 9 on the method and 8
// on both parameters, the return name return, and fields as the item name of the returned array.
TEST_F(ServiceCatalogueTest, PamCardsTransactionIsUnqualifiedWithItsFieldsAndTheOthersKeepThePlatformDefaults) {
  Load();
  const vcl::TRegisteredOperation& execute = *PortType("WSTransacional").FindOperation("execute");
  ASSERT_TRUE(execute.MethodInfo);
  EXPECT_EQ(execute.MethodInfo->Flags, 9);
  EXPECT_EQ(vcl::InlineValue(execute.MethodInfo->InlineInfo, "ReturnName"), "return");
  ASSERT_EQ(execute.ParameterInfo.size(), 2u);
  EXPECT_EQ(execute.ParameterInfo[0].Name, "arg0");
  EXPECT_EQ(execute.ParameterInfo[0].Info.Flags, 8);
  EXPECT_EQ(execute.ParameterInfo[1].Name, "return");
  EXPECT_EQ(execute.ParameterInfo[1].Info.Flags, 8);
  EXPECT_EQ(vcl::InlineValue(execute.ParameterInfo[1].Info.InlineInfo, "ArrayItemName"), "fields");

  // Each of these port types must register its operations with no method info and no parameter
  // info, which leaves the platform defaults in place.
  for (const char* portType : {"SiviraFullWebServiceSoap", "IVKTCep", "IVKT", "InvoiceCareServicesSoap",
                               "LeitorCarnesWS", "VisiLog_Rotas_PRO_WSSoap", "ATMWebSvrPortType"})
    for (const vcl::TRegisteredOperation& operation : PortType(portType).Operations) {
      EXPECT_FALSE(operation.MethodInfo) << portType << "." << operation.Declaration.Name;
      EXPECT_TRUE(operation.ParameterInfo.empty()) << portType << "." << operation.Declaration.Name;
    }
}

// A class registered as a pair keeps its properties on the name ending in 2, which derives from
// TRemotable, and the plain name derives from that one. Both map to the XML name without the
// digit: RetornoOfboolean2 and RetornoOfboolean both become RetornoOfboolean. An array names its
// element type instead of a parent.
TEST_F(ServiceCatalogueTest, DataTypesFollowTheNamingRules) {
  using vcl::TRemotableKind;
  struct TCase {
    std::string unit, name;
    TRemotableKind kind;
    std::string xmlName, nameSpace, parentOrElement;
  };
  // Namespace of the ArrayOfint and ArrayOfstring types, whose items are the primitive types int
  // and string.
  const std::string arrays = "http://schemas.microsoft.com/2003/10/Serialization/Arrays";
  const TCase cases[] = {
      {"WSCargas", "ArrayOfint", TRemotableKind::Array, "ArrayOfint", arrays, "int"},
      {"WSCargas", "ArrayOfstring", TRemotableKind::Array, "ArrayOfstring", arrays, "string"},
      {"WSCargas", "RetornoOfProtocolosVQbIXuKl2", TRemotableKind::Class, "RetornoOfProtocolosVQbIXuKl", kResultados,
       "TRemotable"},
      {"WSCargas", "RetornoOfProtocolosVQbIXuKl", TRemotableKind::Class, "RetornoOfProtocolosVQbIXuKl", kResultados,
       "RetornoOfProtocolosVQbIXuKl2"},
      {"WSCargas", "RetornoOfboolean2", TRemotableKind::Class, "RetornoOfboolean", kResultados, "TRemotable"},
      {"WSNFe", "RetornoOfboolean2", TRemotableKind::Class, "RetornoOfboolean", kResultados, "TRemotable"},
      {"WSNFe", "RetornoOfboolean", TRemotableKind::Class, "RetornoOfboolean", kResultados, "RetornoOfboolean2"},
      {"WSCTe", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2", TRemotableKind::Class,
       "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU", kResultados, "TRemotable"},
      {"WSCTe", "RetornoOfstring", TRemotableKind::Class, "RetornoOfstring", kResultados, "RetornoOfstring2"},
      {"WSCTe", "TipoDocumentoRetorno", TRemotableKind::Enumeration, "TipoDocumentoRetorno", kEnumeradores, ""},
      {"WSIntegracaoRavex", "Retorno2", TRemotableKind::Class, "Retorno", "http://tempuri.org", "TRemotable"},
      {"WSIntegracaoRavex", "Retorno", TRemotableKind::Class, "Retorno", "http://tempuri.org", "Retorno2"},
      {"WS_PamCard", "responseTO", TRemotableKind::Array, "responseTO", "http://tempuri.org/", "fieldTO"},
      {"WS_PamCard", "requestTO", TRemotableKind::Class, "requestTO", "http://tempuri.org/", "TRemotable"},
      {"WS_PamCard", "fieldTO", TRemotableKind::Class, "fieldTO", "http://tempuri.org/", "TRemotable"},
      {"WS_CEP", "CepStructArray", TRemotableKind::Array, "CepStructArray", "urn:ActionWebService", "CepStruct"},
      {"WS_CEP", "CepStruct", TRemotableKind::Class, "CepStruct", "urn:ActionWebService", "TRemotable"},
      {"WS_MDE", "NFeStructArray", TRemotableKind::Array, "NFeStructArray", "urn:U_VKT", "NFeStruct"},
      {"WS_MDE", "NFeStruct", TRemotableKind::Class, "NFeStruct", "urn:U_VKT", "TRemotable"},
      {"InvoiceCareServices1", "ObterDadosNFeResult", TRemotableKind::Class, "ObterDadosNFeResult",
       "http://tempuri.org/", "TRemotable"},
  };
  Load();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.unit + "." + c.name);
    const vcl::TRegisteredType& type = Type(c.unit, c.name);
    EXPECT_EQ(type.Declaration.Kind, c.kind);
    EXPECT_EQ(type.XmlName, c.xmlName);
    EXPECT_EQ(type.Namespace, c.nameSpace);
    // Arrays keep their item type in ElementType and classes keep their base in Parent, so one
    // field of the case serves both. Enumerations expect an empty Parent.
    EXPECT_EQ(c.kind == TRemotableKind::Array ? type.Declaration.ElementType : type.Declaration.Parent,
              c.parentOrElement);
    // Every type is registered after its unit's port types.
    EXPECT_GT(type.Sequence, vcl::InvRegistry().Interfaces().front().Sequence);
  }
  // The members are compared in order, so reordering the enumeration fails.
  EXPECT_EQ(Type("WSCTe", "TipoDocumentoRetorno").Declaration.Members,
            (std::vector<std::string>{"Nenhum", "PDF", "XML", "Todos"}));
  // The pair's second class adds nothing; the envelope's properties are all optional, as in every WCF contract.
  EXPECT_TRUE(Type("WSCTe", "RetornoOfstring").Declaration.Properties.empty());
  // Each property is recorded as name and type, in registration order.
  std::vector<std::string> envelope;
  for (const vcl::TPropertyDecl& property : Type("WSCTe", "RetornoOfstring2").Declaration.Properties) {
    envelope.push_back(property.Name + ": " + property.Type);
    EXPECT_TRUE(property.Optional);
  }
  EXPECT_EQ(envelope, (std::vector<std::string>{"CodigoMensagem: Integer", "DataRetorno: string", "Mensagem: string",
                                                "Objeto: string", "Status: Boolean"}));
  // Only the property counts are checked for the two structure classes of the Rpc units.
  EXPECT_EQ(Type("WS_CEP", "CepStruct").Declaration.Properties.size(), 6u);
  EXPECT_EQ(Type("WS_MDE", "NFeStruct").Declaration.Properties.size(), 14u);
  // The digit grows where the class name is already taken in the unit.
  EXPECT_EQ(PortType("ICTe").FindOperation("BuscarCTes")->Declaration.Parameters.front().Type, "Protocolos2");
  EXPECT_EQ(PortType("INFe").FindOperation("IntegrarNotasFiscais")->Declaration.Parameters.front().Type, "Protocolos4");
}

// Each case names a class, one of its array-typed properties and the item name registered for that
// property. For example, destinatarios of programacao writes its items as DestinatarioProgramacao.
// For the TMS units the property sits on the class ending in 2, as in GrupoPessoa2.
TEST_F(ServiceCatalogueTest, ArrayPropertiesNameTheirItems) {
  struct TCase {
    std::string unit, className, property, item;
  };
  const TCase cases[] = {
      {"WSCargas", "GrupoPessoa2", "ModelosVeiculares", "ModeloVeicular"},
      {"WSIntegracaoRavex", "programacao", "destinatarios", "DestinatarioProgramacao"},
      {"WSIntegracaoRavex", "sgrRetornaReservasCliente", "Table", "Table1"},
      {"WS_PamCard", "requestTO", "fields", "fields"},
  };
  Load();
  for (const TCase& c : cases) {
    // A null result means the registry has no entry for that unit, class and property. ASSERT
    // stops the test at the first one missing.
    const vcl::TRegisteredPropName* name = vcl::RemClassRegistry().FindPropName(c.unit, c.className, c.property);
    ASSERT_NE(name, nullptr) << c.className << "." << c.property;
    EXPECT_EQ(vcl::InlineValue(name->ExternalName, "ArrayItemName"), c.item);
  }
}

// A second TModuleLibrary on the same path, opened while the first is still loaded, must leave
// every registry entry as it was. The snapshot is taken again while again still holds its handle.
TEST_F(ServiceCatalogueTest, LoadingTheLoadedModuleAgainRegistersNothingMore) {
  Load();
  const std::vector<std::string> before = SoapSnapshot();
  host::TModuleLibrary again(KOVRA_MODULE_PATH);
  EXPECT_EQ(SoapSnapshot(), before);
}

// module_.reset() unloads the module, after which all three registries must be empty. The
// differing Load value shows that the second load registered afresh instead of leaving the first
// entries in place, and the operation and type counts must come back the same.
TEST_F(ServiceCatalogueTest, UnloadingDropsTheRegistrationsAndTheNextLoadRegistersAfresh) {
  Load();
  const int firstLoad = PortType("ICargas").Load;
  const std::size_t types = vcl::RemClassRegistry().Types().size();
  module_.reset();
  EXPECT_TRUE(vcl::InvRegistry().Interfaces().empty());
  EXPECT_TRUE(vcl::RemClassRegistry().Types().empty());
  EXPECT_TRUE(vcl::RemClassRegistry().PropNames().empty());
  Load();
  EXPECT_NE(PortType("ICargas").Load, firstLoad);
  EXPECT_EQ(PortType("ICargas").Operations.size(), 101u);
  EXPECT_EQ(vcl::RemClassRegistry().Types().size(), types);
}

TEST_F(ServiceCatalogueTest, TheInstallationGivesTheOutsidePartiesNamespacesAndTheAddresses) {
  WriteServicesFile(
      "# TMS de produção\n"
      "namespace tms = http://sgt.example.com.br/\n"
      "NAMESPACE RAVEX=http://ravex.example/SiviraFull\n"
      "NAMESPACE PAMCARD=http://webservice.pamcard.example/\n"
      "ADDRESS ICargas=https://sgt.example.com.br/SGT.WebService/Cargas.svc\n"
      "; the manifests are reached over the same host\n"
      "ADDRESS imdfe=https://sgt.example.com.br/SGT.WebService/MDFe.svc\n");
  Load();
  EXPECT_EQ(PortType("ICargas").Namespace, "http://sgt.example.com.br/");
  EXPECT_EQ(PortType("ICargas").DefaultSOAPAction, "http://sgt.example.com.br/ICargas/%operationName%");
  EXPECT_EQ(PortType("ICargas").Address, "https://sgt.example.com.br/SGT.WebService/Cargas.svc");
  EXPECT_EQ(PortType("IMDFe").Address, "https://sgt.example.com.br/SGT.WebService/MDFe.svc");
  // INFe has no ADDRESS line, so its address stays empty.
  EXPECT_EQ(PortType("INFe").Address, "");
  EXPECT_EQ(PortType("SiviraFullWebServiceSoap").DefaultSOAPAction, "http://ravex.example/SiviraFull/%operationName%");
  EXPECT_EQ(Type("WS_PamCard", "requestTO").Namespace, "http://webservice.pamcard.example/");
  // No key in this file covers IVKTCep, so it keeps its registered namespace.
  EXPECT_EQ(PortType("IVKTCep").Namespace, "urn:U_VKT-IVKTCep");
  // A well-formed file also passes DBSync's check.
  EXPECT_NO_THROW(DBSync());
}

TEST_F(ServiceCatalogueTest, AMalformedServicesFileLeavesTheDefaultsAndDBSyncReportsIt) {
  WriteServicesFile("NAMESPACE TMS=http://sgt.example.com.br/\nENDPOINT ICargas=https://sgt.example/\n");
  Load();
  EXPECT_EQ(PortType("ICargas").Namespace, "http://tempuri.org/");
  // The port types still register in full.
  EXPECT_EQ(PortType("ATMWebSvrPortType").Operations.size(), 7u);
  try {
    DBSync();
    // This line is reached only when DBSync returned normally. Otherwise the catch below checks
    // the message.
    FAIL() << "DBSync accepted a malformed servicos.conf";
  } catch (const vcl::Exception& e) {
    EXPECT_NE(e.Message().find((folder_.Path() / "servicos.conf").string()), std::string::npos) << e.Message();
    EXPECT_NE(e.Message().find("linha 2"), std::string::npos) << e.Message();
  }
}

}  // namespace
}  // namespace kovra::test
