#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "database/Database.h"
#include "platform/core/Variant.h"
#include "platform/sqlite/SqliteConnection.h"

namespace kovra::database::testing {

// A database file of its own for each test, with the schema (and, when asked, the demo data) in it.
class DatabaseTest : public ::testing::Test {
 protected:
  static constexpr const char* kRolePassword = "K7Q2M9X4TESTROLEPASSWORD00042";

  void SetUp() override;
  void TearDown() override;

  // Another connection to the same file, as a second program would open.
  std::unique_ptr<vcl::IDriverConnection> Connect() const;

  void FillDemo(const DemoScale& scale = {});

  // Runs a statement on the test's connection with its parameters bound by name.
  void Exec(const std::string& sql, const std::vector<std::pair<std::string, vcl::Variant>>& params = {});
  void Exec(vcl::IDriverConnection& connection, const std::string& sql,
            const std::vector<std::pair<std::string, vcl::Variant>>& params = {});
  // The first column of the first row, Null when there is no row.
  vcl::Variant Value(const std::string& sql, const std::vector<std::pair<std::string, vcl::Variant>>& params = {});
  vcl::Variant Value(vcl::IDriverConnection& connection, const std::string& sql,
                     const std::vector<std::pair<std::string, vcl::Variant>>& params = {});
  // Every row, each value as text.
  std::vector<std::vector<std::string>> Rows(const std::string& sql,
                                             const std::vector<std::pair<std::string, vcl::Variant>>& params = {});

  std::filesystem::path path_;
  std::unique_ptr<vcl::IDriverConnection> db_;
};

// The message of the database error that `action` raises; fails the test when it raises none.
template <typename Action>
std::string DatabaseErrorOf(Action&& action) {
  try {
    action();
  } catch (const std::exception& e) {
    return e.what();
  }
  ADD_FAILURE() << "no error was raised";
  return {};
}

}  // namespace kovra::database::testing
