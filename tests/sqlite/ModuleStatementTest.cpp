/*
 * Runs statements exactly as the module builds them, with their spacing, line breaks and comments,
 * against an in-memory SQLite copy of the tables and rows they read. Each must execute, and when a
 * value is given, yield it as the first column of its first row. Server routines the statements
 * call are registered once per suite. The company routines share RoutineContext's session state,
 * so GET_EMPRESA returns what SET_EMPRESA last stored there. The single test walks the list in
 * order on one connection, binding named parameters before each Execute.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/sqlite/OracleDates.h"
#include "platform/sqlite/Routines.h"
#include "tests/sqlite/TempDatabase.h"

namespace vcl::sqlite {
namespace {

// The statements the module sends, each exactly as it builds it, with its parameters and the first
// column of the first row it must give (unassigned for a statement that returns no rows).
struct ModuleStatement {
  // Label given to SCOPED_TRACE, so a failure names the statement.
  const char* use;
  std::string sql;
  // Each pair is bound by name before Execute. The name is the placeholder without its colon, for
  // example "1" for :1.
  std::vector<std::pair<const char*, Variant>> params;
  // An empty Variant means no value is compared. If such a statement still returns a row, its
  // first column must be a date, as for the server clock query.
  Variant expected;
};

// Appends the separator after every line, the last included: Lines({"a", "b"}) gives "a\r\nb\r\n".
// Passing "" joins lines with nothing between them, so those texts depend on each line's own
// leading and trailing spaces.
std::string Lines(std::initializer_list<const char*> lines, const char* separator = "\r\n") {
  std::string text;
  for (const char* line : lines) text += std::string(line) + separator;
  return text;
}

// The base list query. The refresh, search and filter statements wrap it as a subquery and refer
// to its quoted aliases such as "Código" and "Descrição".
const char* kBaseList = "SELECT /*PRG#4745*/ E.CODIGO_EMPRESA \"Código\", E.RAZAO_SOCIAL \"Descrição\", E.CADASTRO DATA FROM KOVRA_FIS.EMPRESA E";

