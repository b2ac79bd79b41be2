/*
 * Checks that Oracle DDL run on an in-memory SQLite connection builds tables, constraints, indexes
 * and views as Oracle would, and that each refusal carries Oracle's message. The DdlTest fixture
 * opens a fresh ":memory:" connection and creates KOVRA_FIS.EMPRESA before every test, so each
 * test starts from that one table and nothing carries over between tests. ErrorOf runs a statement
 * and returns either its EDatabaseError message or the text "no error", so cases can compare
 * success and failure alike as strings. Several tests read the SYS__CONSTRAINTS catalog, where the
 * dot of a schema-qualified table or constraint name is stored as "__".
 */
#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "platform/sqlite/Routines.h"
#include "tests/sqlite/TempDatabase.h"

namespace vcl::sqlite {
namespace {

class DdlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A new in-memory database per test means every table, index and catalog row below exists only
    // for that test.
    c_ = Connect(":memory:");
    // EMPRESA combines a table-level primary key, a CHAR-length VARCHAR2, both LOB types, a column
    // with DEFAULT, NOT NULL and CHECK together, and a SYSDATE default; OracleTypesGiveFieldTypes
    // indexes its columns 0 to 5 in this order.
    Exec(*c_,
         "CREATE TABLE KOVRA_FIS.EMPRESA (\n"
         "  CODIGO_EMPRESA NUMBER(4),\n"
         "  RAZAO_SOCIAL VARCHAR2(60 CHAR) NOT NULL,\n"
         "  LOGOTIPO BLOB,\n"
         "  OBSERVACAO CLOB,\n"
         "  ATIVO NUMBER(1) DEFAULT 1 NOT NULL CHECK (ATIVO IN (0, 1)),\n"
         "  CADASTRO DATE DEFAULT SYSDATE,\n"
         "  CONSTRAINT PK_EMPRESA PRIMARY KEY (CODIGO_EMPRESA)\n"
         ")");
  }

  // Only EDatabaseError is caught; any other exception escapes and fails the test. Success returns
  // "no error" rather than an empty string, and case tables compare against that text.
  std::string ErrorOf(const std::string& sql) {
    try {
      Exec(*c_, sql);
    } catch (const EDatabaseError& e) {
      return e.Message();
    }
    return "no error";
  }

  // Owned by the fixture and replaced in each SetUp; the helpers dereference it, so it is only
  // valid once SetUp has run.
  std::unique_ptr<IDriverConnection> c_;
};

// NUMBER(4) must come back as ftFloat, VARCHAR2(60 CHAR) as ftString of size 60, BLOB as ftBlob,
// CLOB as ftMemo and DATE as ftDateTime; column 4, ATIVO, is not checked here.
TEST_F(DdlTest, OracleTypesGiveFieldTypes) {
  auto q = c_->Prepare("SELECT * FROM KOVRA_FIS.EMPRESA");
  q->Execute();
  ASSERT_EQ(q->ColumnCount(), 6);
  EXPECT_EQ(q->Column(0).DataType, TFieldType::ftFloat);
  EXPECT_EQ(q->Column(1).DataType, TFieldType::ftString);
  EXPECT_EQ(q->Column(1).Size, 60);
  EXPECT_EQ(q->Column(2).DataType, TFieldType::ftBlob);
  EXPECT_EQ(q->Column(3).DataType, TFieldType::ftMemo);
  EXPECT_EQ(q->Column(5).DataType, TFieldType::ftDateTime);
}

TEST_F(DdlTest, DefaultsApply) {
  Exec(*c_, "INSERT INTO KOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Matriz')");
  // ATIVO's DEFAULT 1 reads back as the double 1.0, NUMBER being read as a float whatever its
  // declared precision.
  EXPECT_EQ(Scalar(*c_, "SELECT ATIVO FROM KOVRA_FIS.EMPRESA"), Variant(1.0));
  EXPECT_EQ(Scalar(*c_, "SELECT CADASTRO FROM KOVRA_FIS.EMPRESA").VarType(), TVarType::varDate);
}

