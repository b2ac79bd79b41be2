/*
 * Runs the shared Oracle dialect case tables against an in-memory SQLite connection, each row as
 * its own parameterized test, and adds direct checks of binding, column naming and typing, and DML
 * forms. DialectFixture registers server routines once per suite and, before each test, builds
 * TIPO_COMISSAO with one row plus two sequences; BrazilianFixture then runs
 * KOVRA.SET_NLS_PARAMETERS, whose registered body writes the session's language, decimal
 * characters and date format. Success cases compare the single value Scalar returns; error cases
 * expect Scalar to throw an EDatabaseError carrying exactly the listed message.
 */
#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "platform/sqlite/OracleDates.h"
#include "platform/sqlite/Routines.h"
#include "tests/sqlite/TempDatabase.h"
#include "tests/support/OracleDialectCases.h"

namespace vcl::sqlite {
namespace {

// The result of DateFromText is dereferenced without a check, so the text must be a date it can
// read.
TDateTime Date(const char* stored) { return *DateFromText(stored); }

template <typename Case>
class DialectFixture : public ::testing::TestWithParam<Case> {
 protected:
  static void SetUpTestSuite() {
    // Routines are registered through ServerRoutines() once per suite rather than per test;
    // GET_EMPRESA always answers 7, and PERMISSAO_EMPRESA answers 1 only for the argument 1.
    ServerRoutines().Define("KOVRA.PKG_KOVRA.GET_EMPRESA", [](RoutineContext&, const std::vector<Variant>&) { return Variant(7.0); });
    ServerRoutines().Define("KOVRA.PKG_KOVRA.GET_NO_INSERT", [](RoutineContext&, const std::vector<Variant>&) { return Variant::Null(); });
    ServerRoutines().Define("KOVRA.PERMISSAO_EMPRESA",
                            [](RoutineContext&, const std::vector<Variant>& args) { return Variant(args.at(0).AsFloat() == 1 ? 1.0 : 0.0); });
  }

  void SetUp() override {
    connection_ = Connect(":memory:");
    // The single row has ID 1 and COMISSAO_FIXA 2.5, which several tests and cases below count on.
    Exec(*connection_, "CREATE TABLE KOVRA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO NUMBER(10) PRIMARY KEY, "
                       "DESCRICAO VARCHAR2(60) NOT NULL, COMISSAO_FIXA NUMBER(7,2), DATA_CADASTRO DATE)");
    Exec(*connection_, "INSERT INTO KOVRA_FIN.TIPO_COMISSAO VALUES (1, 'Padrão', 2.5, "
                       "TO_DATE('10/03/2026 08:30:00', 'DD/MM/YYYY HH24:MI:SS'))");
    Exec(*connection_, "CREATE SEQUENCE KOVRA_FIN.SQ_TIPO_COMISSAO");
    // SQ_LOCAL is created without a schema, starting at 100 and stepping by 5.
    Exec(*connection_, "CREATE SEQUENCE SQ_LOCAL START WITH 100 INCREMENT BY 5");
  }

  std::unique_ptr<IDriverConnection> connection_;
};

// A session whose NLS procedure made it Brazilian, with the conventions the database's procedure sets.
template <typename Case>
class BrazilianFixture : public DialectFixture<Case> {
 protected:
  void SetUp() override {
    DialectFixture<Case>::SetUp();
    // The routine is defined again in each SetUp, after the base SetUp and before the block below
    // calls it.
    ServerRoutines().Define("KOVRA.SET_NLS_PARAMETERS", [](RoutineContext& context, const std::vector<Variant>&) {
      context.SessionState()["NLS_LANGUAGE"] = "BRAZILIAN PORTUGUESE";
      context.SessionState()["NLS_NUMERIC_CHARACTERS"] = ",.";
      context.SessionState()["NLS_DATE_FORMAT"] = "DD/MM/YYYY";
      return Variant::Null();
    });
    // Runs the procedure as a PL/SQL block, so the session already has these settings before any
    // case runs.
    Exec(*this->connection_, "BEGIN KOVRA.SET_NLS_PARAMETERS; END;");
  }
};

class DialectTest : public DialectFixture<DialectCase> {};
class DialectErrorTest : public DialectFixture<DialectError> {};
class BrazilianSessionTest : public BrazilianFixture<DialectCase> {};
class BrazilianSessionErrorTest : public BrazilianFixture<DialectError> {};

// ADD_FAILURE records its failure only after the streamed message, and Scalar with it, has been
// evaluated; if Scalar throws, no failure is recorded and the message is compared instead, and if
// it returns, the test fails showing the value it gave.
void ExpectError(IDriverConnection& connection, const DialectError& c) {
  try {
    ADD_FAILURE() << c.construct << ": gave " << Scalar(connection, c.sql).AsString();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), c.error) << c.construct;
  }
}

