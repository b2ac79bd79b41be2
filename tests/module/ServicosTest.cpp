/*
 * Exercises the service code linked into the test process rather than the loaded module. It covers
 * LeConfiguracaoServicos reading servicos.conf into defaults, namespaces and addresses, or into an
 * exception that names the file and the line. It also covers each service unit's Registra run
 * twice under one vcl::TSoapLoad, and the RegistraServicos, VerificaServicos and LiberaServicos
 * sequence. The last tests check the figures each unit declares and the Specified state of
 * generated data classes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/SoapLoad.h"
#include "services/soap/ConfiguracaoServicos.h"
#include "services/soap/RegistroServicos.h"
#include "services/soap/UnidadesServicos.h"
#include "services/soap/WSIntegracaoRavex.h"
#include "services/soap/WS_PamCard.h"
#include "tests/module/ModuleTestSupport.h"
#include "tests/module/SoapSnapshot.h"

// The service units run in this process from their own code: the settings file, the units' registration repeated in
// one load, and the data classes.
namespace kovra::services {
namespace {

class ConfiguracaoServicosTest : public ::testing::Test {
 protected:
  // Writes servicos.conf in the test folder, replacing any earlier text. It returns the path so
  // the reader can open it and the error messages can be searched for it.
  std::filesystem::path Write(const std::string& text) {
    const std::filesystem::path file = folder_.Path() / "servicos.conf";
    std::ofstream(file) << text;
    return file;
  }
  test::TTemporaryFolder folder_;
};

// A missing file is not an error. Every namespace takes its default, NamespaceTMS with a trailing
// slash and NamespaceRavex without one, and no contract has an address.
TEST_F(ConfiguracaoServicosTest, AMissingFileGivesTheDefaults) {
  const TConfiguracaoServicos configuracao = LeConfiguracaoServicos(folder_.Path() / "servicos.conf");
  EXPECT_EQ(configuracao.NamespaceTMS, "http://tempuri.org/");
  EXPECT_EQ(configuracao.NamespaceRavex, "http://tempuri.org");
  EXPECT_EQ(configuracao.NamespaceVisilog, "http://tempuri.org/");
  EXPECT_EQ(configuracao.Endereco("ICargas"), "");
}

// Blank lines and lines starting with # or ; after some spaces are skipped. Keys and contract
// names match in any case, so visilog_rotas_pro_wssoap sets the address of
// VisiLog_Rotas_PRO_WSSoap. An ADDRESS with nothing after = is accepted and leaves the address
// empty. Namespaces without a line of their own keep their defaults.
TEST_F(ConfiguracaoServicosTest, NamesCompareWithoutCaseAndAddressesKeepTheContractsSpelling) {
  const TConfiguracaoServicos configuracao = LeConfiguracaoServicos(
      Write("\n  # comment\n; another\nNamespace SafeTrace = urn:safetrace\nADDRESS  visilog_rotas_pro_wssoap = "
            "http://visilog.example/ws.asmx\nADDRESS LeitorCarnesWS=\n"));
  EXPECT_EQ(configuracao.NamespaceSafeTrace, "urn:safetrace");
  EXPECT_EQ(configuracao.NamespaceInvoiceCare, "http://tempuri.org/");
  EXPECT_EQ(configuracao.Endereco("VisiLog_Rotas_PRO_WSSoap"), "http://visilog.example/ws.asmx");
  EXPECT_EQ(configuracao.Endereco("LeitorCarnesWS"), "");
}

TEST_F(ConfiguracaoServicosTest, ALineThatIsNoSettingIsRefusedWithItsNumber) {
  struct TCase {
    std::string text;
    std::string reason;
  };
  const TCase cases[] = {
      {"NAMESPACE TMS=http://a/\nhttp://b/\n", "a linha 2 não é uma configuração conhecida"},
      {"NAMESPACE SAP=http://a/\n", "a linha 1 não é uma configuração conhecida"},
      {"NAMESPACE=http://a/\n", "a linha 1 não é uma configuração conhecida"},
      {"NAMESPACE TMS=\n", "a linha 1 deixa vazio o namespace de TMS"},
      {"\nADDRESS ICarga=http://a/\n", "a linha 2 dá o endereço de ICarga, que nenhum contrato tem"},
  };
  for (const TCase& c : cases) {
    const std::filesystem::path file = Write(c.text);
    try {
      LeConfiguracaoServicos(file);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const vcl::Exception& e) {
      EXPECT_NE(e.Message().find(file.string()), std::string::npos) << e.Message();
      EXPECT_NE(e.Message().find(c.reason), std::string::npos) << e.Message();
    }
  }
}

// Registers every unit into one TSoapLoad and then does it again. The second pass must find each
// entry already there, and the registry must hold exactly as many port types as PortTypes() lists.
TEST(RegistroServicosTest, EachUnitRegisteredTwiceInOneLoadChangesNothing) {
  vcl::TSoapLoad load("servicos");
  const TConfiguracaoServicos configuracao;
  for (const TUnidadeServico& unidade : UnidadesServicos()) unidade.Registra(load, configuracao);
  const std::vector<std::string> once = test::SoapSnapshot();
  for (const TUnidadeServico& unidade : UnidadesServicos()) unidade.Registra(load, configuracao);
  EXPECT_EQ(test::SoapSnapshot(), once);
  EXPECT_EQ(vcl::InvRegistry().Interfaces().size(), PortTypes().size());
}

// With an empty modulo.conf, a second RegistraServicos changes nothing and VerificaServicos
// accepts the result. LiberaServicos then removes every registration, so the snapshot comes back
// empty.
TEST(RegistroServicosTest, TheModulesRegistrationRunsOnceALoadAndGoesWithIt) {
  test::TTemporaryFolder folder;
  const test::TInstallationFile settings(folder.Path() / "modulo.conf", "");
  RegistraServicos();
  const std::vector<std::string> once = test::SoapSnapshot();
  RegistraServicos();
  EXPECT_EQ(test::SoapSnapshot(), once);
  EXPECT_NO_THROW(VerificaServicos());
  LiberaServicos();
  EXPECT_TRUE(test::SoapSnapshot().empty());
}

// Lists only the units whose description declares classes, in UnidadesServicos order. Each entry
// is the name, the class count, the count of arrays and enumerations, and the count of item names;
// WSCargas declares 468, 180 and 117.
TEST(RegistroServicosTest, TheUnitsKeepTheirDescriptionsFiguresBesideWhatTheyRegister) {
  std::vector<std::string> figures;
  for (const TUnidadeServico& unidade : UnidadesServicos())
    if (unidade.Declarados.Classes)
      figures.push_back(unidade.Nome + " " + std::to_string(unidade.Declarados.Classes) + " " +
                        std::to_string(unidade.Declarados.ArraysEEnumeracoes) + " " +
                        std::to_string(unidade.Declarados.NomesDeItens));
  EXPECT_EQ(figures, (std::vector<std::string>{"WSCargas 468 180 117", "WSNFe 174 80 32", "WSCTe 238 111 53",
                                               "WSMDFe 94 49 21", "WSIntegracaoRavex 35 16 6"}));
}

// A property counts as stored only once its setter has run, whatever value it was given. SetId(0)
// and SetMensagem with an empty text both mark their property, while Identificador is never set
// and stays out. setFields takes the vector by move and marks only fields, so context stays
// unspecified. Inside the item, key is stored and value is not.
TEST(DataClassesTest, AnOptionalPropertyIsWrittenOnlyOnceItsSetterRan) {
  ravex::Retorno retorno;
  retorno.SetId(0);
  EXPECT_TRUE(retorno.IsStored("Id"));
  EXPECT_FALSE(retorno.Mensagem_Specified());
  EXPECT_FALSE(retorno.IsStored("Mensagem"));
  retorno.SetMensagem("");
  EXPECT_TRUE(retorno.Mensagem_Specified());
  EXPECT_TRUE(retorno.IsStored("Mensagem"));
  EXPECT_FALSE(retorno.IsStored("Identificador"));

  pamcard::requestTO request;
  EXPECT_FALSE(request.IsStored("fields"));
  std::vector<std::unique_ptr<pamcard::fieldTO>> fields;
  fields.push_back(std::make_unique<pamcard::fieldTO>());
  fields.back()->setKey("viagem.id");
  request.setFields(std::move(fields));
  EXPECT_TRUE(request.fields_Specified());
  EXPECT_FALSE(request.context_Specified());
  EXPECT_TRUE(request.fields().front()->IsStored("key"));
  EXPECT_FALSE(request.fields().front()->IsStored("value"));
}

}  // namespace
}  // namespace kovra::services
