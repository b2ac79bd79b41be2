#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "database/CompletionMark.h"
#include "database/Database.h"
#include "platform/core/Exceptions.h"
#include "platform/data/Database.h"
#include "platform/postgres/PostgresConnection.h"
#include "session/ModuleDriver.h"
#include "tests/postgres/PostgresServer.h"
#include "tests/postgres/ProgramRun.h"

namespace vcl::postgres {
namespace {

namespace fs = std::filesystem;

constexpr const char* kServerPassword = "SenhaDoServidor2026";
constexpr const char* kRolePassword = "R0LEPASSWORDFORSERVERTESTS77";

// The URI of a database of the test server, for the user given.
std::string Uri(const std::string& database, const std::string& user = "kovra") {
  return "postgresql:///" + database + "?host=" + std::getenv("PGHOST") + "&user=" + user;
}

std::string FreshDatabase(const std::string& name, bool orafce = true) {
  ServerCommand("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)", "postgres");
  ServerCommand("CREATE DATABASE " + name, "postgres");
  if (orafce) ServerCommand("CREATE EXTENSION orafce", name);
  return name;
}

// The databases and the login the programs are pointed at, made once: a finished Kovra database (the schema and
// the mark of a finished creation), one with orafce and nothing else, one without orafce; the role kovra_senha,
// which the server lets in with its password only.
class ServerAddressTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    FreshDatabase("endereco_kovra");
    {
      auto connection = Connect(ServerAddress("endereco_kovra"));
      kovra::database::CreateSchema(*connection);
      kovra::database::MarkComplete(*connection);
    }
    FreshDatabase("endereco_vazio");
    FreshDatabase("endereco_sem_orafce", false);
    ServerCommand("DROP ROLE IF EXISTS kovra_senha");
    ServerCommand(std::string("CREATE ROLE kovra_senha LOGIN SUPERUSER PASSWORD '") + kServerPassword + "'");
  }

  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("kovra_endereco_" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    // This process's libpq, as the programs it starts, never reads the user's own password file.
    ::setenv("PGPASSFILE", PasswordFile("").c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("PGPASSFILE");
    fs::remove_all(folder_);
  }

  // A password file of the owner only, giving kovra_senha `password` (none when empty).
  std::string PasswordFile(const std::string& password) {
    const fs::path file = folder_ / (password.empty() ? "nenhuma.pgpass" : "senha.pgpass");
    std::ofstream(file) << (password.empty() ? "" : "*:*:*:kovra_senha:" + password + "\n");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    return file.string();
  }

  // The programs, with kovra_senha's `password` in their password file.
  ProgramRun Db(const std::vector<std::string>& args, const std::string& password = "") {
    return RunProgram(KOVRA_DB_PROGRAM, args,
                      {{"PGPASSFILE", PasswordFile(password)}, {"KOVRA_ROLE_PASSWORD", kRolePassword}});
  }
  ProgramRun Host(const std::string& uri, const std::string& password = "") {
    return HostCommand({"--db", uri, "check"}, password);
  }
  ProgramRun HostCommand(const std::vector<std::string>& args, const std::string& password = "") {
    return RunProgram(KOVRA_HOST_PROGRAM, args, {{"PGPASSFILE", PasswordFile(password)}});
  }

  fs::path folder_;
};

// Each way a server can turn the programs away, with what the user reads: the same for kovra-db's statements, its
// creation and the host.
TEST_F(ServerAddressTest, EachRefusalOfTheServerIsAClearMessageAndAFailedExit) {
  struct Case {
    std::string uri;
    std::string password;  // of kovra_senha in the password file
    std::string message;
  };
  const std::string nowhere = "postgresql:///kovra?host=/tmp/kovra-sem-servidor&user=kovra";
  const Case cases[] = {
      {nowhere, "", "ORA-12541: o servidor de banco de dados não responde"},
      {Uri("endereco_kovra", "ninguem"), "", "ORA-01017: invalid username/password; logon denied"},
      {Uri("endereco_kovra", "kovra_senha"), "", "ORA-01017: invalid username/password; logon denied"},
      {Uri("endereco_kovra", "kovra_senha"), "OutraSenha", "ORA-01017: invalid username/password; logon denied"},
      {Uri("nenhum_banco"), "", "ORA-12514: o servidor não tem o banco de dados pedido"},
      {Uri("endereco_sem_orafce"), "", "O banco de dados não tem a extensão orafce"},
      {"postgresql://kovra:segredo@localhost/kovra", "", "o endereço do servidor não pode trazer a senha"},
  };
  for (const Case& c : cases) {
    const ProgramRun runs[] = {
        Db({"sql", c.uri, "SELECT 1 FROM DUAL"}, c.password),
        Db({"create", c.uri}, c.password),
        Host(c.uri, c.password),
    };
    for (const ProgramRun& run : runs) {
      EXPECT_EQ(run.exitCode, 1) << c.uri << '\n' << run.err;
      EXPECT_NE(run.err.find(c.message), std::string::npos) << c.uri << '\n' << run.err;
      EXPECT_EQ(run.err.find("segredo"), std::string::npos) << run.err;
    }
  }
}

TEST_F(ServerAddressTest, AServerDatabaseThatKovraDbDidNotMakeIsNotOpened) {
  const std::string message = "\"" + Uri("endereco_vazio") + "\" do servidor não é um banco Kovra completo";
  for (const ProgramRun& run :
       {Db({"sql", Uri("endereco_vazio"), "SELECT 1 FROM DUAL"}), Host(Uri("endereco_vazio"))}) {
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
  }
}

TEST_F(ServerAddressTest, ThePasswordComesFromThePasswordFile) {
  const ProgramRun run = Db({"sql", Uri("endereco_kovra", "kovra_senha"), "SELECT NOME_SISTEMA FROM KOVRA.CONFIG_KOVRA",
                             "--tsv"},
                            kServerPassword);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "NOME_SISTEMA\nKovra ERP\n");
}

