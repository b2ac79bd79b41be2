/*
 * Tests TDatabase: case-insensitive lookup by name, parameter changes, attaching and detaching a
 * connection handle, opening a connection of its own through a registered driver, transactions and
 * closing the datasets open on it. OwnDatabase registers a driver factory that counts the
 * connections it opens and connects to the fixture's SQLite file named in SERVER NAME, so a
 * database with no attached handle reaches the same ITEM rows. The tests that use it free the
 * fixture's database first, so their own database can take the name that queries look up, and they
 * unregister the driver before they end.
 */
#include <gtest/gtest.h>

#include "platform/sqlite/SqliteConnection.h"
#include "tests/data/DataFixture.h"

namespace vcl::test {
namespace {

class DatabaseTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    CreateItems();
  }

  // A database of its own, as the module's is before the host hands over its connection.
  std::unique_ptr<TDatabase> OwnDatabase(const std::string& name) {
    // The factory gets the database's params and opens a connection to the file named by SERVER
    // NAME.
    Session().RegisterDriver("ORACLE", [this](const TStringList& params) {
      ++connectionsOpened_;
      return sqlite::Connect(params.Values("SERVER NAME"));
    });
    auto database = std::make_unique<TDatabase>();
    database->SetDatabaseName(name);
    database->SetDriverName("ORACLE");
    TStringList params;
    // Points the driver at the fixture's file, so the new connection sees the three ITEM rows.
    params.Add("SERVER NAME=" + Path().string());
    // Only read back by the AfterConnect check, to show the params reach the database that
    // connects.
    params.Add("DEFAULT COMPANY=1");
    database->SetParams(params);
    return database;
  }

  // Incremented on each call of the driver factory, so tests can see whether a new connection was
  // opened.
  int connectionsOpened_ = 0;
};

TEST_F(DatabaseTest, QueriesFindTheirDatabaseByNameInAnyCase) {
  auto query = NewQuery("SELECT COUNT(*) FROM ITEM");
  // A new query is tied to the fixture's database by default.
  EXPECT_EQ(query->Database(), &Database());
  // Names match in any case, so "DATA_BASE" still finds the fixture's database.
  query->SetDatabaseName("DATA_BASE");
  EXPECT_EQ(query->Database(), &Database());
  query->SetDatabaseName("Outra");
  // An unknown name gives null here; the error only comes when the query is opened.
  EXPECT_EQ(query->Database(), nullptr);
  EXPECT_EQ(DatabaseErrorOf([&] { query->Open(); }), "Database 'Outra' not found");
  TDatabase second;
  // The duplicate check also ignores case, so "DATA_base" clashes with the existing name.
  EXPECT_EQ(DatabaseErrorOf([&] { second.SetDatabaseName("DATA_base"); }), "Duplicate database name 'DATA_base'");
}

TEST_F(DatabaseTest, ParamsAreRefusedWhileAttachedAndTakenWhenDetached) {
  TStringList params;
  params.Add("LANGUAGE=3");
  // Params are refused while the database is connected through a handle.
  EXPECT_EQ(DatabaseErrorOf([&] { Database().SetParams(params); }),
            "Cannot perform this operation on an open database");
  // A null handle detaches the database, after which params are taken.
  Database().SetHandle(nullptr);
  EXPECT_FALSE(Database().Connected());
  Database().SetParams(params);
  EXPECT_EQ(Database().Params().Values("LANGUAGE"), "3");
  // Reattaching the fixture's handle makes queries work again.
  Database().SetHandle(Handle());
  EXPECT_TRUE(Database().Connected());
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEM"), 3.0);
}

TEST_F(DatabaseTest, DetachingLeavesTheConnectionOpenForItsOwner) {
  auto query = NewQuery("SELECT ID FROM ITEM");
  query->Open();
  // Detaching closes the queries open on the database but leaves the connection itself usable
  // through its owner.
  Database().SetHandle(nullptr);
  EXPECT_FALSE(query->Active());
  auto statement = Connection().Prepare("SELECT COUNT(*) FROM ITEM");
  statement->Execute();
  ASSERT_TRUE(statement->Fetch());
  EXPECT_EQ(statement->Value(0).AsFloat(), 3.0);
}

TEST_F(DatabaseTest, AHandleThatIsNoOpenConnectionIsRefused) {
  // A pointer value that no connection was registered with.
  const hDBIDb bogus = reinterpret_cast<hDBIDb>(std::uintptr_t{0xDEAD});
  EXPECT_NE(DatabaseErrorOf([&] { Database().SetHandle(bogus); }).find("Invalid database handle"), std::string::npos);
  // The refused attach leaves the previous handle in place and queries still run.
  EXPECT_EQ(Database().Handle(), Handle());
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEM"), 3.0);
}

TEST_F(DatabaseTest, AHandleUnregisteredByItsOwnerFailsCleanly) {
  auto query = NewQuery("SELECT ID FROM ITEM");
  query->Prepare();
  // Once the owner unregisters the handle, prepared queries lose their preparation and opening
  // reports the invalid handle.
  Session().UnregisterConnection(Handle());
  EXPECT_FALSE(query->Prepared());
  EXPECT_NE(DatabaseErrorOf([&] { query->Open(); }).find("Invalid database handle"), std::string::npos);
}

