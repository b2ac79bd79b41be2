#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>

#include "platform/sqlite/SqliteConnection.h"

namespace vcl::test {
namespace {

std::filesystem::path NewDatabasePath(const std::string& prefix) {
  static std::atomic<int> counter{0};
  std::string name = prefix + "_" + std::to_string(getpid()) + "_" + std::to_string(++counter);
  if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info())
    name += std::string("_") + test->test_suite_name() + "_" + test->name();
  // Parameterised tests name themselves "Instance/Suite" and "Test/Case".
  std::replace(name.begin(), name.end(), '/', '_');
  return ScratchFolder() / (name + ".db");
}

std::unique_ptr<IDriverStatement> Executed(IDriverConnection& connection, const std::string& sql,
                                           const Bindings& bindings) {
  auto statement = connection.Prepare(sql);
  for (const auto& [name, value] : bindings) statement->Bind(name, value);
  statement->Execute();
  return statement;
}

}  // namespace

std::filesystem::path ScratchFolder() {
  std::error_code error;
  if (std::filesystem::is_directory("/dev/shm", error)) return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

void Exec(IDriverConnection& connection, const std::string& sql, const Bindings& bindings) {
  Executed(connection, sql, bindings);
}

Variant Value(IDriverConnection& connection, const std::string& sql, const Bindings& bindings) {
  const auto statement = Executed(connection, sql, bindings);
  return statement->Fetch() ? statement->Value(0) : Variant::Null();
}

std::vector<std::vector<std::string>> Rows(IDriverConnection& connection, const std::string& sql,
                                           const Bindings& bindings) {
  const auto statement = Executed(connection, sql, bindings);
  std::vector<std::vector<std::string>> rows;
  while (statement->Fetch()) {
    std::vector<std::string> row;
    for (int c = 0; c < statement->ColumnCount(); ++c) row.push_back(statement->Value(c).AsString());
    rows.push_back(std::move(row));
  }
  return rows;
}

TestDatabase::TestDatabase(const std::string& prefix, TestContents contents, DataBaseName dataBase)
    : path_(NewDatabasePath(prefix)) {
  std::filesystem::remove(path_);
  if (contents != TestContents::Empty) kovra::database::InstallRoutines();
  connection_ = sqlite::Connect(path_.string());
  if (contents != TestContents::Empty) {
    kovra::database::CreateSchema(*connection_);
    kovra::database::SetRolePassword(*connection_, kRolePassword);
  }
  if (contents == TestContents::Demo) FillDemo();
  handle_ = Session().RegisterConnection(*connection_);
  if (dataBase == DataBaseName::Attached) {
    database_ = std::make_unique<TDatabase>();
    database_->SetDatabaseName("Data_Base");
    database_->SetHandle(handle_);
  }
}

// Unregistering a handle the test has already unregistered changes nothing.
TestDatabase::~TestDatabase() {
  database_.reset();
  Session().UnregisterConnection(handle_);
  connection_.reset();
  std::filesystem::remove(path_);
}

void TestDatabase::Exec(const std::string& sql, const Bindings& bindings) { test::Exec(*connection_, sql, bindings); }

Variant TestDatabase::Value(const std::string& sql, const Bindings& bindings) {
  return test::Value(*connection_, sql, bindings);
}

std::vector<std::vector<std::string>> TestDatabase::Rows(const std::string& sql, const Bindings& bindings) {
  return test::Rows(*connection_, sql, bindings);
}

void TestDatabase::FillDemo(const kovra::database::DemoScale& scale) {
  kovra::database::FillDemoData(*connection_, scale);
}

std::unique_ptr<IDriverConnection> TestDatabase::Connect() const { return sqlite::Connect(path_.string()); }

}  // namespace vcl::test