// CODIGO_EMPRESA has no NOT NULL of its own, so only the table-level PRIMARY KEY can refuse the
// NULL; the message names schema, table and column, each quoted separately.
TEST_F(DdlTest, TableLevelPrimaryKeyRefusesNull) {
  EXPECT_EQ(ErrorOf("INSERT INTO KOVRA_FIS.EMPRESA (RAZAO_SOCIAL) VALUES ('x')"),
            "ORA-01400: cannot insert NULL into (\"KOVRA_FIS\".\"EMPRESA\".\"CODIGO_EMPRESA\")");
}

TEST_F(DdlTest, CheckConstraint) {
  // Only the first ten characters, the code and its colon, are compared, because ATIVO's check is
  // unnamed and its generated name is not known here.
  EXPECT_EQ(ErrorOf("INSERT INTO KOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, ATIVO) VALUES (1, 'x', 5)").substr(0, 10),
            "ORA-02290:");
}

// Lists of constants in checks, alone, among other conditions, negated, quoted and inside an expression: a value in the list or a
// NULL passes, any other is refused by the named constraint.
TEST_F(DdlTest, CheckListsAcceptTheirValuesAndNull) {
  Exec(*c_,
       "CREATE TABLE KOVRA_PEC.SITUACAO (\n"
       "  STATUS VARCHAR2(1) CONSTRAINT CK_SITUACAO_STATUS CHECK (STATUS IN ('P', 'I', 'C')),\n"
       "  QUEM NUMBER(1) CONSTRAINT CK_SITUACAO_QUEM CHECK (QUEM IS NULL OR QUEM IN (0, 1, 3) AND QUEM >= 0),\n"
       "  \"Marca\" VARCHAR2(1) CONSTRAINT CK_SITUACAO_MARCA CHECK (NOT \"Marca\" IN ('X', 'Y', 'Z')),\n"
       "  N NUMBER(2) CONSTRAINT CK_SITUACAO_N CHECK (N + 1 IN (1, 2, 3))\n"
       ")");
  // Worked cases: "NULL, 1, NULL, 1" passes because N + 1 is 2, in the list; "'P', 1, NULL, 3"
  // fails CK_SITUACAO_N because N + 1 is 4; "'P', 2" fails CK_SITUACAO_QUEM because 2 is neither
  // NULL nor in (0, 1, 3); "'p'" fails because the list comparison is case-sensitive.
  const struct {
    const char* Values;      // STATUS, QUEM, "Marca", N
    const char* Constraint;  // the one violated, or none
  } cases[] = {
      {"'P', 0, 'A', 0", nullptr},
      {"'C', 3, 'B', 2", nullptr},
      {"NULL, NULL, NULL, NULL", nullptr},
      {"NULL, 1, NULL, 1", nullptr},
      {"'X', 1, NULL, NULL", "CK_SITUACAO_STATUS"},
      {"'p', 1, NULL, NULL", "CK_SITUACAO_STATUS"},
      {"'P', 2, NULL, NULL", "CK_SITUACAO_QUEM"},
      {"'P', 1, 'Y', NULL", "CK_SITUACAO_MARCA"},
      {"'P', 1, NULL, 3", "CK_SITUACAO_N"},
  };
  for (const auto& c : cases) {
    const std::string error = ErrorOf(std::string("INSERT INTO KOVRA_PEC.SITUACAO VALUES (") + c.Values + ")");
    if (!c.Constraint) {
      EXPECT_EQ(error, "no error") << c.Values;
      continue;
    }
    // The message is checked in two pieces, its prefix and the constraint name just before ")
    // violated", leaving the schema between them unchecked.
    EXPECT_TRUE(error.starts_with("ORA-02290: check constraint (")) << c.Values << ": " << error;
    EXPECT_NE(error.find(std::string(c.Constraint) + ") violated"), std::string::npos) << c.Values << ": " << error;
  }
  // The same check must hold on UPDATE: the row inserted here passes with QUEM 1, and setting QUEM
  // to 4 takes it out of (0, 1, 3).
  Exec(*c_, "INSERT INTO KOVRA_PEC.SITUACAO (STATUS, QUEM) VALUES ('I', 1)");
  EXPECT_NE(ErrorOf("UPDATE KOVRA_PEC.SITUACAO SET QUEM = 4").find("CK_SITUACAO_QUEM) violated"), std::string::npos);
}