TEST_F(ServerAddressTest, ACreationOnADatabaseMadeBeforeIsRefusedAndChangesNothing) {
  const ProgramRun run = Db({"create", Uri("endereco_kovra")});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("holds a Kovra database already; nothing was changed"), std::string::npos) << run.err;
  auto connection = Connect(ServerAddress("endereco_kovra"));
  EXPECT_TRUE(kovra::database::IsComplete(*connection));
}

// The creation is one transaction: a failure at its last table leaves none of the schemas it had made.
TEST_F(ServerAddressTest, AFailedCreationOnAServerLeavesTheDatabaseAsItWas) {
  const std::string database = FreshDatabase("endereco_ocupado");
  ServerCommand("CREATE SCHEMA kovra_fin; CREATE TABLE kovra_fin.relacionamento_titulo_receber (outra integer)",
                database);
  const ProgramRun run = Db({"create", Uri(database)});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("the database could not be created: ORA-00955"), std::string::npos) << run.err;
  auto connection = Connect(ServerAddress(database));
  auto schemas = connection->Prepare(
      "SELECT COUNT(*) FROM PG_CATALOG.PG_NAMESPACE WHERE NSPNAME IN ('kovra', 'kovra_pec', 'kovra_ven')");
  schemas->Execute();
  ASSERT_TRUE(schemas->Fetch());
  EXPECT_EQ(schemas->Value(0).AsInteger(), 0);
}

