#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "platform/postgres/PostgresConnection.h"
#include "tests/postgres/PostgresServer.h"
#include "tests/support/OracleDialectCases.h"

namespace vcl::postgres {
namespace {

Variant Scalar(IDriverConnection& connection, const std::string& sql) {
  auto statement = connection.Prepare(sql);
  statement->Execute();
  return statement->Fetch() ? statement->Value(0) : Variant();
}

void Exec(IDriverConnection& connection, const std::string& sql) { connection.Prepare(sql)->Execute(); }

template <typename Case>
class DialectFixture : public ::testing::TestWithParam<Case> {
 protected:
  // The cases only read, but for one NEXTVAL of each sequence: the fixture is made once for each suite.
  static void SetUpTestSuite() {
    ServerCommand(
        "DROP SCHEMA IF EXISTS kovra_fin CASCADE; DROP SCHEMA IF EXISTS kovra CASCADE; DROP SEQUENCE IF EXISTS "
        "sq_local;"
        "CREATE SCHEMA kovra_fin; CREATE SCHEMA kovra;"
        "CREATE FUNCTION kovra.pkg_kovra__get_empresa() RETURNS numeric LANGUAGE sql AS 'SELECT 7';"
        "CREATE FUNCTION kovra.pkg_kovra__get_no_insert() RETURNS numeric LANGUAGE sql AS 'SELECT NULL::numeric';"
        "CREATE FUNCTION kovra.permissao_empresa(id numeric) RETURNS numeric LANGUAGE sql "
        "AS 'SELECT CASE WHEN id = 1 THEN 1 ELSE 0 END';"
        // The conventions the database's NLS procedure gives a Brazilian session.
        "CREATE FUNCTION kovra.set_nls_parameters() RETURNS void LANGUAGE plpgsql AS $$ BEGIN "
        "PERFORM public.ora_pacote_define('NLS_LANGUAGE', 'BRAZILIAN PORTUGUESE'); "
        "PERFORM public.ora_pacote_define('NLS_NUMERIC_CHARACTERS', ',.'); "
        "PERFORM public.ora_pacote_define('NLS_DATE_FORMAT', 'DD/MM/YYYY'); END $$");
    const auto connection = Connect(ServerAddress());
    Exec(*connection,
         "CREATE TABLE KOVRA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO NUMBER(10) PRIMARY KEY, "
         "DESCRICAO VARCHAR2(60) NOT NULL, COMISSAO_FIXA NUMBER(7,2), DATA_CADASTRO DATE)");
    Exec(*connection,
         "INSERT INTO KOVRA_FIN.TIPO_COMISSAO VALUES (1, 'Padrão', 2.5, "
         "TO_DATE('10/03/2026 08:30:00', 'DD/MM/YYYY HH24:MI:SS'))");
    Exec(*connection, "CREATE SEQUENCE KOVRA_FIN.SQ_TIPO_COMISSAO");
    Exec(*connection, "CREATE SEQUENCE SQ_LOCAL START WITH 100 INCREMENT BY 5");
  }

  void SetUp() override { connection_ = Connect(ServerAddress()); }

  std::unique_ptr<IDriverConnection> connection_;
};

// A session whose NLS procedure made it Brazilian.
template <typename Case>
class BrazilianFixture : public DialectFixture<Case> {
 protected:
  void SetUp() override {
    DialectFixture<Case>::SetUp();
    Exec(*this->connection_, "BEGIN KOVRA.SET_NLS_PARAMETERS; END;");
  }
};

class PostgresDialectTest : public DialectFixture<DialectCase> {};
class PostgresDialectErrorTest : public DialectFixture<DialectError> {};
class BrazilianSessionTest : public BrazilianFixture<DialectCase> {};
class BrazilianSessionErrorTest : public BrazilianFixture<DialectError> {};

void ExpectAnswer(IDriverConnection& connection, const DialectCase& c) {
  try {
    EXPECT_EQ(Scalar(connection, c.sql), c.expected) << c.construct;
  } catch (const EDatabaseError& e) {
    ADD_FAILURE() << c.construct << ": " << e.what();
  }
}

void ExpectError(IDriverConnection& connection, const DialectError& c) {
  try {
    ADD_FAILURE() << c.construct << ": gave " << Scalar(connection, c.sql).AsString();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), c.error) << c.construct;
  }
}

TEST_P(PostgresDialectTest, RunsUnchanged) { ExpectAnswer(*connection_, GetParam()); }
TEST_P(PostgresDialectErrorTest, FailsAsOracle) { ExpectError(*connection_, GetParam()); }
TEST_P(BrazilianSessionTest, RunsUnchanged) { ExpectAnswer(*connection_, GetParam()); }
TEST_P(BrazilianSessionErrorTest, FailsAsOracle) { ExpectError(*connection_, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Oracle, PostgresDialectTest, ::testing::ValuesIn(kDialectCases));
INSTANTIATE_TEST_SUITE_P(Oracle, PostgresDialectErrorTest, ::testing::ValuesIn(kDialectErrors));
INSTANTIATE_TEST_SUITE_P(Oracle, BrazilianSessionTest, ::testing::ValuesIn(kBrazilianSessionCases));
INSTANTIATE_TEST_SUITE_P(Oracle, BrazilianSessionErrorTest, ::testing::ValuesIn(kBrazilianSessionErrors));

}  // namespace
}  // namespace vcl::postgres