// Built by a function because several texts are joined at run time. The order matters: the list
// runs in sequence on one connection, the last entry deletes the session rows the first reads, and
// the next-key entry expects 1 from the sequence's first NEXTVAL.
std::vector<ModuleStatement> Statements() {
  return {
      {"session rows", "select * from kovra.kovra_session where name like '*BDE*%' order by n_value", {}, "*BDE*LANGUAGE"},
      {"company name", "select RAZAO_SOCIAL NOME from KOVRA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa", {{"empresa", 2.0}},
       "Filial Goiânia"},
      {"company logo", Lines({"SELECT LOGOTIPO FROM KOVRA_FIS.EMPRESA", " WHERE CODIGO_EMPRESA = KOVRA.PKG_KOVRA.GET_EMPRESA"}),
       {}, TBlob{"BM"}},
      {"value lookup", "SELECT RAZAO_SOCIAL FROM KOVRA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1", {{"1", "1"}}, "Matriz"},
      {"value lookup with a condition",
       Lines({"SELECT RAZAO_SOCIAL FROM KOVRA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1", "AND (ATIVA = 1)"}), {{"1", "2"}},
       "Filial Goiânia"},
      {"configuration", "SELECT UTILIZA_ICMS_ST_ANTECIPADO FROM KOVRA.CONFIG_KOVRA", {}, 1.0},
      {"current company", "select KOVRA.PKG_KOVRA.Get_Empresa EMPRESA from dual", {}, 1.0},
      {"next key", "SELECT KOVRA_FIN.SQ_Tipo_comissao.NEXTVAL SEQUENCIAL FROM DUAL", {}, 1.0},
      {"server clock", "SELECT SYSDATE \"Data\" FROM DUAL", {}, {}},
      {"role", "SET ROLE KOVRA_USER IDENTIFIED BY ROLEPASSWORD0123456789ABCDEFGH", {}, {}},
      {"language settings", "BEGIN KOVRA.SET_NLS_PARAMETERS; END;", {}, {}},
      {"company of the session", "BEGIN KOVRA.PKG_KOVRA.SET_EMPRESA(:empresa); END;", {{"empresa", 1.0}}, {}},
      {"error translation", "select kovra.pkg_erro.mensagem_erro(:1) mensagem from dual",
       {{"1", "ORA-00001: unique constraint (KOVRA_FIN.PK_X) violated"}}, "Registro já existe."},
      {"inconsistency list",
       Lines({"select i.*,", "       substr(i.descricao_erro, 1, 250) descricao", "  from kovra_fis.inconsistencia_contabilizacao i",
              "order by i.data,", "         i.especie"}),
       {}, 1.0},
      {"inconsistencies recorded", Lines({"BEGIN", "  KOVRA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;", "END;"}, ""), {}, {}},
      {"inconsistencies reset",
       Lines({"BEGIN", "  KOVRA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;",
              "  DELETE KOVRA_FIS.INCONSISTENCIA_CONTABILIZACAO;", "END;"},
             ""),
       {}, {}},
      {"permissions",
       "SELECT NVL(kovra.pkg_kovra.get_NO_INSERT,0) NO_INSERT, NVL(kovra.pkg_kovra.get_NO_UPDATE,0) NO_UPDATE, "
       "NVL(kovra.pkg_kovra.get_NO_DELETE,0) NO_DELETE from DUAL",
       {}, 0.0},
      {"row refresh", "SELECT * FROM ( " + std::string(kBaseList) + " )\r\n WHERE \"Código\" = :pChaveUnica",
       {{"pChaveUnica", 2.0}}, 2.0},
      {"row refresh update", "UPDATE DUAL SET DUMMY = DUMMY", {}, {}},
      {"search layout",
       Lines({"SELECT * FROM (", kBaseList, ")", "/* Clausula WHERE */", "WHERE \"Descrição\" LIKE '%Goi%'",
              "/* Clausula ORDER BY */", "ORDER BY \"Descrição\""}),
       {}, 2.0},
      {"filter test run",
       "SELECT * FROM ( " + std::string(kBaseList) +
           ") X where \"DATA\" BETWEEN TO_DATE('01/01/2020', 'DD-MM-YYYY') AND TO_DATE('31/12/2030', 'DD-MM-YYYY') and 1 = 0"
           "/* Clausula ORDER BY */ order by \"Descrição\" desc,\"Código\"",
       {}, {}},
      {"filter result",
       "SELECT * FROM ( " + std::string(kBaseList) + ") X where \"Descrição\" like 'Fil%'/* Clausula ORDER BY */ order by \"Código\" desc",
       {}, 2.0},
      {"company picker",
       "SELECT /*PRG#4746*/ '(' || TO_CHAR(CODIGO_EMPRESA, '09') || ') ' || RAZAO_SOCIAL EMPRESA, CODIGO_EMPRESA "
       "FROM KOVRA_FIS.EMPRESA WHERE KOVRA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1 ORDER BY 1",
       {}, "( 01) Matriz"},
      {"award type lookup", "SELECT 'F' CODIGO, 'Fixo' DESCRICAO FROM DUAL UNION ALL SELECT 'V', 'Variável' FROM DUAL", {}, "F"},
      {"payment kind",
       Lines({"SELECT DISTINCT TMP.tipo", " FROM ( ", "SELECT EC.TIPO ", "   FROM KOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER RC,",
              "   KOVRA_FIN.ESPECIE_COBRANCA EC,     ", "KOVRA_FIN.TITULO_RECEBER TR    ",
              "  WHERE TR.ID_ESPECIE_COBRANCA = EC.ID_ESPECIE_COBRANCA ",
              "    AND TR.SEQUENCIAL_TITULO_RECEBER = RC.SEQUENCIAL_TITULO_RECEBER  ",
              "    AND RC.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_FRETE  ) TMP"},
             ""),
       {{"SEQUENCIAL_NOTA_FRETE", 500.0}}, "AV"},
      {"session rows consumed", "delete kovra.kovra_session where name like '*BDE*%'", {}, {}},
  };
}

// Fixture whose SetUp gives each test a new connection filled with the tables and rows the
// statements read.
class ModuleStatementTest : public ::testing::Test {
 protected:
  // Registered once for the suite. Each routine receives the RoutineContext and the call's
  // arguments and returns a Variant.
  static void SetUpTestSuite() {
    auto& r = ServerRoutines();
    // Shared body for routines called only for their effect; it returns an empty Variant.
    const auto none = [](RoutineContext&, const std::vector<Variant>&) { return Variant(); };
    r.Define("KOVRA.PKG_KOVRA.SET_EMPRESA", [](RoutineContext& c, const std::vector<Variant>& a) {
      // Stores the company in the session state. SetUp's last statement calls this with 1, so the
      // logo and current-company queries see company 1.
      c.SessionState()["EMPRESA"] = a.at(0);
      return Variant();
    });
    r.Define("KOVRA.PKG_KOVRA.GET_EMPRESA", [](RoutineContext& c, const std::vector<Variant>&) { return c.SessionState()["EMPRESA"]; });
    // All three flags return NULL, so NVL turns each into 0 in the permissions query.
    for (const char* flag : {"KOVRA.PKG_KOVRA.GET_NO_INSERT", "KOVRA.PKG_KOVRA.GET_NO_UPDATE", "KOVRA.PKG_KOVRA.GET_NO_DELETE"})
      r.Define(flag, [](RoutineContext&, const std::vector<Variant>&) { return Variant::Null(); });
    r.Define("KOVRA.SET_NLS_PARAMETERS", none);
    // Only company 1 is permitted, so the picker's first row is "( 01) Matriz". The TO_CHAR format
    // '09' pads 1 to two digits and leaves a leading blank for the sign.
    r.Define("KOVRA.PERMISSAO_EMPRESA", [](RoutineContext&, const std::vector<Variant>& a) { return Variant(a.at(0).AsFloat() == 1 ? 1.0 : 0.0); });
    r.Define("KOVRA.PKG_ERRO.MENSAGEM_ERRO", [](RoutineContext&, const std::vector<Variant>& a) {
      // rfind from position 0 only matches at the start, so this checks whether the text begins
      // with ORA-00001. Any other text gets the generic message.
      return Variant(a.at(0).AsString().rfind("ORA-00001", 0) == 0 ? "Registro já existe." : "Erro.");
    });
    r.Define("KOVRA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", none);
    r.Define("KOVRA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", none);
    r.Define("SET_ROLE", none);
  }

