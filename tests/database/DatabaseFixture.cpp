/*
 * Sets up a throwaway SQLite file database for each test and gives the tests small helpers to run
 * SQL on it. SetUp picks a file name, deletes any leftover file there, connects, and builds the
 * schema and role password. TearDown closes the connection before deleting the file. Exec, Value
 * and Rows all prepare the statement, bind every parameter by name and execute it. They differ
 * only in how much of the result they read.
 */
#include "DatabaseFixture.h"

#include <unistd.h>

#include <atomic>

namespace kovra::database::testing {
namespace {

// The name joins the process ID, a per-process counter and the test name. Parallel test processes
// therefore never share a file, and neither do repeated tests in one process.
std::filesystem::path NewDatabasePath() {
  // Atomic, so tests on several threads still get distinct numbers.
  static std::atomic<int> counter{0};
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  return std::filesystem::temp_directory_path() /
         ("kovra_db_" + std::to_string(getpid()) + "_" + std::to_string(++counter) + "_" + test->name() + ".db");
}

}  // namespace

// InstallRoutines runs before the first connection opens.
void DatabaseTest::SetUp() {
  InstallRoutines();
  path_ = NewDatabasePath();
  // Clears a file a crashed earlier run may have left under the same name.
  std::filesystem::remove(path_);
  db_ = vcl::sqlite::Connect(path_.string());
  CreateSchema(*db_);
  SetRolePassword(*db_, kRolePassword);
}

// The connection is released first, so the file is closed when it is removed.
void DatabaseTest::TearDown() {
  db_.reset();
  std::filesystem::remove(path_);
}

// Opens a second, independent connection to the same file.
std::unique_ptr<vcl::IDriverConnection> DatabaseTest::Connect() const { return vcl::sqlite::Connect(path_.string()); }

void DatabaseTest::FillDemo(const DemoScale& scale) { FillDemoData(*db_, scale); }

void DatabaseTest::Exec(const std::string& sql, const std::vector<std::pair<std::string, vcl::Variant>>& params) {
  Exec(*db_, sql, params);
}

void DatabaseTest::Exec(vcl::IDriverConnection& connection, const std::string& sql,
                        const std::vector<std::pair<std::string, vcl::Variant>>& params) {
  auto statement = connection.Prepare(sql);
  for (const auto& [name, value] : params) statement->Bind(name, value);
  statement->Execute();
}

vcl::Variant DatabaseTest::Value(const std::string& sql,
                                 const std::vector<std::pair<std::string, vcl::Variant>>& params) {
  return Value(*db_, sql, params);
}

vcl::Variant DatabaseTest::Value(vcl::IDriverConnection& connection, const std::string& sql,
                                 const std::vector<std::pair<std::string, vcl::Variant>>& params) {
  auto statement = connection.Prepare(sql);
  for (const auto& [name, value] : params) statement->Bind(name, value);
  statement->Execute();
  // Reads only the first row's first column and returns Null when there is no row.
  return statement->Fetch() ? statement->Value(0) : vcl::Variant::Null();
}

// Reads every row, turning each column into text with AsString.
std::vector<std::vector<std::string>> DatabaseTest::Rows(
    const std::string& sql, const std::vector<std::pair<std::string, vcl::Variant>>& params) {
  auto statement = db_->Prepare(sql);
  for (const auto& [name, value] : params) statement->Bind(name, value);
  statement->Execute();
  std::vector<std::vector<std::string>> rows;
  while (statement->Fetch()) {
    std::vector<std::string> row;
    for (int c = 0; c < statement->ColumnCount(); ++c) row.push_back(statement->Value(c).AsString());
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace kovra::database::testing
