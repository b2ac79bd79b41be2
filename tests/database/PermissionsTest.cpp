/*
 * Checks per-program permission flags and the company visibility function. Both depend on the user
 * and program recorded in the connection's session rows. PermissionsTest loads demo data before
 * each test, and SessionIs rewrites the USUARIO and PROGRAMA rows, so each case sees only what it
 * names.
 */
#include "DatabaseFixture.h"

namespace kovra::database::testing {
namespace {

using vcl::Variant;

// NVL turns a missing permission into 0, so each column is "0" or "1" in the cases below.
const std::string kPermissionQuery =
    "SELECT NVL(kovra.pkg_kovra.get_NO_INSERT,0) NO_INSERT, NVL(kovra.pkg_kovra.get_NO_UPDATE,0) NO_UPDATE, "
    "NVL(kovra.pkg_kovra.get_NO_DELETE,0) NO_DELETE from DUAL";

// The company pickers of the commission type editor.
const std::string kCompanyList =
    "SELECT CODIGO_EMPRESA, '(' || TO_CHAR(CODIGO_EMPRESA, '09') || ') ' || RAZAO_SOCIAL RAZAO_SOCIAL\n"
    "  FROM KOVRA_FIS.EMPRESA\n"
    " WHERE KOVRA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1\n"
    " ORDER BY 2";

class PermissionsTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    FillDemo();
  }

  // Deletes both rows first, so a null argument leaves no row. The user goes in c_value and the
  // program in n_value.
  void SessionIs(const Variant& user, const Variant& program) {
    Exec("DELETE FROM kovra.kovra_session WHERE name IN ('USUARIO', 'PROGRAMA')");
    if (!user.IsNull()) Exec("INSERT INTO kovra.kovra_session (name, c_value) VALUES ('USUARIO', :u)", {{"u", user}});
    if (!program.IsNull()) {
      Exec("INSERT INTO kovra.kovra_session (name, n_value) VALUES ('PROGRAMA', :p)", {{"p", program}});
    }
  }
};

// flags holds the text of the three columns NO_INSERT, NO_UPDATE and NO_DELETE.
struct PermissionCase {
  const char* user;  // nullptr: the session names none
  int program;       // 0: the session names none
  std::vector<std::string> flags;
};

TEST_F(PermissionsTest, FlagsComeFromTheSessionsUserAndProgram) {
  // Without a user or a program, or for a pair no row covers, all flags read 0. The user name
  // matches regardless of case, as "consulta" shows.
  const std::vector<PermissionCase> cases = {
      {nullptr, 0, {"0", "0", "0"}},       {nullptr, 4745, {"0", "0", "0"}},  {"CONSULTA", 4745, {"1", "1", "1"}},
      {"consulta", 4746, {"1", "1", "1"}}, {"VENDAS", 4745, {"0", "0", "1"}}, {"ADMIN", 4745, {"0", "0", "0"}},
      {"VENDAS", 9999, {"0", "0", "0"}},   {"CONSULTA", 0, {"0", "0", "0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.user ? c.user : "(none)") + " " + std::to_string(c.program));
    SessionIs(c.user ? Variant(c.user) : Variant::Null(), c.program ? Variant(c.program) : Variant::Null());
    // Each case expects exactly one row.
    EXPECT_EQ(Rows(kPermissionQuery), std::vector<std::vector<std::string>>{c.flags});
  }
}

TEST_F(PermissionsTest, NothingRecordedReadsAsNull) {
  SessionIs("VENDAS", 9999);
  // Without NVL, each getter returns null when no permission row matches the session.
  EXPECT_TRUE(Value("SELECT kovra.pkg_kovra.get_NO_INSERT FROM DUAL").IsNull());
  EXPECT_TRUE(Value("SELECT kovra.pkg_kovra.get_NO_UPDATE FROM DUAL").IsNull());
  EXPECT_TRUE(Value("SELECT kovra.pkg_kovra.get_NO_DELETE FROM DUAL").IsNull());
}

TEST_F(PermissionsTest, RecordedValuesComeBackAsStored) {
  Exec(
      "INSERT INTO KOVRA.PERMISSAO_PROGRAMA (USUARIO, PROGRAMA, NO_INSERT, NO_UPDATE, NO_DELETE)"
      " VALUES ('VENDAS', 4747, 2, NULL, 0)");
  SessionIs("VENDAS", 4747);
  EXPECT_EQ(Rows("SELECT kovra.pkg_kovra.get_NO_INSERT, kovra.pkg_kovra.get_NO_UPDATE, kovra.pkg_kovra.get_NO_DELETE"
                 " FROM DUAL"),
            (std::vector<std::vector<std::string>>{{"2", "", "0"}}));
}

TEST_F(PermissionsTest, EachConnectionHasItsOwnUser) {
  // The second connection has no session rows, so its first flag is 0 while this connection's are
  // all 1.
  auto other = Connect();
  SessionIs("CONSULTA", 4745);
  EXPECT_EQ(Rows(kPermissionQuery), (std::vector<std::vector<std::string>>{{"1", "1", "1"}}));
  EXPECT_EQ(Value(*other, kPermissionQuery).AsInteger(), 0);
}

struct CompanyCase {
  const char* user;
  std::vector<std::vector<std::string>> companies;
};

TEST_F(PermissionsTest, CompanyListShowsTheCompaniesTheUserMaySee) {
  // No user sees all four companies, VENDAS two, CONSULTA one, and DESLIGADO and unknown users
  // none. ORDER BY 2 sorts by the label, which starts with the code.
  const std::vector<CompanyCase> cases = {
      {nullptr,
       {{"1", "( 01) Frigorífico Kovra Ltda"},
        {"2", "( 02) Kovra Distribuidora de Alimentos Ltda"},
        {"3", "( 03) Kovra Transportes e Logística Ltda"},
        {"4", "( 04) Açougue e Casa de Carnes Kovra Ltda"}}},
      {"VENDAS", {{"1", "( 01) Frigorífico Kovra Ltda"}, {"2", "( 02) Kovra Distribuidora de Alimentos Ltda"}}},
      {"CONSULTA", {{"1", "( 01) Frigorífico Kovra Ltda"}}},
      {"DESLIGADO", {}},
      {"DESCONHECIDO", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.user ? c.user : "(none)");
    SessionIs(c.user ? Variant(c.user) : Variant::Null(), Variant::Null());
    EXPECT_EQ(Rows(kCompanyList), c.companies);
  }
}

TEST_F(PermissionsTest, UnknownOrMissingCompanyIsNotVisible) {
  SessionIs("ADMIN", Variant::Null());
  // An unknown code and a null code both give 0, even for ADMIN.
  EXPECT_EQ(Value("SELECT KOVRA.PERMISSAO_EMPRESA(99) FROM DUAL").AsInteger(), 0);
  EXPECT_EQ(Value("SELECT KOVRA.PERMISSAO_EMPRESA(NULL) FROM DUAL").AsInteger(), 0);
}

}  // namespace
}  // namespace kovra::database::testing
