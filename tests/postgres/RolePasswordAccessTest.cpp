#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "database/Database.h"
#include "database/PostgresRoutines.h"
#include "platform/core/Exceptions.h"
#include "platform/postgres/PostgresConnection.h"
#include "tests/postgres/PostgresServer.h"

namespace vcl::postgres {
namespace {

constexpr const char* kDatabase = "papel_acesso";
constexpr const char* kOtherLogin = "kovra_outro_login";
constexpr const char* kRolePassword = "R0LEPASSWORDFORACCESSTEST0001";

// What a statement gives another login of the server: its first value, or its error.
std::string AnswerAs(const std::string& login, const std::string& sql) {
  try {
    auto connection = Connect(ServerAddress(kDatabase) + " user=" + login);
    auto statement = connection->Prepare(sql);
    statement->Execute();
    return statement->Fetch() ? statement->Value(0).AsString() : "";
  } catch (const EDatabaseError& e) {
    return e.Message();
  }
}

// A Kovra database whose owner's default privileges give every login its tables and schemas, as a careless server
// may be set up, and another login of the server to which the owner granted nothing.
class RolePasswordAccessTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ServerCommand(std::string("DROP DATABASE IF EXISTS ") + kDatabase + " WITH (FORCE)", "postgres");
    ServerCommand(std::string("DROP ROLE IF EXISTS ") + kOtherLogin, "postgres");
    ServerCommand(std::string("CREATE ROLE ") + kOtherLogin + " LOGIN", "postgres");
    ServerCommand(std::string("CREATE DATABASE ") + kDatabase, "postgres");
    ServerCommand("CREATE EXTENSION orafce; ALTER DEFAULT PRIVILEGES GRANT SELECT ON TABLES TO PUBLIC;"
                  "ALTER DEFAULT PRIVILEGES GRANT USAGE ON SCHEMAS TO PUBLIC",
                  kDatabase);
    auto connection = Connect(ServerAddress(kDatabase));
    kovra::database::CreateSchema(*connection);
    kovra::database::RecordRolePasswordOnServer(*connection, kRolePassword);
  }

  static void TearDownTestSuite() {
    ServerCommand(std::string("DROP DATABASE IF EXISTS ") + kDatabase + " WITH (FORCE)", "postgres");
    ServerCommand(std::string("DROP ROLE IF EXISTS ") + kOtherLogin, "postgres");
  }
};

TEST_F(RolePasswordAccessTest, AnotherLoginNeitherReadsTheHashNorTriesPasswords) {
  ASSERT_EQ(AnswerAs(kOtherLogin, "SELECT COUNT(*) FROM DUAL WHERE EXISTS (SELECT 1 FROM KOVRA.MENSAGEM_ERRO)"), "1")
      << "the default privileges give the other tables";
  EXPECT_EQ(AnswerAs(kOtherLogin, "SELECT HASH_SENHA FROM KOVRA.SENHA_PAPEL"), "ORA-01031: insufficient privileges");
  EXPECT_EQ(AnswerAs(kOtherLogin, std::string("SET ROLE KOVRA_USER IDENTIFIED BY ") + kRolePassword),
            "ORA-01031: insufficient privileges");
  EXPECT_EQ(AnswerAs("kovra", std::string("SET ROLE KOVRA_USER IDENTIFIED BY ") + kRolePassword), "");
}

}  // namespace
}  // namespace vcl::postgres
