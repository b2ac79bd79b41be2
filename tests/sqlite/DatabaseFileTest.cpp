#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/core/Exceptions.h"
#include "tests/sqlite/TempDatabase.h"

// The database file itself: how it is made, which files are taken for one, and what a file that can no longer be
// written, or a statement SQLite cannot take, tells the user.
namespace vcl::sqlite {
namespace {

namespace fs = std::filesystem;

std::string ErrorOf(IDriverConnection& connection, const std::string& sql) {
  try {
    Exec(connection, sql);
  } catch (const EDatabaseError& e) {
    return e.Message();
  }
  return "";
}

// It holds the role password's hash.
TEST(DatabaseFileTest, ANewDatabaseIsReadableByItsOwnerOnly) {
  TempDatabase database;
  auto connection = database.Open();
  EXPECT_EQ(fs::status(database.Path()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST(DatabaseFileTest, AnExistingDatabaseIsNeverCreatedWhereThereIsNone) {
  TempDatabase database;
  EXPECT_THROW(ConnectExisting(database.Path()), EDatabaseError);
  EXPECT_FALSE(fs::exists(database.Path()));
  { auto created = database.Open(); }
  auto reopened = ConnectExisting(database.Path());
  EXPECT_EQ(Scalar(*reopened, "SELECT 1 FROM DUAL").AsInteger(), 1);
}

TEST(DatabaseFileTest, AFileThatCannotBeWrittenAnyMoreIsReportedAsReadOnly) {
  TempDatabase database;
  auto connection = database.Open();
  Exec(*connection, "CREATE TABLE KOVRA.T (N NUMBER)");
  const std::string moved = database.Path() + ".movido";
  ASSERT_EQ(std::rename(database.Path().c_str(), moved.c_str()), 0);
  EXPECT_EQ(ErrorOf(*connection, "INSERT INTO KOVRA.T (N) VALUES (1)"), "ORA-16000: database open for read-only access");
  fs::remove(moved);
}

TEST(DatabaseFileTest, AnExpressionNestedTooDeeplyIsReportedAsSuch) {
  TempDatabase database;
  auto connection = database.Open();
  std::string expression = "1";
  for (int level = 0; level < 1100; ++level) expression = "1 + (" + expression + ")";
  const std::string error = ErrorOf(*connection, "SELECT " + expression + " FROM DUAL");
  EXPECT_EQ(error.rfind("ORA-01795: ", 0), 0u) << error;
}

}  // namespace
}  // namespace vcl::sqlite
