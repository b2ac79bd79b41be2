/*
 * Checks that each failing statement run on an in-memory SQLite connection raises EDatabaseError
 * whose message is exactly the Oracle error text listed for it. A suite-wide setup registers a
 * server routine that always throws. Each test's SetUp builds a fresh schema with named and
 * unnamed keys, foreign keys and checks, plus a few rows, so every case starts from the same data.
 * The parameterized test prepares and executes one case's SQL. Two more tests check that bound
 * values stay out of error text and that a statement failing part way leaves the rows as they
 * were.
 */
#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "platform/sqlite/Routines.h"
#include "tests/sqlite/TempDatabase.h"

namespace vcl::sqlite {
namespace {

// One error case: a label printed with any failure, the statement to run, and the exact message it
// must raise.
struct ErrorCase {
  const char* what;
  const char* sql;
  const char* expected;  // the whole Oracle text
};

// The cases lean on the rows SetUp inserts: ESPECIE ids 1 and 2 with CODIGO 10 and 11, TIPO 1
// pointing at ESPECIE 1, REGRA 1 pointing at ESPECIE 2, LINHA 1, and FAIXA 1 ranging from 0 to 5.
// Changing those rows changes which constraint each case hits. Every case with text after a first
// statement or block expects ORA-00911.
const ErrorCase kCases[] = {
    {"duplicate key", "INSERT INTO KOVRA_FIN.ESPECIE (ID, CODIGO, NOME) VALUES (1, 9, 'x')",
     "ORA-00001: unique constraint (KOVRA_FIN.PK_ESPECIE) violated"},
    {"duplicate unique column", "INSERT INTO KOVRA_FIN.ESPECIE (ID, CODIGO, NOME) VALUES (9, 10, 'x')",
     "ORA-00001: unique constraint (KOVRA_FIN.UK_ESPECIE_CODIGO) violated"},
    {"duplicate of an unnamed key", "INSERT INTO KOVRA_VEN.LINHA (ID) VALUES (1)",
     "ORA-00001: unique constraint (KOVRA_VEN.SYS_C0000005) violated"},
    {"missing table", "SELECT * FROM KOVRA_FIN.NAO_EXISTE", "ORA-00942: table or view does not exist"},
    {"unknown schema is a missing table", "SELECT * FROM OUTRO.ESPECIE", "ORA-00942: table or view does not exist"},
    {"NULL into NOT NULL", "INSERT INTO KOVRA_FIN.ESPECIE (ID, CODIGO) VALUES (5, 5)",
     "ORA-01400: cannot insert NULL into (\"KOVRA_FIN\".\"ESPECIE\".\"NOME\")"},
    {"NULL into a key", "INSERT INTO KOVRA_FIN.ESPECIE (CODIGO, NOME) VALUES (5, 'x')",
     "ORA-01400: cannot insert NULL into (\"KOVRA_FIN\".\"ESPECIE\".\"ID\")"},
    {"update to NULL", "UPDATE KOVRA_FIN.ESPECIE SET NOME = ''",
     "ORA-01407: cannot update (\"KOVRA_FIN\".\"ESPECIE\".\"NOME\") to NULL"},
    {"parent key missing", "INSERT INTO KOVRA_FIN.TIPO (ID, ID_ESPECIE) VALUES (2, 99)",
     "ORA-02291: integrity constraint (KOVRA_FIN.FK_TIPO_ESPECIE) violated - parent key not found"},
    {"child record found", "DELETE KOVRA_FIN.ESPECIE WHERE ID = 1",
     "ORA-02292: integrity constraint (KOVRA_FIN.FK_TIPO_ESPECIE) violated - child record found"},
    {"the second of two keys to one parent", "INSERT INTO KOVRA_FIN.REGRA (ID, ESPECIE_FIXA, ESPECIE_VARIAVEL) VALUES (2, 1, 42)",
     "ORA-02291: integrity constraint (KOVRA_FIN.FK_REGRA_VARIAVEL) violated - parent key not found"},
    {"an update breaking a key", "UPDATE KOVRA_FIN.REGRA SET ESPECIE_FIXA = 42",
     "ORA-02291: integrity constraint (KOVRA_FIN.FK_REGRA_FIXA) violated - parent key not found"},
    {"deleting a parent that one of several keys uses", "DELETE FROM KOVRA_FIN.ESPECIE WHERE ID = 2",
     "ORA-02292: integrity constraint (KOVRA_FIN.FK_REGRA_VARIAVEL) violated - child record found"},
    {"check of a column", "INSERT INTO KOVRA_FIN.FAIXA VALUES (2, -1, 5)",
     "ORA-02290: check constraint (KOVRA_FIN.CK_FAIXA_MINIMO) violated"},
    {"unnamed check of a column", "INSERT INTO KOVRA_FIN.FAIXA VALUES (2, 0, 1000)",
     "ORA-02290: check constraint (KOVRA_FIN.SYS_C0000011) violated"},
    {"check of the table over two columns", "INSERT INTO KOVRA_FIN.FAIXA VALUES (2, 6, 5)",
     "ORA-02290: check constraint (KOVRA_FIN.CK_FAIXA_ORDEM) violated"},
    {"check broken inside a block", "BEGIN UPDATE KOVRA_FIN.FAIXA SET MAXIMO = -1; END;",
     "ORA-02290: check constraint (KOVRA_FIN.CK_FAIXA_ORDEM) violated"},
    {"check broken by a merge",
     "MERGE INTO KOVRA_FIN.FAIXA F USING DUAL ON (F.ID = 1) WHEN MATCHED THEN UPDATE SET MINIMO = -1",
     "ORA-02290: check constraint (KOVRA_FIN.CK_FAIXA_MINIMO) violated"},
    {"unknown column", "SELECT NADA FROM KOVRA_FIN.ESPECIE", "ORA-00904: \"NADA\": invalid identifier"},
    {"unknown function", "SELECT FOO(1) FROM DUAL", "ORA-00904: \"FOO\": invalid identifier"},
    {"syntax", "SELECT FROM WHERE", "ORA-00933: SQL command not properly ended"},
    {"second statement", "SELECT 1 FROM DUAL; DELETE KOVRA_FIN.TIPO", "ORA-00911: invalid character"},
    {"second statement after a typed condition", "SELECT * FROM KOVRA_FIN.ESPECIE WHERE 1 = 1; DROP TABLE KOVRA_FIN.TIPO --",
     "ORA-00911: invalid character"},
    {"two semicolons", "SELECT 1 FROM DUAL;;", "ORA-00911: invalid character"},
    {"text after a block", "BEGIN NULL; END; DELETE KOVRA_FIN.TIPO", "ORA-00911: invalid character"},
    {"unterminated string", "SELECT 'abc FROM DUAL", "ORA-01756: quoted string not properly terminated"},
    {"empty text", "  -- nothing\n", "ORA-00900: invalid SQL statement"},
    {"unknown command", "FROB X", "ORA-00900: invalid SQL statement"},
    {"Oracle command not carried", "GRANT SELECT ON X TO Y", "ORA-03001: unimplemented feature: GRANT"},
    {"routine error passes through", "BEGIN KOVRA.PKG_TESTE.FALHA; END;", "ORA-20001: Falha do teste"},
    {"routine error inside a query", "SELECT KOVRA.PKG_TESTE.FALHA FROM DUAL", "ORA-20001: Falha do teste"},
    {"unknown routine", "BEGIN KOVRA.PKG_TESTE.NADA(1); END;", "ORA-06550: PLS-00201: identifier 'KOVRA.PKG_TESTE.NADA' must be declared"},
    {"missing sequence", "SELECT KOVRA_FIN.SQ_NADA.NEXTVAL FROM DUAL", "ORA-02289: sequence does not exist"},
    {"day beyond its month", "SELECT TO_DATE('31/02/2026', 'DD/MM/YYYY') FROM DUAL",
     "ORA-01839: date not valid for month specified"},
    {"day beyond any month", "SELECT TO_DATE('32/01/2026', 'DD/MM/YYYY') FROM DUAL",
     "ORA-01847: day of month must be between 1 and last day of month"},
    {"bad month", "SELECT TO_DATE('01/13/2026', 'DD/MM/YYYY') FROM DUAL", "ORA-01843: not a valid month"},
    {"not a number", "SELECT TO_NUMBER('12a') FROM DUAL", "ORA-01722: invalid number"},
    {"unbound parameter", "SELECT * FROM KOVRA_FIN.ESPECIE WHERE ID = :ID", "ORA-01008: not all variables bound"},
};

// Every test gets its own connection from SetUp, so a case that changes rows cannot affect the
// next one.
class ErrorTextTest : public ::testing::TestWithParam<ErrorCase> {
 protected:
  // Runs once for the whole suite, registering in the ServerRoutines() registry rather than on a
  // connection. The routine throws instead of returning, so the two ORA-20001 cases check that a
  // routine's own error reaches the caller unchanged, from a block and from a query.
  static void SetUpTestSuite() {
    ServerRoutines().Define("KOVRA.PKG_TESTE.FALHA", [](RoutineContext&, const std::vector<Variant>&) -> Variant {
      throw EDatabaseError("ORA-20001: Falha do teste");
    });
  }