// Checks of a column and of the table, named or not, on one column or several, the table's written before
// its columns: each refuses a row by its own name, SCHEMA.NAME, and the catalog holds the columns each tests.
TEST_F(DdlTest, ChecksRefuseByTheirQualifiedName) {
  // CK_FAIXA_ORDEM is declared before MINIMO and MAXIMO and names MAXIMO quoted, yet must still
  // resolve to both columns. COLUMNS lists them comma-separated in the table's column order: the
  // last check names TIPO first but is stored as MAXIMO,TIPO.
  Exec(*c_,
       "CREATE TABLE KOVRA_PEC.FAIXA (\n"
       "  ID NUMBER PRIMARY KEY,\n"
       "  CONSTRAINT CK_FAIXA_ORDEM CHECK (MINIMO <= \"MAXIMO\"),\n"
       "  MINIMO NUMBER(5) CONSTRAINT CK_FAIXA_MINIMO CHECK (MINIMO >= 0),\n"
       "  MAXIMO NUMBER(5) CHECK (MAXIMO < 1000),\n"
       "  TIPO VARCHAR2(1),\n"
       "  CHECK (TIPO IN ('A', 'B') OR MAXIMO IS NULL)\n"
       ")");
  // Finds the check of FAIXA whose COLUMNS text equals the argument exactly and turns "__" back
  // into a dot. Unnamed checks get generated names starting with SYS_C, so the cases below read
  // those names from the catalog instead of writing them out.
  const auto checkOf = [&](const std::string& columns) {
    return Scalar(*c_, "SELECT REPLACE(CONSTRAINT_NAME, '__', '.') FROM SYS__CONSTRAINTS "
                       "WHERE TABLE_NAME = 'KOVRA_PEC__FAIXA' AND KIND = 'C' AND COLUMNS = '" + columns + "'").AsString();
  };
  ASSERT_EQ(checkOf("MINIMO,MAXIMO"), "KOVRA_PEC.CK_FAIXA_ORDEM");
  ASSERT_EQ(checkOf("MINIMO"), "KOVRA_PEC.CK_FAIXA_MINIMO");
  ASSERT_TRUE(checkOf("MAXIMO").starts_with("KOVRA_PEC.SYS_C")) << checkOf("MAXIMO");
  ASSERT_TRUE(checkOf("MAXIMO,TIPO").starts_with("KOVRA_PEC.SYS_C")) << checkOf("MAXIMO,TIPO");
  // Traced: "3, 6, 5" breaks ORDEM because 6 > 5; "5, 0, 1000" breaks only MAXIMO < 1000; "6, 0,
  // 5, 'C'" breaks the two-column check because TIPO is outside the list and MAXIMO is not NULL;
  // "2, NULL, NULL, 'C'" passes every check, since comparisons with NULL do not refuse and MAXIMO
  // IS NULL holds.
  const struct {
    const char* Values;   // ID, MINIMO, MAXIMO, TIPO
    std::string Refused;  // the constraint, or empty
  } cases[] = {
      {"1, 0, 5, 'A'", ""},
      {"2, NULL, NULL, 'C'", ""},
      {"3, 6, 5, 'A'", "KOVRA_PEC.CK_FAIXA_ORDEM"},
      {"4, -1, 5, 'A'", "KOVRA_PEC.CK_FAIXA_MINIMO"},
      {"5, 0, 1000, 'A'", checkOf("MAXIMO")},
      {"6, 0, 5, 'C'", checkOf("MAXIMO,TIPO")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorOf(std::string("INSERT INTO KOVRA_PEC.FAIXA VALUES (") + c.Values + ")"),
              c.Refused.empty() ? "no error" : "ORA-02290: check constraint (" + c.Refused + ") violated")
        << c.Values;
  }
  // Row 1 has MAXIMO 5, so MINIMO 9 breaks ORDEM; the next line shows that the refused UPDATE left
  // MINIMO at 0.
  EXPECT_EQ(ErrorOf("UPDATE KOVRA_PEC.FAIXA SET MINIMO = 9 WHERE ID = 1"),
            "ORA-02290: check constraint (KOVRA_PEC.CK_FAIXA_ORDEM) violated");
  EXPECT_EQ(Scalar(*c_, "SELECT MINIMO FROM KOVRA_PEC.FAIXA WHERE ID = 1"), Variant(0.0));
}