  // Runs the setup statements in the order listed. ESPECIE_COBRANCA must exist and hold its row
  // before TITULO_RECEBER references it.
  void SetUp() override {
    c_ = Connect(":memory:");
    for (const char* ddl : {
             "CREATE GLOBAL TEMPORARY TABLE KOVRA.KOVRA_SESSION (NAME VARCHAR2(100), C_VALUE VARCHAR2(4000), N_VALUE NUMBER) "
             "ON COMMIT PRESERVE ROWS",
             "CREATE TABLE KOVRA.CONFIG_KOVRA (UTILIZA_ICMS_ST_ANTECIPADO NUMBER(1))",
             "CREATE TABLE KOVRA_FIS.EMPRESA (CODIGO_EMPRESA NUMBER(4) PRIMARY KEY, RAZAO_SOCIAL VARCHAR2(60) NOT NULL, "
             "LOGOTIPO BLOB, ATIVA NUMBER(1), CADASTRO DATE)",
             "CREATE TABLE KOVRA_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA NUMBER, DATA DATE, CHAVE VARCHAR2(40), "
             "ESPECIE VARCHAR2(10), DOCUMENTO VARCHAR2(20), DESCRICAO_ERRO VARCHAR2(4000))",
             "CREATE SEQUENCE KOVRA_FIN.SQ_TIPO_COMISSAO",
             "CREATE TABLE KOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA NUMBER PRIMARY KEY, TIPO VARCHAR2(2))",
             "CREATE TABLE KOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER NUMBER PRIMARY KEY, ID_ESPECIE_COBRANCA NUMBER "
             "REFERENCES KOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA))",
             "CREATE TABLE KOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER NUMBER, SEQUENCIAL_NOTA_SAIDA NUMBER)",
             "INSERT INTO KOVRA.KOVRA_SESSION VALUES ('*BDE*USER NAME', 'kovra', 2)",
             "INSERT INTO KOVRA.KOVRA_SESSION VALUES ('*BDE*LANGUAGE', '1', 1)",
             "INSERT INTO KOVRA.CONFIG_KOVRA VALUES (1)",
             "INSERT INTO KOVRA_FIS.EMPRESA VALUES (1, 'Matriz', 'BM', 1, TO_DATE('01/02/2024', 'DD/MM/YYYY'))",
             "INSERT INTO KOVRA_FIS.EMPRESA VALUES (2, 'Filial Goiânia', NULL, 1, TO_DATE('01/02/2025', 'DD/MM/YYYY'))",
             "INSERT INTO KOVRA_FIS.INCONSISTENCIA_CONTABILIZACAO VALUES (1, SYSDATE, 'K', 'NF', '12', 'Sem conta')",
             "INSERT INTO KOVRA_FIN.ESPECIE_COBRANCA VALUES (1, 'AV')",
             "INSERT INTO KOVRA_FIN.TITULO_RECEBER VALUES (10, 1)",
             "INSERT INTO KOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER VALUES (10, 500)",
             "BEGIN KOVRA.PKG_KOVRA.SET_EMPRESA(1); END;",
         })
      Exec(*c_, ddl);
  }

  std::unique_ptr<IDriverConnection> c_;
};

TEST_F(ModuleStatementTest, RunUnchanged) {
  for (const auto& s : Statements()) {
    SCOPED_TRACE(s.use);
    auto statement = c_->Prepare(s.sql);
    // Binds each listed parameter under its name.
    for (const auto& [name, value] : s.params) statement->Bind(name, value);
    ASSERT_NO_THROW(statement->Execute());
    // Statements without result columns, such as blocks, SET ROLE, UPDATE and DELETE, only need to
    // execute.
    if (statement->ColumnCount() == 0) continue;
    const bool hasRow = statement->Fetch();
    // The filter test run ends its condition with 1 = 0, so it returns no row and nothing is
    // checked. The server clock query returns a row whose first value must be a date.
    if (s.expected.IsEmpty()) {
      if (hasRow) {
        EXPECT_EQ(statement->Value(0).VarType(), TVarType::varDate);
      }
      continue;
    }
    ASSERT_TRUE(hasRow);
    // Compares the first column's Variant with the expected one. Numbers are listed as doubles
    // such as 2.0, and the logo as a TBlob.
    EXPECT_EQ(statement->Value(0), s.expected);
  }
}

}  // namespace
}  // namespace vcl::sqlite
