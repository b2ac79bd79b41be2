#include <gtest/gtest.h>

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
    Session().RegisterDriver("ORACLE", [this](const TStringList& params) {
      ++connectionsOpened_;
      return sqlite::Connect(params.Values("SERVER NAME"));
    });
    auto database = std::make_unique<TDatabase>();
    database->SetDatabaseName(name);
    database->SetDriverName("ORACLE");
    TStringList params;
    params.Add("SERVER NAME=" + path_.string());
    params.Add("DEFAULT COMPANY=1");
    database->SetParams(params);
    return database;
  }

  int connectionsOpened_ = 0;
};

TEST_F(DatabaseTest, QueriesFindTheirDatabaseByNameInAnyCase) {
  auto query = NewQuery("SELECT COUNT(*) FROM ITEM");
  EXPECT_EQ(query->Database(), database_.get());
  query->SetDatabaseName("DATA_BASE");
  EXPECT_EQ(query->Database(), database_.get());
  query->SetDatabaseName("Outra");
  EXPECT_EQ(query->Database(), nullptr);
  EXPECT_EQ(DatabaseErrorOf([&] { query->Open(); }), "Database 'Outra' not found");
  TDatabase second;
  EXPECT_EQ(DatabaseErrorOf([&] { second.SetDatabaseName("DATA_base"); }), "Duplicate database name 'DATA_base'");
}

TEST_F(DatabaseTest, ParamsAreRefusedWhileAttachedAndTakenWhenDetached) {
  TStringList params;
  params.Add("LANGUAGE=3");
  EXPECT_EQ(DatabaseErrorOf([&] { database_->SetParams(params); }),
            "Cannot perform this operation on an open database");
  database_->SetHandle(nullptr);
  EXPECT_FALSE(database_->Connected());
  database_->SetParams(params);
  EXPECT_EQ(database_->Params().Values("LANGUAGE"), "3");
  database_->SetHandle(handle_);
  EXPECT_TRUE(database_->Connected());
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEM"), 3.0);
}

TEST_F(DatabaseTest, DetachingLeavesTheConnectionOpenForItsOwner) {
  auto query = NewQuery("SELECT ID FROM ITEM");
  query->Open();
  database_->SetHandle(nullptr);
  EXPECT_FALSE(query->Active());
  auto statement = connection_->Prepare("SELECT COUNT(*) FROM ITEM");
  statement->Execute();
  ASSERT_TRUE(statement->Fetch());
  EXPECT_EQ(statement->Value(0).AsFloat(), 3.0);
}

TEST_F(DatabaseTest, AHandleThatIsNoOpenConnectionIsRefused) {
  const hDBIDb bogus = reinterpret_cast<hDBIDb>(std::uintptr_t{0xDEAD});
  EXPECT_NE(DatabaseErrorOf([&] { database_->SetHandle(bogus); }).find("Invalid database handle"), std::string::npos);
  EXPECT_EQ(database_->Handle(), handle_);
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEM"), 3.0);
}

TEST_F(DatabaseTest, AHandleUnregisteredByItsOwnerFailsCleanly) {
  auto query = NewQuery("SELECT ID FROM ITEM");
  query->Prepare();
  Session().UnregisterConnection(handle_);
  EXPECT_FALSE(query->Prepared());
  EXPECT_NE(DatabaseErrorOf([&] { query->Open(); }).find("Invalid database handle"), std::string::npos);
  handle_ = Session().RegisterConnection(*connection_);
}

TEST_F(DatabaseTest, AnUnattachedDatabaseOpensItsOwnConnectionAndRunsAfterConnect) {
  database_.reset();
  auto own = OwnDatabase("Data_Base");
  int afterConnect = 0;
  own->AfterConnect = [&](TDatabase& database) {
    ++afterConnect;
    EXPECT_EQ(&database, own.get());
    EXPECT_EQ(database.Params().Values("DEFAULT COMPANY"), "1");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEM"), 3.0);  // runs on the connection just opened
  };
  EXPECT_FALSE(own->Connected());
  EXPECT_EQ(Scalar("SELECT MAX(ID) FROM ITEM"), 3.0);
  EXPECT_TRUE(own->Connected());
  EXPECT_EQ(afterConnect, 1);
  EXPECT_EQ(connectionsOpened_, 1);
  EXPECT_EQ(DatabaseErrorOf([&] { own->SetParams(TStringList()); }), "Cannot perform this operation on an open database");

  // Attaching to a handle closes the connection of its own and runs no after-connect step.
  own->SetHandle(handle_);
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEM"), 3.0);
  EXPECT_EQ(afterConnect, 1);
  EXPECT_EQ(connectionsOpened_, 1);
  own->SetHandle(nullptr);
  Session().UnregisterDriver("ORACLE");
}

TEST_F(DatabaseTest, AFailingAfterConnectLeavesTheDatabaseClosed) {
  database_.reset();
  auto own = OwnDatabase("Data_Base");
  own->AfterConnect = [](TDatabase&) { throw EDatabaseError("ORA-01924: role 'KOVRA_USER' not granted"); };
  EXPECT_EQ(DatabaseErrorOf([&] { Scalar("SELECT 1 FROM DUAL"); }), "ORA-01924: role 'KOVRA_USER' not granted");
  EXPECT_FALSE(own->Connected());
  Session().UnregisterDriver("ORACLE");
  own->AfterConnect = nullptr;
  EXPECT_EQ(DatabaseErrorOf([&] { own->Open(); }), "Driver 'ORACLE' is not registered");
}

TEST_F(DatabaseTest, OneTransactionThatCommitsOrRollsBack) {
  EXPECT_FALSE(database_->InTransaction());
  database_->StartTransaction();
  EXPECT_TRUE(database_->InTransaction());
  EXPECT_EQ(DatabaseErrorOf([&] { database_->StartTransaction(); }), "A transaction is already active");
  Exec("DELETE FROM ITEM WHERE ID = 1");
  database_->Rollback();
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEM"), 3.0);
  database_->StartTransaction();
  Exec("DELETE FROM ITEM WHERE ID = 1");
  database_->Commit();
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEM"), 2.0);
  EXPECT_EQ(DatabaseErrorOf([&] { database_->Commit(); }), "No transaction is active");
  EXPECT_EQ(DatabaseErrorOf([&] { database_->Rollback(); }), "No transaction is active");
}

TEST_F(DatabaseTest, CloseDataSetsClosesEveryDatasetOpenOnIt) {
  auto first = NewQuery("SELECT ID FROM ITEM");
  auto second = NewQuery("SELECT NOME FROM ITEM");
  auto closed = NewQuery("SELECT PRECO FROM ITEM");
  first->Open();
  second->Open();
  closed->Prepare();
  EXPECT_EQ(database_->DataSetCount(), 2);
  EXPECT_EQ(&database_->DataSets(1), second.get());
  database_->CloseDataSets();
  EXPECT_FALSE(first->Active());
  EXPECT_FALSE(second->Active());
  EXPECT_EQ(database_->DataSetCount(), 0);
  EXPECT_TRUE(database_->Connected());
}

TEST_F(DatabaseTest, AQueryOutlivingItsDatabaseIsClosedAndFailsClearly) {
  auto query = NewQuery("SELECT ID FROM ITEM");
  query->Open();
  database_.reset();
  EXPECT_FALSE(query->Active());
  EXPECT_EQ(DatabaseErrorOf([&] { query->Open(); }), "Database 'data_base' not found");
}

}  // namespace
}  // namespace vcl::test