// The demo that kovra-db makes on a server is the demo it makes in a file: the host loads the module on either and
// prints the same pages from them, in both layouts.
TEST_F(ServerAddressTest, TheDemoOnAServerPrintsAsTheDemoInAFile) {
  const std::string server = Uri(FreshDatabase("endereco_demo"));
  const std::string file = (folder_ / "demo.db").string();
  for (const std::string& database : {server, file}) {
    const ProgramRun created = Db({"create", database});
    ASSERT_EQ(created.exitCode, 0) << created.err;
    EXPECT_EQ(created.out, "Created " + database + " with 200 freight documents and 20 commission types.\n");
    const ProgramRun checked = Host(database);
    EXPECT_EQ(checked.exitCode, 0) << checked.err;
    EXPECT_NE(checked.out.find("DBSync done"), std::string::npos) << checked.out;
  }
  for (const char* layout : {"tolvesk", "quindara"}) {
    std::vector<std::string> pages;
    for (const std::string& database : {server, file}) {
      const ProgramRun printed = HostCommand(
          {"--db", database, "print", "--company", "1", "--layout", layout, "--output", "grid", "1001", "1002", "1003"});
      EXPECT_EQ(printed.exitCode, 0) << printed.err;
      pages.push_back(printed.out);
    }
    EXPECT_NE(pages[0], "");
    EXPECT_EQ(pages[0], pages[1]) << layout;
  }
}

// A listing only reads, on a server as in a file: a statement that writes is refused and changes nothing.
TEST_F(ServerAddressTest, AListingOnAServerRefusesAStatementThatWrites) {
  const std::string server = Uri(FreshDatabase("endereco_listagem"));
  ASSERT_EQ(Db({"create", server}).exitCode, 0);
  const fs::path pdf = folder_ / "nada.pdf";
  const ProgramRun refused = HostCommand({"--db", server, "listing", "--sql",
                                          "UPDATE KOVRA_FIS.EMPRESA SET NOME_FANTASIA = 'Mudada'", "--output", "pdf",
                                          pdf.string()});
  EXPECT_NE(refused.exitCode, 0);
  EXPECT_FALSE(fs::exists(pdf));
  const ProgramRun changed =
      Db({"sql", server, "SELECT COUNT(*) FROM KOVRA_FIS.EMPRESA WHERE NOME_FANTASIA = 'Mudada'", "--tsv"});
  EXPECT_EQ(changed.out, "COUNT(*)\n0\n") << changed.err;
  const ProgramRun listed = HostCommand(
      {"--db", server, "listing", "--sql", "SELECT NOME_FANTASIA FROM KOVRA_FIS.EMPRESA", "--output", "pdf", pdf.string()});
  EXPECT_EQ(listed.exitCode, 0) << listed.err;
  EXPECT_TRUE(fs::exists(pdf));
}

// The module's own connection takes the server, the user and the password from its installation settings.
TEST_F(ServerAddressTest, TheModulesOwnConnectionLogsInWithTheInstallationSettings) {
  kovra::RegisterModuleDriver();
  struct Case {
    std::string password;
    std::string failure;
  };
  for (const Case& c : {Case{kServerPassword, ""}, Case{"OutraSenha", "ORA-01017"}}) {
    const fs::path settings = folder_ / "modulo.conf";
    std::ofstream(settings) << "SERVER NAME=" << Uri("endereco_kovra") << "\nUSER NAME=kovra_senha\nPASSWORD="
                            << c.password << "\n";
    fs::permissions(settings, fs::perms::owner_read | fs::perms::owner_write);
    ::setenv("KOVRA_CONFIG", settings.c_str(), 1);
    TDatabase database;
    database.SetDatabaseName("Servidor");
    database.SetDriverName("ORACLE");
    std::string failure;
    try {
      database.Open();
    } catch (const EDatabaseError& e) {
      failure = e.Message();
    }
    EXPECT_EQ(failure.substr(0, c.failure.size()), c.failure) << failure;
    EXPECT_EQ(database.Connected(), c.failure.empty());
    EXPECT_EQ(failure.find("OutraSenha"), std::string::npos);
  }
  ::unsetenv("KOVRA_CONFIG");
  kovra::UnregisterModuleDriver();
}

}  // namespace
}  // namespace vcl::postgres
