#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include "platform/data/Query.h"
#include "platform/sqlite/SqliteConnection.h"

namespace vcl::test {

std::filesystem::path ScratchFolder() {
  std::error_code error;
  if (std::filesystem::is_directory("/dev/shm", error)) return "/dev/shm";
  return ::testing::TempDir();
}

TestDatabase::TestDatabase(const std::string& prefix) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  path_ = ScratchFolder() / (prefix + "_" + info->test_suite_name() + "_" + info->name() + ".db");
  std::filesystem::remove(path_);
  connection_ = sqlite::Connect(path_.string());
  handle_ = Session().RegisterConnection(*connection_);
  database_ = std::make_unique<TDatabase>();
  database_->SetDatabaseName("Data_Base");
  database_->SetHandle(handle_);
}

// Unregistering a handle the test has already unregistered changes nothing.
TestDatabase::~TestDatabase() {
  database_.reset();
  Session().UnregisterConnection(handle_);
  connection_.reset();
  std::filesystem::remove(path_);
}

void TestDatabase::Exec(const std::string& sql) {
  TQuery query;
  query.SetDatabaseName("Data_Base");
  query.SQL().Add(sql);
  query.ExecSQL();
}

}  // namespace vcl::test