// Dropped, a table takes its constraints out of the catalog, so that a table made again under its name
// refuses by the names it has now.
TEST_F(DdlTest, DroppingATableForgetsItsChecks) {
  // One unnamed and one named check; after the table is re-created, the unnamed one's name is read
  // from the catalog rather than assumed to be the earlier one.
  const std::string create = "CREATE TABLE KOVRA_PEC.PESO (KG NUMBER CHECK (KG > 0), CONSTRAINT CK_PESO_TETO CHECK (KG < 100))";
  Exec(*c_, create);
  Exec(*c_, "DROP TABLE KOVRA_PEC.PESO");
  // A count of zero means both constraint rows left the catalog with the dropped table.
  EXPECT_EQ(Scalar(*c_, "SELECT COUNT(*) FROM SYS__CONSTRAINTS WHERE TABLE_NAME = 'KOVRA_PEC__PESO'"), Variant(0.0));
  Exec(*c_, create);
  // 100 passes KG > 0 but fails KG < 100, so the named check is the one reported.
  EXPECT_EQ(ErrorOf("INSERT INTO KOVRA_PEC.PESO VALUES (100)"), "ORA-02290: check constraint (KOVRA_PEC.CK_PESO_TETO) violated");
  // LIKE's "_" matches any single character, so the pattern also matches the literal "SYS_C" of
  // the generated name; only the unnamed check has it.
  const std::string unnamed = Scalar(*c_, "SELECT REPLACE(CONSTRAINT_NAME, '__', '.') FROM SYS__CONSTRAINTS "
                                          "WHERE TABLE_NAME = 'KOVRA_PEC__PESO' AND CONSTRAINT_NAME LIKE '%SYS_C%'").AsString();
  EXPECT_EQ(ErrorOf("INSERT INTO KOVRA_PEC.PESO VALUES (0)"), "ORA-02290: check constraint (" + unnamed + ") violated");
}