TEST_P(DialectTest, RunsUnchanged) {
  const DialectCase& c = GetParam();
  EXPECT_EQ(Scalar(*connection_, c.sql), c.expected) << c.construct;
}

TEST_P(DialectErrorTest, FailsAsOracle) { ExpectError(*connection_, GetParam()); }

TEST_P(BrazilianSessionTest, RunsUnchanged) {
  const DialectCase& c = GetParam();
  EXPECT_EQ(Scalar(*connection_, c.sql), c.expected) << c.construct;
}

TEST_P(BrazilianSessionErrorTest, FailsAsOracle) { ExpectError(*connection_, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Oracle, DialectTest, ::testing::ValuesIn(kDialectCases));
INSTANTIATE_TEST_SUITE_P(Oracle, DialectErrorTest, ::testing::ValuesIn(kDialectErrors));
INSTANTIATE_TEST_SUITE_P(Oracle, BrazilianSessionTest, ::testing::ValuesIn(kBrazilianSessionCases));
INSTANTIATE_TEST_SUITE_P(Oracle, BrazilianSessionErrorTest, ::testing::ValuesIn(kBrazilianSessionErrors));

// Text in arithmetic is read with the session's decimal character, here only: on a server + is PostgreSQL's own.
const DialectCase kBrazilianTextArithmetic[] = {
    {"text with the decimal comma + 1", "SELECT '2,5' + 1 FROM DUAL", 3.5},
    {"a whole number's text", "SELECT '2' * 3 FROM DUAL", 6.0},
    {"minus text", "SELECT -'0,5' FROM DUAL", -0.5},
    {"what || wrote reads back", "SELECT (COMISSAO_FIXA || '') * 2 FROM KOVRA_FIN.TIPO_COMISSAO", 5.0},
};
// Here a point is not the decimal character, so '2.5' is refused, and group separators are not
// accepted either, as '1.234,5' shows.
const DialectError kBrazilianTextArithmeticErrors[] = {
    {"text with a decimal point", "SELECT '2.5' + 1 FROM DUAL", "ORA-01722: invalid number"},
    {"text with thousands", "SELECT '1.234,5' - 1 FROM DUAL", "ORA-01722: invalid number"},
};
// A second instantiation under another prefix adds these rows to the same Brazilian session tests.
INSTANTIATE_TEST_SUITE_P(TextInArithmetic, BrazilianSessionTest, ::testing::ValuesIn(kBrazilianTextArithmetic));
INSTANTIATE_TEST_SUITE_P(TextInArithmetic, BrazilianSessionErrorTest,
                         ::testing::ValuesIn(kBrazilianTextArithmeticErrors));

TEST_F(DialectTest, SysdateIsTheClockAsADate) {
  auto q = connection_->Prepare("SELECT SYSDATE \"Data\" FROM DUAL");
  q->Execute();
  EXPECT_EQ(q->Column(0).Name, "Data");
  EXPECT_EQ(q->Column(0).DataType, TFieldType::ftDateTime);
  ASSERT_TRUE(q->Fetch());
  EXPECT_EQ(q->Value(0).VarType(), TVarType::varDate);
}

// Unquoted names and aliases are upper-cased; an expression without an alias is named by its text
// upper-cased and with the spaces dropped, so nvl(comissao_fixa, 0) becomes NVL(COMISSAO_FIXA,0).
TEST_F(DialectTest, ColumnNamesAreUpperCaseUnlessQuoted) {
  auto q = connection_->Prepare(
      "select descricao, id_tipo_comissao codigo, 1 \"Mixed\", count(*), nvl(comissao_fixa, 0) from kovra_fin.tipo_comissao");
  q->Execute();
  EXPECT_EQ(q->Column(0).Name, "DESCRICAO");
  EXPECT_EQ(q->Column(1).Name, "CODIGO");
  EXPECT_EQ(q->Column(2).Name, "Mixed");
  EXPECT_EQ(q->Column(3).Name, "COUNT(*)");
  EXPECT_EQ(q->Column(4).Name, "NVL(COMISSAO_FIXA,0)");
}

TEST_F(DialectTest, ExpressionColumnsOfAnEmptyResultAreTypedByTheirText) {
  const std::pair<const char*, TFieldType> columns[] = {
      {"ROUND(COMISSAO_FIXA, 2) COMISSAO", TFieldType::ftFloat},
      {"NVL(COMISSAO_FIXA, 0)", TFieldType::ftFloat},
      {"COMISSAO_FIXA * 2 DOBRO", TFieldType::ftFloat},
      {"'(' || DESCRICAO || ')' ROTULO", TFieldType::ftString},
      {"DECODE(DESCRICAO, 'P', 'Sobre Peso', 'Outro') BASE", TFieldType::ftString},
      {"CASE WHEN 1 = 1 THEN TO_DATE('01/01/2026', 'DD/MM/YYYY') END QUANDO", TFieldType::ftDateTime},
      {"CAST(COMISSAO_FIXA AS NUMBER(7,2)) AS C", TFieldType::ftFloat},
      {"TRUNC(SYSDATE) HOJE", TFieldType::ftDateTime},
      {"DESCRICAO", TFieldType::ftString},
  };
  std::string list;
  for (const auto& [expression, type] : columns) list += (list.empty() ? "" : ", ") + std::string(expression);
  // WHERE 1 = 0 returns no rows, so no type can come from a value: the outer SELECT * over the
  // subquery must take each column's type from the expression's text.
  auto q = connection_->Prepare("SELECT * FROM (SELECT " + list + " FROM KOVRA_FIN.TIPO_COMISSAO WHERE 1 = 0) X");
  q->Execute();
  ASSERT_EQ(q->ColumnCount(), static_cast<int>(std::size(columns)));
  for (int i = 0; i < q->ColumnCount(); ++i) EXPECT_EQ(q->Column(i).DataType, columns[i].second) << columns[i].first;
}

TEST_F(DialectTest, UpdateDualTouchesOneRow) {
  // DUAL holds a single row, so the UPDATE reports exactly one row affected.
  EXPECT_EQ(Exec(*connection_, "UPDATE DUAL SET DUMMY = DUMMY"), 1);
}

TEST_F(DialectTest, DeleteWithoutFrom) {
  // Oracle's DELETE without FROM; the LIKE matches the only row.
  EXPECT_EQ(Exec(*connection_, "delete kovra_fin.tipo_comissao where descricao like 'Pad%'"), 1);
  EXPECT_EQ(Scalar(*connection_, "SELECT COUNT(*) FROM KOVRA_FIN.TIPO_COMISSAO"), Variant(0.0));
}

TEST_F(DialectTest, UpdateAndDeleteWithAnAlias) {
  EXPECT_EQ(Exec(*connection_, "UPDATE KOVRA_FIN.TIPO_COMISSAO T SET T.DESCRICAO = 'Nova', T.COMISSAO_FIXA = (SELECT 3 FROM DUAL) "
                               "WHERE T.ID_TIPO_COMISSAO = 1"),
            1);
  // COMISSAO_FIXA 3 is concatenated without decimals, giving "Nova3".
  EXPECT_EQ(Scalar(*connection_, "SELECT DESCRICAO || COMISSAO_FIXA FROM KOVRA_FIN.TIPO_COMISSAO"), Variant("Nova3"));
  EXPECT_EQ(Exec(*connection_, "DELETE KOVRA_FIN.TIPO_COMISSAO T WHERE T.ID_TIPO_COMISSAO = 1"), 1);
}

// The empty string is stored as NULL, so the UPDATE of NOT NULL DESCRICAO throws, while the same
// binding into the nullable DATA_CADASTRO succeeds and leaves one NULL.
TEST_F(DialectTest, EmptyTextBoundIsStoredAsNull) {
  auto update = connection_->Prepare("UPDATE KOVRA_FIN.TIPO_COMISSAO SET DESCRICAO = :d");
  update->Bind("d", std::string());
  EXPECT_THROW(update->Execute(), EDatabaseError);  // NOT NULL column: the empty text is a NULL
  auto insert = connection_->Prepare("UPDATE KOVRA_FIN.TIPO_COMISSAO SET DATA_CADASTRO = :d");
  insert->Bind("d", std::string());
  insert->Execute();
  EXPECT_EQ(Scalar(*connection_, "SELECT COUNT(*) FROM KOVRA_FIN.TIPO_COMISSAO WHERE DATA_CADASTRO IS NULL"), Variant(1.0));
}

TEST_F(DialectTest, AWholeNumberBoundToTextIsWrittenWithoutDecimals) {
  auto update = connection_->Prepare("UPDATE KOVRA_FIN.TIPO_COMISSAO SET DESCRICAO = :d");
  // The double 5.0 bound to a VARCHAR2 column is written as "5", not "5.0".
  update->Bind("d", 5.0);
  update->Execute();
  EXPECT_EQ(Scalar(*connection_, "SELECT DESCRICAO FROM KOVRA_FIN.TIPO_COMISSAO"), Variant("5"));
}

TEST_F(DialectTest, ParameterUsedTwiceTakesOneValue) {
  // :id and :ID are one parameter, and Bind matches the name "Id" regardless of case, so one value
  // fills both places: ID 1 and 1 > 0 give a count of 1.
  auto q = connection_->Prepare("SELECT COUNT(*) FROM KOVRA_FIN.TIPO_COMISSAO WHERE ID_TIPO_COMISSAO = :id AND :ID > 0");
  q->Bind("Id", 1.0);
  q->Execute();
  ASSERT_TRUE(q->Fetch());
  EXPECT_EQ(q->Value(0), Variant(1.0));
}

// As on Oracle, the file's ROWID stays its row's through a change of the row (a server's goes stale then).
TEST_F(DialectTest, ABoundRowidFindsItsRow) {
  // The ROWID is kept as a Variant and bound back as it is. After the UPDATE changes the row, the
  // same value must still find it, here through the alias T.ROWID.
  const Variant rowid = Scalar(*connection_, "SELECT ROWID FROM KOVRA_FIN.TIPO_COMISSAO WHERE ID_TIPO_COMISSAO = 1");
  auto update = connection_->Prepare("UPDATE KOVRA_FIN.TIPO_COMISSAO SET DESCRICAO = 'Nova' WHERE ROWID = :r");
  update->Bind("r", rowid);
  update->Execute();
  EXPECT_EQ(update->RowsAffected(), 1);
  auto q = connection_->Prepare("SELECT T.DESCRICAO FROM KOVRA_FIN.TIPO_COMISSAO T WHERE T.ROWID = :r");
  q->Bind("r", rowid);
  q->Execute();
  ASSERT_TRUE(q->Fetch());
  EXPECT_EQ(q->Value(0), Variant("Nova"));
}

TEST_F(DialectTest, DatesBindAndReadBack) {
  auto update = connection_->Prepare("UPDATE KOVRA_FIN.TIPO_COMISSAO SET DATA_CADASTRO = :d");
  // A leap day at its last second, so both the date and the time down to the second must survive
  // the round trip.
  const TDateTime when = Date("2024-02-29 23:59:59");
  update->Bind("d", when);
  update->Execute();
  // The WHERE compares the stored date with the bound one, so the stored value must equal the
  // bound one exactly, not only when read back.
  auto q = connection_->Prepare("SELECT DATA_CADASTRO FROM KOVRA_FIN.TIPO_COMISSAO WHERE DATA_CADASTRO = :d");
  q->Bind("d", when);
  q->Execute();
  ASSERT_TRUE(q->Fetch());
  EXPECT_EQ(q->Value(0), Variant(when));
}

}  // namespace
}  // namespace vcl::sqlite
