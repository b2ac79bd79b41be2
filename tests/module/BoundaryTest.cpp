/*
 * Loads the built module as its host would and drives it only through DBSync, LibExit and
 * ex_tipo_comissao. The module's database component is then looked up by the name Data_Base in the
 * session shared with the host. DBSync attaches the given handle and consumes the session rows
 * waiting in the host database, turning *BDE* rows into parameters in the order their third column
 * gives. A sync with no rows left empties the parameters, and a repeated sync closes datasets open
 * on the database. LibExit or unloading removes the data module. Each test loads the library fresh
 * in SetUp and unloads it in TearDown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/ModuleLibrary.h"
#include "host/SessionRows.h"
#include "platform/core/Exceptions.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/ScriptedWindowSystem.h"
#include "tests/module/ModuleTestSupport.h"
#include "tests/support/TestDatabase.h"

// The module as its host sees it: loaded with dlopen, driven only through its exports. The module's database
// component is reachable by name through the session that host and module share.
namespace kovra::test {
namespace {

// Copies the list into a vector so EXPECT_EQ can compare it with a literal.
std::vector<std::string> Lines(const vcl::TStringList& list) { return {list.begin(), list.end()}; }

class BoundaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An optional holds the library, so tests can unload and reload it in place.
    module_.emplace(KOVRA_MODULE_PATH);
    dbSync_ = module_->Resolve<host::TDBSync>("DBSync");
    libExit_ = module_->Resolve<host::TLibExit>("LibExit");
  }

  void TearDown() override { module_.reset(); }

  // Only the handle is supplied; the other two arguments are null.
  void DBSync(vcl::hDBIDb handle) { dbSync_(nullptr, handle, nullptr); }
  static vcl::TDatabase* ModuleDatabase() { return vcl::Session().FindDatabase("Data_Base"); }
  // Counts the session rows still waiting for the module in the test database.
  int PendingRows() { return host::PendingModuleRows(database_.Connection()); }

  TTestDatabase database_;
  std::optional<host::TModuleLibrary> module_;
  host::TDBSync* dbSync_ = nullptr;
  host::TLibExit* libExit_ = nullptr;
};

TEST_F(BoundaryTest, LoadingCreatesTheUnattachedDatabaseWithItsDriverSettings) {
  vcl::TDatabase* database = ModuleDatabase();
  ASSERT_NE(database, nullptr);
  EXPECT_FALSE(database->Connected());
  EXPECT_EQ(database->DriverName(), "ORACLE");
  EXPECT_EQ(database->Params().Values("SQLPASSTHRU MODE"), "SHARED AUTOCOMMIT");
  EXPECT_EQ(database->Params().Values("DEFAULT COMPANY"), "1");
  // Neither password nor server name is set: the connection arrives only through the handle that
  // DBSync passes in.
  EXPECT_EQ(database->Params().IndexOfName("PASSWORD"), -1);
  EXPECT_EQ(database->Params().IndexOfName("SERVER NAME"), -1);
}

TEST_F(BoundaryTest, SyncConsumesTheSessionRowsInOrderAndASecondSyncEmptiesTheParameters) {
  // The third value orders the parameters: LANGUAGE (1) comes before USER NAME (2), with the *BDE*
  // prefix stripped. USUARIO, which has no order and no prefix, is not consumed and stays in the
  // table.
  host::WriteSessionRows(database_.Connection(), {{"*BDE*USER NAME", "joao", 2},
                                                  {"*BDE*LANGUAGE", "3", 1},
                                                  {"USUARIO", "JOAO", vcl::Variant::Null()}});
  DBSync(database_.Handle());
  vcl::TDatabase* database = ModuleDatabase();
  EXPECT_EQ(Lines(database->Params()), (std::vector<std::string>{"LANGUAGE=3", "USER NAME=joao"}));
  EXPECT_EQ(database->Handle(), database_.Handle());
  EXPECT_EQ(PendingRows(), 0);
  EXPECT_EQ(database_.Value("SELECT COUNT(*) FROM KOVRA.KOVRA_SESSION WHERE NAME = 'USUARIO'").AsInteger(), 1);

  // The second sync finds no pending rows and empties the parameters while keeping the same
  // handle.
  DBSync(database_.Handle());
  EXPECT_TRUE(database->Params().IsEmpty());
  EXPECT_EQ(database->Handle(), database_.Handle());
}

TEST_F(BoundaryTest, ARepeatedSyncClosesTheDatasetsOpenOnTheModuleDatabase) {
  DBSync(database_.Handle());
  vcl::TQuery query;
  query.SetDatabaseName("Data_Base");
  query.SQL().Add("SELECT NOME_SISTEMA FROM KOVRA.CONFIG_KOVRA");
  query.Open();
  // The repeated sync closes the query opened on Data_Base. The query can then be opened again on
  // the same connection.
  DBSync(database_.Handle());
  EXPECT_FALSE(query.Active());
  query.Open();
  EXPECT_FALSE(query.IsEmpty());
}

TEST_F(BoundaryTest, AHandleThatIsNoLiveConnectionIsRefusedAndAGoodOneStillWorks) {
  int notAConnection = 0;
  // Both a null handle and a pointer to a plain int are rejected with Invalid database handle. The
  // database stays unconnected, and a good handle afterwards still syncs.
  for (vcl::hDBIDb bad : {vcl::hDBIDb{}, reinterpret_cast<vcl::hDBIDb>(&notAConnection)}) {
    try {
      DBSync(bad);
      ADD_FAILURE() << "a bad handle was taken";
    } catch (const vcl::EDatabaseError& e) {
      EXPECT_NE(std::string(e.what()).find("Invalid database handle"), std::string::npos) << e.what();
    }
  }
  EXPECT_FALSE(ModuleDatabase()->Connected());
  host::WriteSessionRows(database_.Connection(), {{"*BDE*LANGUAGE", "2", 1}});
  DBSync(database_.Handle());
  EXPECT_EQ(ModuleDatabase()->Params().Values("LANGUAGE"), "2");
}

TEST_F(BoundaryTest, AFailedReadOfTheSessionRowsReachesTheHostAndKeepsTheParameters) {
  DBSync(database_.Handle());
  const vcl::TStringList before = ModuleDatabase()->Params();
  // A live connection to a database without the session table.
  vcl::test::TestDatabase empty("module", vcl::test::TestContents::Empty, vcl::test::DataBaseName::LeftFree);
  const vcl::hDBIDb emptyHandle = empty.Handle();
  try {
    DBSync(emptyHandle);
    ADD_FAILURE() << "DBSync read session rows from a database without them";
  } catch (const vcl::EDatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("ORA-00942"), std::string::npos) << e.what();
  }
  // The new handle is taken even though reading the rows fails, while the parameters keep their
  // previous values.
  EXPECT_EQ(ModuleDatabase()->Handle(), emptyHandle);
  EXPECT_EQ(ModuleDatabase()->Params(), before);
}

TEST_F(BoundaryTest, TheCommissionTypeListOpensModalOrModeless) {
  DBSync(database_.Handle());
  auto* tipoComissao = module_->Resolve<host::TTipoComissao>("ex_tipo_comissao");
  vcl::TScriptedWindowSystem& script = vcl::TScriptedWindowSystem::Install();
  script.ExpectForm("F_Tipo_Comissao", [](vcl::TScriptedUser& user) {
    EXPECT_EQ(user.Form().Caption(), "Tipo Comissão");
    user.Click("B_Sair");
  });
  // true opens the list modal and false modeless; the second entry in Shown records the modeless
  // showing.
  tipoComissao(nullptr, true);
  tipoComissao(nullptr, false);
  script.VerifyDone();
  ASSERT_EQ(script.Shown().size(), 2u);
  EXPECT_EQ(script.Shown()[1].kind, "modeless form");
  EXPECT_EQ(script.Shown()[1].text, "F_Tipo_Comissao");
  // LibExit and unloading happen before the scripted window system is removed.
  libExit_();
  module_.reset();
  vcl::SetWindowSystem(nullptr);
}

TEST_F(BoundaryTest, LibExitDestroysTheDataModuleAndTheModuleLoadsAgainAfterwards) {
  DBSync(database_.Handle());
  libExit_();
  EXPECT_EQ(ModuleDatabase(), nullptr);
  // After LibExit the Data_Base component is gone and DBSync throws. A second LibExit is accepted.
  EXPECT_THROW(DBSync(database_.Handle()), vcl::Exception);
  libExit_();

  module_.reset();
  module_.emplace(KOVRA_MODULE_PATH);
  // The reloaded library needs DBSync resolved again, because an address from the unloaded copy no
  // longer holds.
  dbSync_ = module_->Resolve<host::TDBSync>("DBSync");
  DBSync(database_.Handle());
  EXPECT_EQ(ModuleDatabase()->Handle(), database_.Handle());
}

TEST_F(BoundaryTest, UnloadingWithoutLibExitLeavesNothingBehind) {
  DBSync(database_.Handle());
  module_.reset();
  // Unloading alone also removes the database component from the session.
  EXPECT_EQ(ModuleDatabase(), nullptr);
}

}  // namespace
}  // namespace kovra::test