// A table that other tables' foreign keys reference stays, with its rows, until they are dropped; a key of the
// table to itself does not hold it.
TEST_F(DdlTest, ATableOthersReferenceIsNotDropped) {
  // PAI refers to itself through ACIMA; that self-reference must not stop PAI from being dropped
  // later on.
  Exec(*c_, "CREATE TABLE KOVRA_PEC.PAI (ID NUMBER PRIMARY KEY, ACIMA NUMBER REFERENCES KOVRA_PEC.PAI)");
  Exec(*c_, "CREATE TABLE KOVRA_PEC.FILHO (ID NUMBER PRIMARY KEY, PAI NUMBER CONSTRAINT FK_FILHO_PAI REFERENCES KOVRA_PEC.PAI)");
  Exec(*c_, "INSERT INTO KOVRA_PEC.PAI VALUES (1, NULL)");
  // While FILHO's key points at PAI, both forms of DROP are refused and PAI keeps its row; CASCADE
  // CONSTRAINTS is refused rather than removing FILHO's key.
  const std::pair<const char*, const char*> refused[] = {
      {"DROP TABLE KOVRA_PEC.PAI", "ORA-02449: unique/primary keys in table referenced by foreign keys"},
      {"DROP TABLE KOVRA_PEC.PAI CASCADE CONSTRAINTS",
       "ORA-03001: unimplemented feature: DROP TABLE ... CASCADE CONSTRAINTS of a table that other tables' foreign keys "
       "reference"},
  };
  for (const auto& [sql, error] : refused) EXPECT_EQ(ErrorOf(sql), error) << sql;
  // The foreign key is still in force after the refused drops: parent 1 exists, 9 does not.
  Exec(*c_, "INSERT INTO KOVRA_PEC.FILHO VALUES (1, 1)");
  EXPECT_EQ(ErrorOf("INSERT INTO KOVRA_PEC.FILHO VALUES (2, 9)"),
            "ORA-02291: integrity constraint (KOVRA_PEC.FK_FILHO_PAI) violated - parent key not found");
  // The child must go first; once FILHO is dropped, nothing outside PAI references it.
  Exec(*c_, "DROP TABLE KOVRA_PEC.FILHO");
  Exec(*c_, "DROP TABLE KOVRA_PEC.PAI");
  EXPECT_EQ(ErrorOf("SELECT * FROM KOVRA_PEC.PAI"), "ORA-00942: table or view does not exist");
  EXPECT_EQ(Scalar(*c_, "SELECT COUNT(*) FROM SYS__CONSTRAINTS WHERE TABLE_NAME IN ('KOVRA_PEC__PAI', 'KOVRA_PEC__FILHO')"),
            Variant(0.0));
}

// A table is made with its triggers and its catalog rows or not at all: here the catalog refuses the write.
TEST_F(DdlTest, AFailedCreateTableLeavesNoTable) {
  // The routine always throws. The trigger below calls it before each row is inserted into
  // SYS__CONSTRAINTS, so the CREATE fails while writing PK_LOTE's catalog row, after the table
  // itself may have been made.
  ServerRoutines().Define("KOVRA.PKG_TESTE_DDL.RECUSA", [](RoutineContext&, const std::vector<Variant>&) -> Variant {
    throw EDatabaseError("ORA-20002: Catálogo recusado");
  });
  Exec(*c_, "CREATE TRIGGER KOVRA.TR_CATALOGO BEFORE INSERT ON SYS__CONSTRAINTS FOR EACH ROW BEGIN KOVRA.PKG_TESTE_DDL.RECUSA; END;");
  const std::string create = "CREATE TABLE KOVRA_PEC.LOTE (ID NUMBER CONSTRAINT PK_LOTE PRIMARY KEY)";
  EXPECT_EQ(ErrorOf(create), "ORA-20002: Catálogo recusado");
  // No LOTE is left behind, so the table and its catalog rows are made together or not at all.
  EXPECT_EQ(ErrorOf("SELECT * FROM KOVRA_PEC.LOTE"), "ORA-00942: table or view does not exist");
  Exec(*c_, "DROP TRIGGER KOVRA.TR_CATALOGO");
  // With the trigger gone the same CREATE succeeds, so the failed attempt left nothing holding the
  // name, and the primary key is in force: two rows with ID 1 in one INSERT are refused.
  Exec(*c_, create);
  EXPECT_EQ(ErrorOf("INSERT INTO KOVRA_PEC.LOTE SELECT 1 FROM DUAL UNION ALL SELECT 1 FROM DUAL"),
            "ORA-00001: unique constraint (KOVRA_PEC.PK_LOTE) violated");
}

TEST_F(DdlTest, ACheckTestingNoColumnIsRefused) {
  // CHECK (1 = 1) tests none of the table's columns; the whole CREATE is refused and no table
  // remains.
  EXPECT_EQ(ErrorOf("CREATE TABLE KOVRA_PEC.NADA (A NUMBER, CHECK (1 = 1))"),
            "ORA-03001: unimplemented feature: CHECK constraints that test no column of their table");
  EXPECT_EQ(ErrorOf("SELECT * FROM KOVRA_PEC.NADA"), "ORA-00942: table or view does not exist");
}

