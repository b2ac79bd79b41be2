#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "platform/sqlite/OracleDates.h"
#include "platform/sqlite/Routines.h"
#include "tests/sqlite/TempDatabase.h"

namespace vcl::sqlite {
namespace {

// Every construct the module's Oracle text uses, run unchanged: the statement and the first column
// of its first row.
struct DialectCase {
  const char* construct;
  const char* sql;
  Variant expected;
};

TDateTime Date(const char* stored) { return *DateFromText(stored); }

const DialectCase kCases[] = {
    {"DUAL has one row", "SELECT DUMMY FROM DUAL", "X"},
    {"dual in lower case", "select count(*) from dual", 1.0},
    {"schema-qualified table, any case", "select descricao from Kovra_Fin.Tipo_Comissao where id_tipo_comissao = 1", "Padrão"},
    {"NVL of NULL", "SELECT NVL(NULL, 0) FROM DUAL", 0.0},
    {"NVL of a value", "SELECT NVL(COMISSAO_FIXA, 0) FROM KOVRA_FIN.TIPO_COMISSAO WHERE ID_TIPO_COMISSAO = 1", 2.5},
    {"SUBSTR from 1", "SELECT SUBSTR('ABCDEF', 1, 3) FROM DUAL", "ABC"},
    {"SUBSTR from 0 reads from 1", "SELECT SUBSTR('ABCDEF', 0, 2) FROM DUAL", "AB"},
    {"SUBSTR counts characters", "SELECT SUBSTR('Não há', 2, 3) FROM DUAL", "ão "},
    {"SUBSTR from the end", "SELECT SUBSTR('ABCDEF', -2) FROM DUAL", "EF"},
    {"SUBSTR past the end is NULL", "SELECT SUBSTR('AB', 5) FROM DUAL", Variant::Null()},
    {"TO_DATE with dashes", "SELECT TO_DATE('15-03-2026', 'DD-MM-YYYY') FROM DUAL", Date("2026-03-15 00:00:00")},
    {"TO_DATE dash mask reads slashes", "SELECT TO_DATE('15/03/2026', 'DD-MM-YYYY') FROM DUAL", Date("2026-03-15 00:00:00")},
    {"TO_DATE slash mask", "SELECT TO_DATE('01/12/2025', 'DD/MM/YYYY') FROM DUAL", Date("2025-12-01 00:00:00")},
    {"TO_DATE with time", "SELECT TO_DATE('01/12/2025 13:45:10', 'DD/MM/YYYY HH24:MI:SS') FROM DUAL",
     Date("2025-12-01 13:45:10")},
    {"TO_DATE compares with a DATE column",
     "SELECT COUNT(*) FROM KOVRA_FIN.TIPO_COMISSAO WHERE DATA_CADASTRO BETWEEN TO_DATE('01-03-2026', 'DD-MM-YYYY') "
     "AND TO_DATE('31-03-2026', 'DD-MM-YYYY')",
     1.0},
    {"DATE column comes back as a date", "SELECT DATA_CADASTRO FROM KOVRA_FIN.TIPO_COMISSAO WHERE ID_TIPO_COMISSAO = 1",
     Date("2026-03-10 08:30:00")},
    {"TO_CHAR '09' keeps a sign position", "SELECT '(' || TO_CHAR(1, '09') || ') ' || 'Matriz' FROM DUAL", "( 01) Matriz"},
    {"TO_CHAR '09' of two digits", "SELECT TO_CHAR(12, '09') FROM DUAL", " 12"},
    {"TO_CHAR money mask", "SELECT TO_CHAR(1234.5, 'FM999G990D00') FROM DUAL", "1,234.50"},
    {"TO_CHAR number without mask", "SELECT TO_CHAR(0.5) FROM DUAL", ".5"},
    {"TO_CHAR date mask", "SELECT TO_CHAR(TO_DATE('05/01/2026', 'DD/MM/YYYY'), 'DD/MM/YYYY HH24:MI') FROM DUAL",
     "05/01/2026 00:00"},
    {"TRUNC of a date", "SELECT TRUNC(DATA_CADASTRO) FROM KOVRA_FIN.TIPO_COMISSAO WHERE ID_TIPO_COMISSAO = 1",
     Date("2026-03-10 00:00:00")},
    {"TRUNC of a number", "SELECT TRUNC(12.789, 1) FROM DUAL", 12.7},
    {"UPPER and LOWER", "SELECT UPPER('abc') || LOWER('DEF') FROM DUAL", "ABCdef"},
    {"|| leaves NULL out", "SELECT 'A' || NULL || 'B' FROM DUAL", "AB"},
    {"|| of NULLs is NULL", "SELECT NULL || NULL FROM DUAL", Variant::Null()},
    {"|| writes whole numbers without decimals", "SELECT 'N' || ID_TIPO_COMISSAO FROM KOVRA_FIN.TIPO_COMISSAO", "N1"},
    {"|| around function calls and parentheses", "SELECT SUBSTR('XYZ', 1, 1) || ('-' || LOWER('Q')) || CHR(33) FROM DUAL",
     "X-q!"},
    {"|| with CASE", "SELECT CASE WHEN 1 = 1 THEN 'S' ELSE 'N' END || 'im' FROM DUAL", "Sim"},
    {"DECODE", "SELECT DECODE('V', 'P', 'Sobre Peso', 'V', 'Sobre Valor', 'Outro') FROM DUAL", "Sobre Valor"},
    {"DECODE matches NULL", "SELECT DECODE(NULL, NULL, 'nulo', 'valor') FROM DUAL", "nulo"},
    {"empty string literal is NULL", "SELECT COUNT(*) FROM DUAL WHERE '' IS NULL", 1.0},
    {"LIKE is case-sensitive", "SELECT COUNT(*) FROM KOVRA_FIN.TIPO_COMISSAO WHERE DESCRICAO LIKE 'pad%'", 0.0},
    {"LIKE matches the case written", "SELECT COUNT(*) FROM KOVRA_FIN.TIPO_COMISSAO WHERE DESCRICAO LIKE 'Pad%'", 1.0},
    {"LIKE with a literal marker", "SELECT COUNT(*) FROM DUAL WHERE '*BDE*LANGUAGE' LIKE '*BDE*%'", 1.0},
    {"sequence NEXTVAL, schema-qualified", "SELECT KOVRA_FIN.SQ_Tipo_comissao.NEXTVAL SEQUENCIAL FROM DUAL", 1.0},
    {"sequence NEXTVAL, unqualified", "SELECT SQ_LOCAL.NEXTVAL FROM DUAL", 100.0},
    {"package function without parentheses", "select KOVRA.PKG_KOVRA.Get_Empresa EMPRESA from dual", 7.0},
    {"package function in WHERE",
     "SELECT COUNT(*) FROM KOVRA_FIN.TIPO_COMISSAO WHERE ID_TIPO_COMISSAO = KOVRA.PKG_KOVRA.GET_EMPRESA - 6", 1.0},
    {"schema function with arguments", "SELECT KOVRA.PERMISSAO_EMPRESA(ID_TIPO_COMISSAO) FROM KOVRA_FIN.TIPO_COMISSAO", 1.0},
    {"NVL around a package function returning NULL", "SELECT NVL(kovra.pkg_kovra.get_NO_INSERT,0) NO_INSERT from DUAL", 0.0},
    {"derived table with markers",
     "SELECT * FROM (\nSELECT DESCRICAO FROM KOVRA_FIN.TIPO_COMISSAO\n)\n/* Clausula WHERE */\n/* Clausula ORDER BY */", "Padrão"},
    {"derived table with alias and filter",
     "SELECT * FROM ( SELECT ID_TIPO_COMISSAO, DESCRICAO FROM KOVRA_FIN.TIPO_COMISSAO) X where \"DESCRICAO\" = 'Padrão'", 1.0},
    {"comment tag and quoted alias", "SELECT /*PRG#4745*/ DESCRICAO \"Descrição\" FROM KOVRA_FIN.TIPO_COMISSAO", "Padrão"},
    {"text with ';' and ':x' inside a literal", "SELECT 'a;b :x' FROM DUAL", "a;b :x"},
    {"trailing semicolon", "SELECT 1 FROM DUAL;", 1.0},
    {"UNION ALL from DUAL", "SELECT 'F' CODIGO FROM DUAL UNION ALL SELECT 'V' FROM DUAL", "F"},
    {"implicit join", "SELECT COUNT(*) FROM KOVRA_FIN.TIPO_COMISSAO T, DUAL D WHERE D.DUMMY = 'X'", 1.0},
    {"LEFT JOIN", "SELECT D.DUMMY FROM KOVRA_FIN.TIPO_COMISSAO T LEFT JOIN DUAL D ON D.DUMMY = 'Y'", Variant::Null()},
    {"outer join with (+)",
     "SELECT COUNT(*) FROM KOVRA_FIN.TIPO_COMISSAO T, DUAL D WHERE T.DESCRICAO = D.DUMMY(+) AND D.DUMMY(+) = 'X'", 1.0},
    {"outer join keeps the unmatched row",
     "SELECT NVL(D.DUMMY, 'none') FROM KOVRA_FIN.TIPO_COMISSAO T, DUAL D WHERE D.DUMMY(+) = T.DESCRICAO", "none"},
    {"outer joins in a chain and a subquery",
     "SELECT COUNT(*) FROM (SELECT T.ID_TIPO_COMISSAO FROM KOVRA_FIN.TIPO_COMISSAO T, DUAL E, DUAL D "
     "WHERE E.DUMMY(+) = D.DUMMY AND D.DUMMY(+) = T.DESCRICAO AND T.ID_TIPO_COMISSAO BETWEEN 0 AND 5)",
     1.0},
    {"LPAD", "SELECT LPAD('7', 3, '0') FROM DUAL", "007"},
    {"INSTR", "SELECT INSTR('ORA-00001: x', ':') FROM DUAL", 10.0},
    {"division is exact", "SELECT 5 / 2 FROM DUAL", 2.5},
    {"division keeps its grouping", "SELECT 10 - 9 / 3 * 2 FROM DUAL", 4.0},
    {"division of integer columns", "SELECT ID_TIPO_COMISSAO / 4 FROM KOVRA_FIN.TIPO_COMISSAO", 0.25},
    {"NULL sorts last ascending", "SELECT X FROM (SELECT NULL X FROM DUAL UNION ALL SELECT 'a' FROM DUAL) ORDER BY X", "a"},
    {"NULL sorts first descending",
     "SELECT X FROM (SELECT 'a' X FROM DUAL UNION ALL SELECT NULL FROM DUAL) T ORDER BY T.X DESC, 1", Variant::Null()},
    {"NULLS as written", "SELECT X FROM (SELECT 'a' X FROM DUAL UNION ALL SELECT NULL FROM DUAL) ORDER BY X NULLS FIRST",
     Variant::Null()},
    {"MINUS", "SELECT DUMMY FROM DUAL MINUS SELECT 'Y' FROM DUAL", "X"},
    {"ADD_MONTHS keeps the end of month", "SELECT ADD_MONTHS(TO_DATE('31/01/2026', 'DD/MM/YYYY'), 1) FROM DUAL",
     Date("2026-02-28 00:00:00")},
};

class DialectTest : public ::testing::TestWithParam<DialectCase> {
 protected:
  static void SetUpTestSuite() {
    ServerRoutines().Define("KOVRA.PKG_KOVRA.GET_EMPRESA", [](RoutineContext&, const std::vector<Variant>&) { return Variant(7.0); });
    ServerRoutines().Define("KOVRA.PKG_KOVRA.GET_NO_INSERT", [](RoutineContext&, const std::vector<Variant>&) { return Variant::Null(); });
    ServerRoutines().Define("KOVRA.PERMISSAO_EMPRESA",
                            [](RoutineContext&, const std::vector<Variant>& args) { return Variant(args.at(0).AsFloat() == 1 ? 1.0 : 0.0); });
  }

