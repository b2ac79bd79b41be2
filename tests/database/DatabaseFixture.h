#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "database/Database.h"
#include "platform/core/Variant.h"
#include "tests/support/TestDatabase.h"

namespace kovra::database::testing {

using vcl::test::kRolePassword;

// A database of its own for each test, with the schema (and, when asked, the demo data) in it: a file, or a
// database on a PostgreSQL server when the program runs on one (TestDatabase.h).
class DatabaseTest : public ::testing::Test {
 protected:
  // Another connection to the same database, as a second program would open.
  std::unique_ptr<vcl::IDriverConnection> Connect() const { return database_.Connect(); }

  void FillDemo(const DemoScale& scale = {}) { database_.FillDemo(scale); }

  // Runs a statement on the test's connection, or on another one, with its parameters bound by name.
  void Exec(const std::string& sql, const vcl::test::Bindings& params = {}) { database_.Exec(sql, params); }
  void Exec(vcl::IDriverConnection& connection, const std::string& sql, const vcl::test::Bindings& params = {}) {
    vcl::test::Exec(connection, sql, params);
  }
  // The first column of the first row, Null when there is no row.
  vcl::Variant Value(const std::string& sql, const vcl::test::Bindings& params = {}) {
    return database_.Value(sql, params);
  }
  vcl::Variant Value(vcl::IDriverConnection& connection, const std::string& sql,
                     const vcl::test::Bindings& params = {}) {
    return vcl::test::Value(connection, sql, params);
  }
  // Every row, each value as text.
  std::vector<std::vector<std::string>> Rows(const std::string& sql, const vcl::test::Bindings& params = {}) {
    return database_.Rows(sql, params);
  }

  vcl::test::TestDatabase database_{"database", vcl::test::TestContents::Schema, vcl::test::DataBaseName::LeftFree};
  vcl::IDriverConnection* db_ = &database_.Connection();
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
