/*
 * Checks per-connection session state: the rows of kovra.kovra_session, the company set through
 * PKG_KOVRA.SET_EMPRESA, and the date and number formats set by SET_NLS_PARAMETERS. Tests use the
 * fixture's connection db_ and, where isolation matters, a second one from Connect(). Rows and the
 * company belong to their connection, and rows vanish when it closes. The company survives a
 * rollback, and a routine called with the wrong arguments fails with PLS-00306.
 */
#include "DatabaseFixture.h"
#include "platform/core/DateUtils.h"

namespace kovra::database::testing {
namespace {

using vcl::Variant;

class SessionTest : public DatabaseTest {};

// Binds each value by name; a null Variant is stored as SQL null.
void AddSessionRow(vcl::IDriverConnection& connection, const std::string& name, const Variant& text,
                   const Variant& number) {
  auto insert = connection.Prepare("INSERT INTO kovra.kovra_session (name, c_value, n_value) VALUES (:n, :c, :v)");
  insert->Bind("n", name);
  insert->Bind("c", text);
  insert->Bind("v", number);
  insert->Execute();
}

TEST_F(SessionTest, HandOverRowsAreReadInOrderAndConsumed) {
  AddSessionRow(*db_, "*BDE*USER NAME", "kovra", 2);
  AddSessionRow(*db_, "*BDE*LANGUAGE", "1", 1);
  AddSessionRow(*db_, "USUARIO", "VENDAS", Variant::Null());

  // Rows are filtered by the *BDE* prefix and ordered by n_value. Deleting those rows leaves only
  // the USUARIO row.
  EXPECT_EQ(Rows("select * from kovra.kovra_session where name like '*BDE*%' order by n_value"),
            (std::vector<std::vector<std::string>>{{"*BDE*LANGUAGE", "1", "1"}, {"*BDE*USER NAME", "kovra", "2"}}));
  Exec("delete kovra.kovra_session where name like '*BDE*%'");
  EXPECT_EQ(Rows("select name from kovra.kovra_session"), (std::vector<std::vector<std::string>>{{"USUARIO"}}));
}

TEST_F(SessionTest, EachConnectionSeesOnlyItsOwnSessionRows) {
  auto other = Connect();
  AddSessionRow(*db_, "*BDE*LANGUAGE", "1", 1);
  AddSessionRow(*other, "*BDE*LANGUAGE", "3", 1);
  AddSessionRow(*other, "*BDE*DEFAULT COMPANY", "2", 2);

  // db_ sees only its own row, even though the other connection added two.
  EXPECT_EQ(Value("select count(*) from kovra.kovra_session").AsInteger(), 1);
  EXPECT_EQ(Value("select c_value from kovra.kovra_session").AsString(), "1");
  EXPECT_EQ(Value(*other, "select count(*) from kovra.kovra_session").AsInteger(), 2);

  // A delete on the other connection leaves db_'s row untouched.
  Exec(*other, "delete kovra.kovra_session where name like '*BDE*%'");
  EXPECT_EQ(Value("select count(*) from kovra.kovra_session").AsInteger(), 1);
}

TEST_F(SessionTest, SessionRowsDoNotOutliveTheirConnection) {
  auto first = Connect();
  AddSessionRow(*first, "USUARIO", "VENDAS", Variant::Null());
  // Closing the connection discards its rows, so a new connection starts with none.
  first.reset();
  auto second = Connect();
  EXPECT_EQ(Value(*second, "select count(*) from kovra.kovra_session").AsInteger(), 0);
}

TEST_F(SessionTest, CompanyBelongsToEachConnection) {
  auto other = Connect();
  const std::string setCompany = "BEGIN KOVRA.PKG_KOVRA.SET_EMPRESA(:empresa); END;";
  const std::string currentCompany = "select KOVRA.PKG_KOVRA.Get_Empresa EMPRESA from dual";

  // The company is null until it is first set.
  EXPECT_TRUE(Value(currentCompany).IsNull());
  // The company goes in as a double and comes back as an integer. 0 is stored as a value, not read
  // as null.
  Exec(setCompany, {{"empresa", 2.0}});
  Exec(*other, setCompany, {{"empresa", 3.0}});

  EXPECT_EQ(Value(currentCompany).AsInteger(), 2);
  EXPECT_EQ(Value(*other, currentCompany).AsInteger(), 3);
  Exec(setCompany, {{"empresa", 0.0}});
  EXPECT_EQ(Value(currentCompany).AsInteger(), 0);
  EXPECT_EQ(Value(*other, currentCompany).AsInteger(), 3);
}

// The session's company is no data of a transaction: a rollback keeps it, as Oracle keeps a package's state.
TEST_F(SessionTest, CompanyOutlivesARollback) {
  db_->StartTransaction();
  Exec("BEGIN KOVRA.PKG_KOVRA.SET_EMPRESA(:empresa); END;", {{"empresa", 4.0}});
  db_->Rollback();
  // The company set inside the rolled-back transaction is still 4 afterwards.
  EXPECT_EQ(Value("select KOVRA.PKG_KOVRA.GET_EMPRESA from dual").AsInteger(), 4);
}

TEST_F(SessionTest, CompanyIsSetAndCheckedByParameterName) {
  Exec("BEGIN KOVRA.PKG_KOVRA.SET_EMPRESA(p_empresa => :empresa); END;", {{"empresa", 2.0}});
  EXPECT_EQ(Value("select KOVRA.PKG_KOVRA.GET_EMPRESA from dual").AsInteger(), 2);
  // Both routines accept their argument by its name, P_EMPRESA.
  EXPECT_EQ(Value("select KOVRA.PERMISSAO_EMPRESA(P_EMPRESA => 2) from dual").AsInteger(), 1);
}

TEST_F(SessionTest, CompanyOfTheSessionSelectsItsNameAndLogo) {
  FillDemo();
  Exec("BEGIN KOVRA.PKG_KOVRA.SET_EMPRESA(:empresa); END;", {{"empresa", 1.0}});

  // The selected company's logo must be a blob starting with the bitmap signature "BM".
  const Variant logo =
      Value("SELECT LOGOTIPO FROM KOVRA_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = KOVRA.PKG_KOVRA.GET_EMPRESA");
  ASSERT_EQ(logo.VarType(), vcl::TVarType::varBlob);
  EXPECT_EQ(logo.AsBlob().bytes.substr(0, 2), "BM");
  EXPECT_EQ(Value("select RAZAO_SOCIAL NOME from KOVRA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa", {{"empresa", 1.0}})
                .AsString(),
            "Frigorífico Kovra Ltda");
}

TEST_F(SessionTest, CompanyThatIsNoNumberIsRefused) {
  const std::string error = DatabaseErrorOf([&] {
    // Text that is not a number is refused with ORA-06502.
    Exec("BEGIN KOVRA.PKG_KOVRA.SET_EMPRESA(:empresa); END;", {{"empresa", "abc"}});
  });
  EXPECT_EQ(error.rfind("ORA-06502", 0), 0u) << error;
}

TEST_F(SessionTest, ARoutineCalledWithArgumentsItDoesNotTakeFails) {
  const std::pair<const char*, const char*> cases[] = {
      {"BEGIN KOVRA.PKG_KOVRA.SET_EMPRESA(1, 2); END;", "SET_EMPRESA"},
      {"SELECT KOVRA.PKG_KOVRA.GET_EMPRESA(1) FROM DUAL", "GET_EMPRESA"},
      {"SELECT KOVRA.PERMISSAO_EMPRESA(P_OUTRA => 1) FROM DUAL", "PERMISSAO_EMPRESA"},
  };
  for (const auto& [sql, routine] : cases) {
    EXPECT_EQ(DatabaseErrorOf([&] { Exec(sql); }),
              std::string("ORA-06550: line 1, column 7:\nPLS-00306: wrong number or types of arguments in call to '") +
                  routine + "'")
        << sql;
  }
}

TEST_F(SessionTest, NlsParametersAreSet) { EXPECT_NO_THROW(Exec("BEGIN KOVRA.SET_NLS_PARAMETERS; END;")); }

TEST_F(SessionTest, AfterTheNlsParametersADateTypedAsTextIsReadDayFirst) {
  Exec("BEGIN KOVRA.SET_NLS_PARAMETERS; END;");
  // A date bound as text is read day first, so 05/03/2026 becomes 5 March.
  Exec("INSERT INTO KOVRA_FIS.INCONSISTENCIA_CONTABILIZACAO (DATA, ESPECIE, DESCRICAO_ERRO) VALUES (:data, 'X', 'Y')",
       {{"data", "05/03/2026"}});
  EXPECT_EQ(Value("SELECT TO_CHAR(DATA, 'YYYY-MM-DD') FROM KOVRA_FIS.INCONSISTENCIA_CONTABILIZACAO").AsString(),
            "2026-03-05");
  // The stored value must also equal the date encoded directly.
  EXPECT_EQ(Value("SELECT DATA FROM KOVRA_FIS.INCONSISTENCIA_CONTABILIZACAO"), Variant(vcl::EncodeDate(2026, 3, 5)));
}

// Set inside a transaction that rolls back, as Oracle's session settings they stay.
TEST_F(SessionTest, AfterTheNlsParametersDatesAndNumbersAreWrittenAsInBrazil) {
  // The rollback does not undo the formats set inside it.
  db_->StartTransaction();
  Exec("BEGIN KOVRA.SET_NLS_PARAMETERS; END;");
  db_->Rollback();
  const std::pair<const char*, const char*> cases[] = {
      {"SELECT TO_CHAR(TO_DATE('05/03/2026', 'DD/MM/YYYY'), 'FMDay, DD \"de\" Month') FROM DUAL",
       "Quinta-Feira, 5 de Março"},
      {"SELECT TO_CHAR(TO_DATE('05/03/2026', 'DD/MM/YYYY')) FROM DUAL", "05/03/2026"},
      {"SELECT TO_CHAR(1234.5, 'FM9G990D00') FROM DUAL", "1.234,50"},
      {"SELECT TO_CHAR(TO_NUMBER('2,5') * 2) FROM DUAL", "5"},
  };
  // Day and month names come out in Portuguese, capitalized. "." is the group separator and ","
  // the decimal separator, both when formatting and when reading "2,5".
  for (const auto& [sql, expected] : cases) EXPECT_EQ(Value(sql).AsString(), expected) << sql;
}

TEST_F(SessionTest, ConfigurationHasOneRow) {
  // The single configuration row holds 0. A second row, with id 2, is rejected by a check
  // constraint.
  EXPECT_EQ(Value("SELECT UTILIZA_ICMS_ST_ANTECIPADO FROM KOVRA.CONFIG_KOVRA").AsInteger(), 0);
  const std::string error = DatabaseErrorOf([&] {
    Exec("INSERT INTO KOVRA.CONFIG_KOVRA (ID_CONFIG, UTILIZA_ICMS_ST_ANTECIPADO, NOME_SISTEMA) VALUES (2, 1, 'X')");
  });
  EXPECT_EQ(error, "ORA-02290: check constraint (KOVRA.CK_CONFIG_KOVRA_UNICA) violated");
}

}  // namespace
}  // namespace kovra::database::testing
