/*
 * Tests the session data module built over a temporary program folder. It checks the database
 * component's starting parameters and languages, the connection EmpresaAtual opens itself from the
 * installation file modulo.conf, SetEmpresa on a connection handle given by the host, and how the
 * localizer uses traducaodevexpress.ini beside the program. The fixture registers the module
 * driver around each test. TInstallationFile writes the settings with the given permissions, and
 * the connection tests read the outcome through ConnectionFailure.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "session/ModuleDriver.h"
#include "session/SharedRoutines.h"
#include "session/U_Datamodule_Library.h"
#include "tests/module/ModuleTestSupport.h"

namespace kovra::test {
namespace {

namespace fs = std::filesystem;

class DataModuleTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterModuleDriver(); }
  void TearDown() override { UnregisterModuleDriver(); }

  // Installation file text for the test database; only the role password varies between tests.
  std::string Settings(const std::string& rolePassword) {
    return "SERVER NAME=" + database_.Address() + "\nUSER NAME=kovra\nPASSWORD=senha\nROLE PASSWORD=" +
           rolePassword + "\n";
  }

  // Params is copied into a local list, changed and written back with SetParams.
  void SetParam(const std::string& name, const std::string& value) {
    vcl::TStringList params = dataModule_.Database1->Params();
    params.SetValue(name, value);
    dataModule_.Database1->SetParams(params);
  }

  // The failure's text when Data_Base opens its own connection.
  std::string ConnectionFailure() {
    // An empty result means EmpresaAtual connected without throwing; otherwise this is the message
    // of the vcl::Exception it threw.
    try {
      EmpresaAtual();
    } catch (const vcl::Exception& e) {
      return e.Message();
    }
    return "";
  }

  // Members are built in declaration order, so programFolder_ exists when dataModule_ takes its
  // path.
  TTestDatabase database_;
  TTemporaryFolder programFolder_;
  TDataModule_Library dataModule_{nullptr, programFolder_.Path()};
};

// The installation's server, user and passwords are not among the defaults, and DEFAULT COMPANY=1
// ends the list.
TEST_F(DataModuleTest, TheDatabaseStartsWithTheDriverSettingsAndNoInstallationSetting) {
  const std::vector<std::string> expected = {
      "NET PROTOCOL=TNS",     "OPEN MODE=READ/WRITE",
      "SCHEMA CACHE SIZE=8",  "LANGDRIVER=BLLT1PT0",
      "SQLQRYMODE=SERVER",    "SQLPASSTHRU MODE=SHARED AUTOCOMMIT",
      "SCHEMA CACHE TIME=-1", "MAX ROWS=-1",
      "BATCH COUNT=200",      "ENABLE SCHEMA CACHE=FALSE",
      "SCHEMA CACHE DIR=",    "ENABLE BCD=FALSE",
      "ENABLE INTEGERS=FALSE", "LIST SYNONYMS=NONE",
      "ROWSET SIZE=20",       "BLOBS TO CACHE=6144",
      "BLOB SIZE=8192",       "DEFAULT COMPANY=1"};
  const vcl::TStringList& params = dataModule_.Database1->Params();
  EXPECT_EQ(std::vector<std::string>(params.begin(), params.end()), expected);
  EXPECT_EQ(dataModule_.Database1->DatabaseName(), "Data_Base");
  EXPECT_EQ(dataModule_.Database1->DriverName(), "ORACLE");
  EXPECT_EQ(dataModule_.siLangDispatcher_Main->LangNames(),
            (std::vector<std::string>{"Portuguese", "Spanish", "English"}));
  EXPECT_EQ(dataModule_.siLangDispatcher_Main->ActiveLanguage(), 1);
}

TEST_F(DataModuleTest, AnOwnConnectionEnablesTheRoleAndSetsTheDefaultCompany) {
  TInstallationFile settings(programFolder_.Path() / "modulo.conf", Settings(kRolePassword));
  struct TCase {
    std::string defaultCompany;
    int company;
  };
  // A numeric DEFAULT COMPANY becomes the session company, while "abc" and an empty value both
  // fall back to 1. The connection is closed after each case, so the next EmpresaAtual reconnects
  // and reads the parameter again.
  for (const TCase& c : {TCase{"2", 2}, TCase{"abc", 1}, TCase{"", 1}}) {
    SetParam("DEFAULT COMPANY", c.defaultCompany);
    EXPECT_EQ(EmpresaAtual().AsInteger(), c.company) << c.defaultCompany;
    EXPECT_TRUE(dataModule_.Database1->Connected());
    dataModule_.Database1->Close();
  }
}

TEST_F(DataModuleTest, AWrongRolePasswordFailsTheConnectionWithoutShowingIt) {
  TInstallationFile settings(programFolder_.Path() / "modulo.conf", Settings("WRONG2024"));
  // The failure carries the server's error code but not the password text, and the component stays
  // disconnected.
  const std::string failure = ConnectionFailure();
  EXPECT_NE(failure.find("ORA-01979"), std::string::npos) << failure;
  EXPECT_EQ(failure.find("WRONG2024"), std::string::npos);
  EXPECT_FALSE(dataModule_.Database1->Connected());
}

TEST_F(DataModuleTest, ARolePasswordThatIsNotLettersAndDigitsNeverReachesTheStatement) {
  // The password holds a semicolon and a space. The failure names KOVRA_USER and never contains
  // the password's text.
  TInstallationFile settings(programFolder_.Path() / "modulo.conf", Settings("ABC; DROP"));
  const std::string failure = ConnectionFailure();
  EXPECT_NE(failure.find("KOVRA_USER"), std::string::npos) << failure;
  EXPECT_EQ(failure.find("DROP"), std::string::npos);
}

TEST_F(DataModuleTest, WithoutInstallationSettingsTheOwnConnectionIsRefusedClearly) {
  // The file is readable by others, so the connection is refused with a message that asks for
  // chmod 600.
  TInstallationFile settings(programFolder_.Path() / "modulo.conf", Settings(kRolePassword),
                             std::filesystem::perms::owner_read | std::filesystem::perms::others_read);
  EXPECT_NE(ConnectionFailure().find("chmod 600"), std::string::npos);
}

TEST_F(DataModuleTest, SetEmpresaChangesTheSessionCompanyOnTheHostsConnection) {
  // With the host's handle set, SetEmpresa changes the company of that session, as EmpresaAtual
  // reads back.
  dataModule_.Database1->SetHandle(database_.Handle());
  dataModule_.SetEmpresa(4);
  EXPECT_EQ(EmpresaAtual().AsInteger(), 4);
}

// Without the file the localizer stays inactive; with two sections it becomes active on index 1,
// the second section.
TEST(DataModuleLocalizerTest, TheLocalizerTakesTheSecondLanguageOfTheFileBesideTheProgram) {
  TTemporaryFolder programFolder;
  {
    TDataModule_Library withoutFile(nullptr, programFolder.Path());
    EXPECT_FALSE(withoutFile.cxLocalizer->Active());
  }
  std::ofstream(programFolder.Path() / "traducaodevexpress.ini")
      << "[Português (Brasil)]\nSMsgDlgWarning=Aviso\n[English]\nSMsgDlgWarning=Warning\n";
  TDataModule_Library withFile(nullptr, programFolder.Path());
  EXPECT_TRUE(withFile.cxLocalizer->Active());
  EXPECT_EQ(withFile.cxLocalizer->LanguageIndex(), 1);
}

TEST(DataModuleLocalizerTest, ATranslationFileThatCannotBeUsedIsReportedAndTheModuleKeepsItsOwnTexts) {
  const struct {
    const char* Text;
    const char* Reported;
  } cases[] = {
      {"SMsgDlgWarning=Aviso\n[English]\nSMsgDlgWarning=Warning\n", "line 1"},
      {"[Português (Brasil)]\nSMsgDlgWarning=Aviso\n", "no language at index 1"},
      {"[Português (Brasil)]\nSMsgDlgWarning=Aviso\n[English]\nWarning\n", "line 4"},
  };
  for (const auto& c : cases) {
    TTemporaryFolder programFolder;
    const fs::path file = programFolder.Path() / "traducaodevexpress.ini";
    std::ofstream(file) << c.Text;
    ::testing::internal::CaptureStderr();
    TDataModule_Library dataModule(nullptr, programFolder.Path());
    const std::string reported = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(dataModule.cxLocalizer->Active()) << c.Text;
    EXPECT_NE(reported.find(file.string()), std::string::npos) << reported;
    EXPECT_NE(reported.find(c.Reported), std::string::npos) << reported;
  }
}

// A FIFO would hold the module's start until something wrote into it.
TEST(DataModuleLocalizerTest, ATranslationFileThatIsNotARegularFileIsNotWaitedFor) {
  TTemporaryFolder programFolder;
  const fs::path fifo = programFolder.Path() / "traducaodevexpress.ini";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ::testing::internal::CaptureStderr();
  // Reading the FIFO would wait for a writer, so this construction returns only because the module
  // turns the file down as not a regular file.
  TDataModule_Library dataModule(nullptr, programFolder.Path());
  const std::string reported = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(dataModule.cxLocalizer->Active());
  EXPECT_NE(reported.find("não é um arquivo comum"), std::string::npos) << reported;
}

}  // namespace
}  // namespace kovra::test
