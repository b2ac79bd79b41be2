#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Exceptions.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/data/Session.h"
#include "platform/sqlite/SqliteConnection.h"

namespace vcl::test {

// The text of the EDatabaseError an action raises; a test failure when it raises none.
template <typename Action>
std::string DatabaseErrorOf(Action action) {
  try {
    action();
  } catch (const EDatabaseError& error) {
    return error.what();
  }
  ADD_FAILURE() << "no EDatabaseError raised";
  return {};
}

// Memory-backed when the system has such a folder: every commit of a file on disk waits for the disk.
inline std::filesystem::path ScratchFolder() {
  std::error_code error;
  if (std::filesystem::is_directory("/dev/shm", error)) return "/dev/shm";
  return ::testing::TempDir();
}

// A fresh database file per test, opened the way the host opens it and attached to a
// TDatabase named "Data_Base", as the module finds it.
class DataFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = ScratchFolder() / (std::string("data_") + info->test_suite_name() + "_" + info->name() + ".db");
    std::filesystem::remove(path_);
    connection_ = sqlite::Connect(path_.string());
    handle_ = Session().RegisterConnection(*connection_);
    database_ = std::make_unique<TDatabase>();
    database_->SetDatabaseName("Data_Base");
    database_->SetHandle(handle_);
  }

  void TearDown() override {
    database_.reset();
    Session().UnregisterConnection(handle_);
    connection_.reset();
    std::filesystem::remove(path_);
  }

  void Exec(const std::string& sql) {
    TQuery query;
    query.SetDatabaseName("Data_Base");
    query.SQL().Add(sql);
    query.ExecSQL();
  }

  // The items table most tests work on: three rows, keys 1 to 3.
  void CreateItems() {
    Exec("CREATE TABLE ITEM (ID NUMBER(10) NOT NULL PRIMARY KEY, NOME VARCHAR2(40), PRECO NUMBER(12,2), "
         "CRIADO DATE, FOTO BLOB, OBS CLOB)");
    Exec("INSERT INTO ITEM (ID, NOME, PRECO, CRIADO) VALUES (1, 'Alfa', 10.5, TO_DATE('01/02/2024', 'DD-MM-YYYY'))");
    Exec("INSERT INTO ITEM (ID, NOME, PRECO) VALUES (2, 'beta', 20)");
    Exec("INSERT INTO ITEM (ID, NOME, PRECO) VALUES (3, 'Gama', NULL)");
  }

  // A query on "Data_Base" (written in another letter case, as some forms do).
  std::unique_ptr<TQuery> NewQuery(const std::string& sql) {
    auto query = std::make_unique<TQuery>();
    query->SetDatabaseName("data_base");
    query->SQL().Add(sql);
    return query;
  }

  double Scalar(const std::string& sql) {
    auto query = NewQuery(sql);
    query->Open();
    return query->Fields(0).AsFloat();
  }

  std::filesystem::path path_;
  std::unique_ptr<IDriverConnection> connection_;
  hDBIDb handle_ = nullptr;
  std::unique_ptr<TDatabase> database_;
};

}  // namespace vcl::test