// Columns added later are checked as the table's own: their types, their checks by name, their keys; a
// column dropped takes its check out of the catalog.
TEST_F(DdlTest, AddedAndDroppedColumnsKeepTheCatalog) {
  // The parenthesised ADD brings three columns at once: a named check, an unnamed check and a
  // foreign key back to EMPRESA itself. The next statement adds one column without parentheses.
  Exec(*c_, "ALTER TABLE KOVRA_FIS.EMPRESA ADD (TAXA NUMBER(3,1) CONSTRAINT CK_EMPRESA_TAXA CHECK (TAXA > 0), "
            "PORTE VARCHAR2(1 CHAR) CHECK (PORTE <> 'X'), MATRIZ NUMBER REFERENCES KOVRA_FIS.EMPRESA)");
  Exec(*c_, "ALTER TABLE KOVRA_FIS.EMPRESA ADD NOTA CLOB CONSTRAINT CK_EMPRESA_NOTA CHECK (LENGTH(NOTA) < 5)");
  // PORTE's unnamed check is the only catalog row of EMPRESA whose COLUMNS is just 'PORTE', so its
  // generated name can be read here.
  const std::string porte = Scalar(*c_, "SELECT REPLACE(CONSTRAINT_NAME, '__', '.') FROM SYS__CONSTRAINTS "
                                        "WHERE TABLE_NAME = 'KOVRA_FIS__EMPRESA' AND COLUMNS = 'PORTE'").AsString();
  ASSERT_TRUE(porte.starts_with("KOVRA_FIS.SYS_C")) << porte;
  // Traced: TAXA 2.26 in NUMBER(3,1) passes and is kept as 2.3; 100 needs three digits before the
  // point where two are allowed, hence ORA-01438; 'PP' is two characters in a 1 CHAR column;
  // MATRIZ 9 has no parent row; 'longo' has LENGTH 5, which is not below 5.
  const struct {
    const char* Values;  // CODIGO_EMPRESA, TAXA, PORTE, MATRIZ, NOTA
    std::string Error;   // or empty
  } cases[] = {
      {"1, 2.26, 'P', NULL, 'x'", ""},
      {"2, -1, 'P', NULL, NULL", "ORA-02290: check constraint (KOVRA_FIS.CK_EMPRESA_TAXA) violated"},
      {"2, 1, 'X', NULL, NULL", "ORA-02290: check constraint (" + porte + ") violated"},
      {"2, 1, 'PP', NULL, NULL", "ORA-12899: value too large for column \"KOVRA_FIS\".\"EMPRESA\".\"PORTE\" (actual: 2, maximum: 1)"},
      {"2, 100, 'P', NULL, NULL", "ORA-01438: value larger than specified precision allowed for this column"},
      {"2, 1, 'P', 9, NULL", "ORA-02291: integrity constraint (KOVRA_FIS.SYS_C0000005) violated - parent key not found"},
      {"2, 1, 'P', NULL, 'longo'", "ORA-02290: check constraint (KOVRA_FIS.CK_EMPRESA_NOTA) violated"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorOf(std::string("INSERT INTO KOVRA_FIS.EMPRESA (CODIGO_EMPRESA, TAXA, PORTE, MATRIZ, NOTA, RAZAO_SOCIAL) "
                                  "VALUES (") + c.Values + ", 'x')"),
              c.Error.empty() ? "no error" : c.Error)
        << c.Values;
  }
  EXPECT_EQ(Scalar(*c_, "SELECT TAXA FROM KOVRA_FIS.EMPRESA"), Variant(2.3));

  // Dropping NOTA must also drop CK_EMPRESA_NOTA's catalog row, so no row with COLUMNS 'NOTA' is
  // left.
  Exec(*c_, "ALTER TABLE KOVRA_FIS.EMPRESA DROP COLUMN NOTA");
  EXPECT_EQ(Scalar(*c_, "SELECT COUNT(*) FROM SYS__CONSTRAINTS WHERE COLUMNS = 'NOTA'"), Variant(0.0));
  // The re-added NOTA carries only its new unnamed check: 'abc' has length 3, not below 3, and the
  // error names a SYS_C constraint, not the dropped CK_EMPRESA_NOTA.
  Exec(*c_, "ALTER TABLE KOVRA_FIS.EMPRESA ADD NOTA CLOB CHECK (LENGTH(NOTA) < 3)");
  EXPECT_TRUE(ErrorOf("UPDATE KOVRA_FIS.EMPRESA SET NOTA = 'abc'").starts_with("ORA-02290: check constraint (KOVRA_FIS.SYS_C"));
}

