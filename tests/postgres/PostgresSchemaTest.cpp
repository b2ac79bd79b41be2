#include <gtest/gtest.h>

#include "database/Database.h"
#include "platform/postgres/PostgresConnection.h"
#include "tests/postgres/PostgresServer.h"

namespace vcl::postgres {
namespace {

// The module's schema is one list of Oracle statements: the same list makes the PostgreSQL database.
TEST(PostgresSchemaTest, TheModulesSchemaIsMadeFromTheSameStatements) {
  ServerCommand("DROP DATABASE IF EXISTS esquema WITH (FORCE)", "postgres");
  ServerCommand("CREATE DATABASE esquema", "postgres");
  ServerCommand("CREATE EXTENSION orafce", "esquema");
  auto connection = Connect(ServerAddress("esquema"));
  kovra::database::CreateSchema(*connection);
  auto count = connection->Prepare("SELECT COUNT(*) FROM KOVRA.MENSAGEM_ERRO");
  count->Execute();
  ASSERT_TRUE(count->Fetch());
  EXPECT_GT(count->Value(0).AsInteger(), 0);
}

}  // namespace
}  // namespace vcl::postgres