TEST_F(DatabaseTest, AnUnattachedDatabaseOpensItsOwnConnectionAndRunsAfterConnect) {
  // Frees the fixture's database so its name is free for the one created here.
  FreeDatabase();
  auto own = OwnDatabase("Data_Base");
  int afterConnect = 0;
  own->AfterConnect = [&](TDatabase& database) {
    ++afterConnect;
    EXPECT_EQ(&database, own.get());
    EXPECT_EQ(database.Params().Values("DEFAULT COMPANY"), "1");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEM"), 3.0);  // runs on the connection just opened
  };
  EXPECT_FALSE(own->Connected());
  // The query finds the unconnected database by name and opening it connects through the driver on
  // demand.
  EXPECT_EQ(Scalar("SELECT MAX(ID) FROM ITEM"), 3.0);
  EXPECT_TRUE(own->Connected());
  EXPECT_EQ(afterConnect, 1);
  EXPECT_EQ(connectionsOpened_, 1);
  // A database connected through its own connection refuses params just as an attached one does.
  EXPECT_EQ(DatabaseErrorOf([&] { own->SetParams(TStringList()); }), "Cannot perform this operation on an open database");

  // Attaching to a handle closes the connection of its own and runs no after-connect step.
  own->SetHandle(Handle());
  // Queries now run over the attached handle; the unchanged counters show no new connection and no
  // after-connect call.
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEM"), 3.0);
  EXPECT_EQ(afterConnect, 1);
  EXPECT_EQ(connectionsOpened_, 1);
  own->SetHandle(nullptr);
  Session().UnregisterDriver("ORACLE");
}

TEST_F(DatabaseTest, AFailingAfterConnectLeavesTheDatabaseClosed) {
  FreeDatabase();
  auto own = OwnDatabase("Data_Base");
  own->AfterConnect = [](TDatabase&) { throw EDatabaseError("ORA-01924: role 'KOVRA_USER' not granted"); };
  // The exception thrown by AfterConnect leaves the query's open with its message unchanged.
  EXPECT_EQ(DatabaseErrorOf([&] { Scalar("SELECT 1 FROM DUAL"); }), "ORA-01924: role 'KOVRA_USER' not granted");
  // The connection is not kept after the failed after-connect step.
  EXPECT_FALSE(own->Connected());
  Session().UnregisterDriver("ORACLE");
  own->AfterConnect = nullptr;
  // With the driver gone, opening fails with an error that names the driver.
  EXPECT_EQ(DatabaseErrorOf([&] { own->Open(); }), "Driver 'ORACLE' is not registered");
}

TEST_F(DatabaseTest, OneTransactionThatCommitsOrRollsBack) {
  EXPECT_FALSE(Database().InTransaction());
  Database().StartTransaction();
  EXPECT_TRUE(Database().InTransaction());
  // Only one transaction at a time; starting a second is refused.
  EXPECT_EQ(DatabaseErrorOf([&] { Database().StartTransaction(); }), "A transaction is already active");
  Exec("DELETE FROM ITEM WHERE ID = 1");
  Database().Rollback();
  // The rollback undid the delete, so all 3 rows remain.
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEM"), 3.0);
  Database().StartTransaction();
  Exec("DELETE FROM ITEM WHERE ID = 1");
  Database().Commit();
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEM"), 2.0);
  // Commit and rollback without an active transaction are refused.
  EXPECT_EQ(DatabaseErrorOf([&] { Database().Commit(); }), "No transaction is active");
  EXPECT_EQ(DatabaseErrorOf([&] { Database().Rollback(); }), "No transaction is active");
}

TEST_F(DatabaseTest, CloseDataSetsClosesEveryDatasetOpenOnIt) {
  auto first = NewQuery("SELECT ID FROM ITEM");
  auto second = NewQuery("SELECT NOME FROM ITEM");
  auto closed = NewQuery("SELECT PRECO FROM ITEM");
  first->Open();
  second->Open();
  closed->Prepare();
  // Only open datasets count: the prepared one is left out, and datasets are indexed in opening
  // order, so the second query is at 1.
  EXPECT_EQ(Database().DataSetCount(), 2);
  EXPECT_EQ(&Database().DataSets(1), second.get());
  Database().CloseDataSets();
  EXPECT_FALSE(first->Active());
  EXPECT_FALSE(second->Active());
  EXPECT_EQ(Database().DataSetCount(), 0);
  // Closing the datasets does not disconnect the database.
  EXPECT_TRUE(Database().Connected());
}

TEST_F(DatabaseTest, AQueryOutlivingItsDatabaseIsClosedAndFailsClearly) {
  auto query = NewQuery("SELECT ID FROM ITEM");
  query->Open();
  // Freeing the database closes the queries open on it.
  FreeDatabase();
  EXPECT_FALSE(query->Active());
  // The query still looks its database up by name and now finds none.
  EXPECT_EQ(DatabaseErrorOf([&] { query->Open(); }), "Database 'data_base' not found");
}

}  // namespace
}  // namespace vcl::test