  void SetUp() override {
    connection_ = Connect(":memory:");
    Exec(*connection_, "CREATE TABLE KOVRA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO NUMBER(10) PRIMARY KEY, "
                       "DESCRICAO VARCHAR2(60) NOT NULL, COMISSAO_FIXA NUMBER(7,2), DATA_CADASTRO DATE)");
    Exec(*connection_, "INSERT INTO KOVRA_FIN.TIPO_COMISSAO VALUES (1, 'Padrão', 2.5, "
                       "TO_DATE('10/03/2026 08:30:00', 'DD/MM/YYYY HH24:MI:SS'))");
    Exec(*connection_, "CREATE SEQUENCE KOVRA_FIN.SQ_TIPO_COMISSAO");
    Exec(*connection_, "CREATE SEQUENCE SQ_LOCAL START WITH 100 INCREMENT BY 5");
  }

  std::unique_ptr<IDriverConnection> connection_;
};

TEST_P(DialectTest, RunsUnchanged) {
  const DialectCase& c = GetParam();
  EXPECT_EQ(Scalar(*connection_, c.sql), c.expected) << c.construct;
}

INSTANTIATE_TEST_SUITE_P(Oracle, DialectTest, ::testing::ValuesIn(kCases));

TEST_F(DialectTest, SysdateIsTheClockAsADate) {
  auto q = connection_->Prepare("SELECT SYSDATE \"Data\" FROM DUAL");
  q->Execute();
  EXPECT_EQ(q->Column(0).Name, "Data");
  EXPECT_EQ(q->Column(0).DataType, TFieldType::ftDateTime);
  ASSERT_TRUE(q->Fetch());
  EXPECT_EQ(q->Value(0).VarType(), TVarType::varDate);
}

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
  auto q = connection_->Prepare("SELECT * FROM (SELECT " + list + " FROM KOVRA_FIN.TIPO_COMISSAO WHERE 1 = 0) X");
  q->Execute();
  ASSERT_EQ(q->ColumnCount(), static_cast<int>(std::size(columns)));
  for (int i = 0; i < q->ColumnCount(); ++i) EXPECT_EQ(q->Column(i).DataType, columns[i].second) << columns[i].first;
}

TEST_F(DialectTest, UpdateDualTouchesOneRow) {
  EXPECT_EQ(Exec(*connection_, "UPDATE DUAL SET DUMMY = DUMMY"), 1);
}

TEST_F(DialectTest, DeleteWithoutFrom) {
  EXPECT_EQ(Exec(*connection_, "delete kovra_fin.tipo_comissao where descricao like 'Pad%'"), 1);
  EXPECT_EQ(Scalar(*connection_, "SELECT COUNT(*) FROM KOVRA_FIN.TIPO_COMISSAO"), Variant(0.0));
}

TEST_F(DialectTest, UpdateAndDeleteWithAnAlias) {
  EXPECT_EQ(Exec(*connection_, "UPDATE KOVRA_FIN.TIPO_COMISSAO T SET T.DESCRICAO = 'Nova', T.COMISSAO_FIXA = (SELECT 3 FROM DUAL) "
                               "WHERE T.ID_TIPO_COMISSAO = 1"),
            1);
  EXPECT_EQ(Scalar(*connection_, "SELECT DESCRICAO || COMISSAO_FIXA FROM KOVRA_FIN.TIPO_COMISSAO"), Variant("Nova3"));
  EXPECT_EQ(Exec(*connection_, "DELETE KOVRA_FIN.TIPO_COMISSAO T WHERE T.ID_TIPO_COMISSAO = 1"), 1);
}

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
  update->Bind("d", 5.0);
  update->Execute();
  EXPECT_EQ(Scalar(*connection_, "SELECT DESCRICAO FROM KOVRA_FIN.TIPO_COMISSAO"), Variant("5"));
}

TEST_F(DialectTest, ParameterUsedTwiceTakesOneValue) {
  auto q = connection_->Prepare("SELECT COUNT(*) FROM KOVRA_FIN.TIPO_COMISSAO WHERE ID_TIPO_COMISSAO = :id AND :ID > 0");
  q->Bind("Id", 1.0);
  q->Execute();
  ASSERT_TRUE(q->Fetch());
  EXPECT_EQ(q->Value(0), Variant(1.0));
}

TEST_F(DialectTest, DatesBindAndReadBack) {
  auto update = connection_->Prepare("UPDATE KOVRA_FIN.TIPO_COMISSAO SET DATA_CADASTRO = :d");
  const TDateTime when = Date("2024-02-29 23:59:59");
  update->Bind("d", when);
  update->Execute();
  auto q = connection_->Prepare("SELECT DATA_CADASTRO FROM KOVRA_FIN.TIPO_COMISSAO WHERE DATA_CADASTRO = :d");
  q->Bind("d", when);
  q->Execute();
  ASSERT_TRUE(q->Fetch());
  EXPECT_EQ(q->Value(0), Variant(when));
}

}  // namespace
}  // namespace vcl::sqlite