// Each ALTER form below is refused with its own message. An ALTER TABLE with no action at all is a
// syntax error, ORA-01735, rather than an unimplemented feature.
TEST_F(DdlTest, AlterationsThatWouldLeaveTheCatalogBehindAreRefused) {
  const struct {
    const char* Sql;
    const char* Error;
  } cases[] = {
      {"ALTER TABLE KOVRA_FIS.EMPRESA ADD CONSTRAINT CK_EMPRESA_ATIVO CHECK (ATIVO = 1)",
       "ORA-03001: unimplemented feature: ALTER TABLE ... ADD CONSTRAINT (a table's constraints are declared by its CREATE TABLE)"},
      {"ALTER TABLE KOVRA_FIS.EMPRESA ADD (CHECK (ATIVO = 1))",
       "ORA-03001: unimplemented feature: ALTER TABLE ... ADD CONSTRAINT (a table's constraints are declared by its CREATE TABLE)"},
      {"ALTER TABLE KOVRA_FIS.EMPRESA DROP CONSTRAINT PK_EMPRESA", "ORA-03001: unimplemented feature: ALTER TABLE ... DROP CONSTRAINT"},
      {"ALTER TABLE KOVRA_FIS.EMPRESA RENAME TO FILIAL", "ORA-03001: unimplemented feature: ALTER TABLE ... RENAME TO"},
      {"ALTER TABLE KOVRA_FIS.EMPRESA MODIFY ATIVO NUMBER(2)", "ORA-03001: unimplemented feature: ALTER TABLE ... MODIFY"},
      {"ALTER TABLE KOVRA_FIS.EMPRESA ADD CNPJ VARCHAR2(14) CONSTRAINT UK_EMPRESA_CNPJ UNIQUE",
       "ORA-03001: unimplemented feature: ALTER TABLE ... ADD of a PRIMARY KEY or UNIQUE column"},
      {"ALTER TABLE KOVRA_FIS.EMPRESA", "ORA-01735: invalid ALTER TABLE option"},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.Sql), c.Error) << c.Sql;
  EXPECT_EQ(Scalar(*c_, "SELECT COUNT(*) FROM KOVRA_FIS.EMPRESA"), Variant(0.0));
}

// Each connection makes its copy of a temporary table from its definition: a column added or dropped in one
// connection only would not be there in the next.
TEST_F(DdlTest, ATemporaryTableIsNotAltered) {
  // A global temporary table with ON COMMIT PRESERVE ROWS; both column changes must be refused.
  Exec(*c_, "CREATE GLOBAL TEMPORARY TABLE KOVRA_FIS.TEMP_EMPRESA (CODIGO NUMBER, NOTA CLOB) ON COMMIT PRESERVE ROWS");
  for (const char* sql : {"ALTER TABLE KOVRA_FIS.TEMP_EMPRESA ADD NOME VARCHAR2(10)",
                          "ALTER TABLE KOVRA_FIS.TEMP_EMPRESA DROP COLUMN NOTA"})
    EXPECT_EQ(ErrorOf(sql), "ORA-03001: unimplemented feature: ALTER TABLE of a temporary table") << sql;
  // After the refusals the table still has exactly its declared columns: CODIGO and NOTA are
  // found, NOME is not.
  EXPECT_EQ(ErrorOf("SELECT CODIGO, NOTA FROM KOVRA_FIS.TEMP_EMPRESA"), "no error");
  EXPECT_EQ(ErrorOf("SELECT NOME FROM KOVRA_FIS.TEMP_EMPRESA"), "ORA-00904: \"NOME\": invalid identifier");
}