  void SetUp() override {
    // A ":memory:" SQLite database is new and empty for each connection, so each test sees only
    // what the following statements create.
    connection_ = Connect(":memory:");
    // PK_ESPECIE and UK_ESPECIE_CODIGO are named so the duplicate cases can check that the message
    // carries the declared name of the key that was hit.
    Exec(*connection_, "CREATE TABLE KOVRA_FIN.ESPECIE (ID NUMBER CONSTRAINT PK_ESPECIE PRIMARY KEY, CODIGO NUMBER, "
                       "NOME VARCHAR2(40) NOT NULL, CONSTRAINT UK_ESPECIE_CODIGO UNIQUE (CODIGO))");
    Exec(*connection_, "CREATE TABLE KOVRA_FIN.TIPO (ID NUMBER PRIMARY KEY, ID_ESPECIE NUMBER, "
                       "CONSTRAINT FK_TIPO_ESPECIE FOREIGN KEY (ID_ESPECIE) REFERENCES KOVRA_FIN.ESPECIE (ID))");
    // LINHA's key has no name, so a duplicate on it reports a generated SYS_C name instead.
    Exec(*connection_, "CREATE TABLE KOVRA_VEN.LINHA (ID NUMBER PRIMARY KEY)");
    // REGRA has two foreign keys to the same parent, so the cases can check that the message names
    // the key actually broken, not simply the first one declared.
    Exec(*connection_, "CREATE TABLE KOVRA_FIN.REGRA (ID NUMBER PRIMARY KEY, "
                       "ESPECIE_FIXA NUMBER CONSTRAINT FK_REGRA_FIXA REFERENCES KOVRA_FIN.ESPECIE (ID), "
                       "ESPECIE_VARIAVEL NUMBER CONSTRAINT FK_REGRA_VARIAVEL REFERENCES KOVRA_FIN.ESPECIE (ID))");
    // FAIXA holds a named column check, an unnamed column check and a table check across two
    // columns, one kind for each check case.
    Exec(*connection_, "CREATE TABLE KOVRA_FIN.FAIXA (ID NUMBER PRIMARY KEY, "
                       "MINIMO NUMBER CONSTRAINT CK_FAIXA_MINIMO CHECK (MINIMO >= 0), MAXIMO NUMBER CHECK (MAXIMO < 1000), "
                       "CONSTRAINT CK_FAIXA_ORDEM CHECK (MINIMO <= MAXIMO))");
    Exec(*connection_, "INSERT INTO KOVRA_FIN.ESPECIE VALUES (1, 10, 'Comissão')");
    Exec(*connection_, "INSERT INTO KOVRA_FIN.ESPECIE VALUES (2, 11, 'Variável')");
    // REGRA 1 uses ESPECIE 2 only through ESPECIE_VARIAVEL, so deleting ESPECIE 2 must report
    // FK_REGRA_VARIAVEL. Its ESPECIE_FIXA is NULL, so the update setting it to 42 fails on
    // FK_REGRA_FIXA.
    Exec(*connection_, "INSERT INTO KOVRA_FIN.REGRA VALUES (1, NULL, 2)");
    // TIPO 1 points at ESPECIE 1, which makes deleting ESPECIE 1 fail with child record found.
    Exec(*connection_, "INSERT INTO KOVRA_FIN.TIPO VALUES (1, 1)");
    Exec(*connection_, "INSERT INTO KOVRA_VEN.LINHA VALUES (1)");
    // With MINIMO 0, setting MAXIMO to -1 still passes MAXIMO < 1000 but breaks MINIMO <= MAXIMO,
    // so CK_FAIXA_ORDEM is reported. Setting MINIMO to -1 breaks only CK_FAIXA_MINIMO, since -1 <=
    // 5.
    Exec(*connection_, "INSERT INTO KOVRA_FIN.FAIXA VALUES (1, 0, 5)");
  }

