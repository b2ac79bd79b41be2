/*
 * Gives each test a new SQLite file, registered with the session and attached as a TDatabase named
 * "Data_Base". Queries that name it reach that file. The destructor undoes the steps in reverse
 * order and deletes the file.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/data/Session.h"
#include "platform/sqlite/SqliteConnection.h"

namespace vcl::qt::test {

// A fresh embedded database attached as "Data_Base" for one test.
class TestDatabase {
 public:
  TestDatabase() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::error_code error;
    // Prefers /dev/shm when it is a directory, and otherwise the test temporary folder. The
    // error_code overload keeps a failed check from throwing.
    const std::filesystem::path folder =
        std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : ::testing::TempDir();
    // The file is named after the suite and the test, so tests running at the same time do not
    // share a file.
    path_ = folder / (std::string("qt_") + info->test_suite_name() + "_" + info->name() + ".db");
    // Deletes any file left from an earlier run, so the schema starts empty.
    std::filesystem::remove(path_);
    connection_ = sqlite::Connect(path_.string());
    handle_ = Session().RegisterConnection(*connection_);
    database_ = std::make_unique<TDatabase>();
    database_->SetDatabaseName("Data_Base");
    database_->SetHandle(handle_);
  }

  // The database goes before its handle is unregistered, and the connection closes before its file
  // is removed.
  ~TestDatabase() {
    database_.reset();
    Session().UnregisterConnection(handle_);
    connection_.reset();
    std::filesystem::remove(path_);
  }

  // Each statement runs through its own query bound to "Data_Base", and nothing is read back.
  void Exec(const std::string& sql) {
    TQuery query;
    query.SetDatabaseName("Data_Base");
    query.SQL().Add(sql);
    query.ExecSQL();
  }

 private:
  std::filesystem::path path_;
  std::unique_ptr<IDriverConnection> connection_;
  hDBIDb handle_ = nullptr;
  std::unique_ptr<TDatabase> database_;
};

}  // namespace vcl::qt::test