// A unique index dropped no longer names a violation of the one made in its place.
TEST_F(DdlTest, DroppingAUniqueIndexForgetsItsName) {
  // The index is created and dropped, and another unique index is then made on the same column, so
  // the violation must name the second index and not the dropped one.
  Exec(*c_, "CREATE UNIQUE INDEX KOVRA_FIS.UK_EMPRESA_RAZAO ON KOVRA_FIS.EMPRESA (RAZAO_SOCIAL)");
  Exec(*c_, "DROP INDEX KOVRA_FIS.UK_EMPRESA_RAZAO");
  Exec(*c_, "CREATE UNIQUE INDEX KOVRA_FIS.UK_EMPRESA_NOME ON KOVRA_FIS.EMPRESA (RAZAO_SOCIAL)");
  Exec(*c_, "INSERT INTO KOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'x')");
  EXPECT_EQ(ErrorOf("INSERT INTO KOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'x')"),
            "ORA-00001: unique constraint (KOVRA_FIS.UK_EMPRESA_NOME) violated");
}

TEST_F(DdlTest, BlobRoundTrip) {
  auto insert = c_->Prepare("INSERT INTO KOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO) VALUES (1, 'x', :logo)");
  // The bytes contain a zero, so the string is built with an explicit length of 5; building it
  // from the C string would stop at that zero.
  const TBlob bitmap{std::string("BM\0\x01\x02", 5)};
  insert->Bind("logo", bitmap);
  insert->Execute();
  EXPECT_EQ(Scalar(*c_, "SELECT LOGOTIPO FROM KOVRA_FIS.EMPRESA"), Variant(bitmap));
}

TEST_F(DdlTest, UniqueIndexIsNamedInTheError) {
  Exec(*c_, "CREATE UNIQUE INDEX KOVRA_FIS.UK_EMPRESA_RAZAO ON KOVRA_FIS.EMPRESA (RAZAO_SOCIAL)");
  Exec(*c_, "INSERT INTO KOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'x')");
  EXPECT_EQ(ErrorOf("INSERT INTO KOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'x')"),
            "ORA-00001: unique constraint (KOVRA_FIS.UK_EMPRESA_RAZAO) violated");
}

// The view counts zero rows because EMPRESA is empty. The table is dropped with CASCADE
// CONSTRAINTS, which is accepted here because no other table references EMPRESA.
TEST_F(DdlTest, IndexViewAndDrop) {
  Exec(*c_, "CREATE INDEX KOVRA_FIS.IX_EMPRESA_ATIVO ON KOVRA_FIS.EMPRESA (ATIVO)");
  Exec(*c_, "CREATE OR REPLACE VIEW KOVRA_FIS.V_EMPRESA AS SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM KOVRA_FIS.EMPRESA");
  EXPECT_EQ(Scalar(*c_, "SELECT COUNT(*) FROM KOVRA_FIS.V_EMPRESA"), Variant(0.0));
  Exec(*c_, "DROP VIEW KOVRA_FIS.V_EMPRESA");
  Exec(*c_, "DROP TABLE KOVRA_FIS.EMPRESA CASCADE CONSTRAINTS");
  EXPECT_EQ(ErrorOf("SELECT * FROM KOVRA_FIS.EMPRESA"), "ORA-00942: table or view does not exist");
}

TEST_F(DdlTest, CreatingATableTwiceFails) {
  EXPECT_EQ(ErrorOf("CREATE TABLE KOVRA_FIS.EMPRESA (X NUMBER)"), "ORA-00955: name is already used by an existing object");
}

TEST_F(DdlTest, UnknownSchemaIsRefused) {
  EXPECT_EQ(ErrorOf("CREATE TABLE OUTRO.T (X NUMBER)"), "ORA-01918: user does not exist");
}

}  // namespace
}  // namespace vcl::sqlite