  std::unique_ptr<IDriverConnection> connection_;
};

// Prepare and Execute both sit inside the try, so a case passes whichever of the two raises the
// error.
TEST_P(ErrorTextTest, IsOracleText) {
  const ErrorCase& c = GetParam();
  try {
    auto statement = connection_->Prepare(c.sql);
    statement->Execute();
    // Reached only when nothing threw. ADD_FAILURE records the failure without aborting the test.
    ADD_FAILURE() << c.what << ": no error";
  } catch (const EDatabaseError& e) {
    // The whole message is compared, so any extra prefix, suffix or detail fails the case.
    EXPECT_EQ(e.Message(), c.expected) << c.what;
  }
}

// Creates one test instance for each entry of kCases.
INSTANTIATE_TEST_SUITE_P(Oracle, ErrorTextTest, ::testing::ValuesIn(kCases));

// ID 1 already exists, so the insert fails on PK_ESPECIE. The test then searches what() for the
// bound text and the bound number 77 and requires that neither is found.
TEST_F(ErrorTextTest, NeverCarriesABoundValue) {
  auto insert = connection_->Prepare("INSERT INTO KOVRA_FIN.ESPECIE (ID, CODIGO, NOME) VALUES (:id, :codigo, :nome)");
  insert->Bind("id", 1.0);
  insert->Bind("codigo", 77.0);
  insert->Bind("nome", std::string("segredo-do-cliente"));
  try {
    insert->Execute();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(std::string(e.what()).find("segredo"), std::string::npos);
    EXPECT_EQ(std::string(e.what()).find("77"), std::string::npos);
  }
}

// The insert's source yields LINHA's IDs plus 1 (that is, 2, which is new) and then a literal 1,
// which duplicates the existing key. The statement therefore fails with one of its rows valid.
// COUNT(*) staying at 1 shows that ID 2 did not remain either.
TEST_F(ErrorTextTest, AFailedStatementLeavesTheRowsAsTheyWere) {
  EXPECT_THROW(Exec(*connection_, "INSERT INTO KOVRA_VEN.LINHA SELECT ID + 1 FROM KOVRA_VEN.LINHA UNION ALL SELECT 1 FROM DUAL"),
               EDatabaseError);
  EXPECT_EQ(Scalar(*connection_, "SELECT COUNT(*) FROM KOVRA_VEN.LINHA"), Variant(1.0));
}

}  // namespace
}  // namespace vcl::sqlite
