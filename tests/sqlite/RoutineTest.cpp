/*
 * Defines test routines in the registry that ServerRoutines returns, and checks how BEGIN ... END
 * blocks, plain queries and SET ROLE reach them. SetUpTestSuite defines the routines once for the
 * whole suite. Each test then gets a new temporary database, a connection and the table that the
 * logging routine writes to. The tests cover bound and literal arguments and calls without
 * parentheses. They also cover statement order and undo inside a block, evaluation per row in a
 * WHERE, a routine defined while a connection is already open, and a SET ROLE error that must not
 * show the password.
 */
#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "platform/sqlite/Routines.h"
#include "tests/sqlite/TempDatabase.h"

namespace vcl::sqlite {
namespace {

// Routines of the kind the embedded database defines: per-connection state, SQL on the caller's
// connection, errors raised with an Oracle text.
class RoutineTest : public ::testing::Test {
 protected:
  // Runs once before the first test. The registry is reached through ServerRoutines() rather than
  // through a connection, so these definitions stay in force for every test. The tests call the
  // routines in other letter cases, so name lookup must ignore case.
  static void SetUpTestSuite() {
    auto& r = ServerRoutines();
    // Stores the first argument under EMPRESA in the caller's session state; args.at throws if the
    // call passes no argument.
    r.Define("KOVRA.PKG_KOVRA.SET_EMPRESA", [](RoutineContext& c, const std::vector<Variant>& args) {
      c.SessionState()["EMPRESA"] = args.at(0);
      return Variant();
    });
    // Returns NULL until SET_EMPRESA has run on this same connection.
    r.Define("KOVRA.PKG_KOVRA.GET_EMPRESA", [](RoutineContext& c, const std::vector<Variant>&) {
      const auto found = c.SessionState().find("EMPRESA");
      return found == c.SessionState().end() ? Variant::Null() : found->second;
    });
    r.Define("KOVRA.SET_NLS_PARAMETERS", [](RoutineContext& c, const std::vector<Variant>&) {
      c.SessionState()["NLS"] = Variant("pt-BR");
      return Variant();
    });
    // Runs an INSERT on the caller's own connection. Its VALUES calls GET_EMPRESA without
    // parentheses, which reads that connection's EMPRESA, so the row records the company set
    // earlier.
    r.Define("KOVRA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", [](RoutineContext& c, const std::vector<Variant>&) {
      auto insert = c.Connection().Prepare(
          "INSERT INTO KOVRA_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DESCRICAO_ERRO) "
          "VALUES (KOVRA.PKG_KOVRA.GET_EMPRESA, :erro)");
      insert->Bind("erro", "Conta sem contrapartida");
      insert->Execute();
      return Variant();
    });
    r.Define("KOVRA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", [](RoutineContext&, const std::vector<Variant>&) {
      return Variant();
    });
    // The explicit Variant return type lets a lambda whose body only throws fit the routine
    // signature; without it the lambda would return void.
    r.Define("KOVRA.PKG_TESTE.FALHA", [](RoutineContext&, const std::vector<Variant>&) -> Variant {
      throw EDatabaseError("ORA-20002: Falhou");
    });
    // The role name and password are its two arguments. On a mismatch it raises ORA-01979 quoting
    // only the role; on a match it records the role in session state.
    r.Define("SET_ROLE", [](RoutineContext& c, const std::vector<Variant>& args) {
      if (args.at(1).AsString() != "S3CA0TBCRAUBWU1642805713TAAOB") throw EDatabaseError("ORA-01979: missing or invalid password for role '" + args.at(0).AsString() + "'");
      c.SessionState()["ROLE"] = args.at(0);
      return Variant();
    });
  }

  // Runs before each test against a new TempDatabase, so no table rows or session values carry
  // over from earlier tests.
  void SetUp() override {
    c_ = db_.Open();
    Exec(*c_, "CREATE TABLE KOVRA_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA NUMBER, DESCRICAO_ERRO VARCHAR2(4000))");
  }

  // Declared before c_, so c_ is destroyed first and the connection closes before its database
  // goes away.
  TempDatabase db_;
  std::unique_ptr<IDriverConnection> c_;
};

// The query spells the routine in mixed case with no parentheses and still reads the value the
// bound parameter stored.
TEST_F(RoutineTest, BlockCallsAProcedureWithANamedParameter) {
  auto block = c_->Prepare("BEGIN KOVRA.PKG_KOVRA.SET_EMPRESA(:empresa); END;");
  block->Bind("empresa", 3.0);
  block->Execute();
  EXPECT_EQ(Scalar(*c_, "select KOVRA.PKG_KOVRA.Get_Empresa EMPRESA from dual"), Variant(3.0));
}

TEST_F(RoutineTest, CompanyBelongsToTheConnection) {
  Exec(*c_, "BEGIN KOVRA.PKG_KOVRA.SET_EMPRESA(1); END;");
  auto other = db_.Open();
  Exec(*other, "BEGIN KOVRA.PKG_KOVRA.SET_EMPRESA(2); END;");
  EXPECT_EQ(Scalar(*c_, "SELECT KOVRA.PKG_KOVRA.GET_EMPRESA FROM DUAL"), Variant(1.0));
  EXPECT_EQ(Scalar(*other, "SELECT KOVRA.PKG_KOVRA.GET_EMPRESA FROM DUAL"), Variant(2.0));
}

// The follow-up query only confirms that the connection still works after the call without
// parentheses.
TEST_F(RoutineTest, ProcedureWithoutParentheses) {
  Exec(*c_, "BEGIN KOVRA.SET_NLS_PARAMETERS; END;");
  EXPECT_EQ(Scalar(*c_, "SELECT 1 FROM DUAL"), Variant(1.0));
}

// The double blanks and the missing blank before END are part of what the block parser must
// accept. The count of 1 is the row the earlier call inserted, so the DELETE ran after the call in
// the same block.
TEST_F(RoutineTest, BlockRunsCallsAndStatementsInOrderOnTheCallersConnection) {
  Exec(*c_, "BEGIN KOVRA.PKG_KOVRA.SET_EMPRESA(5); END;");
  Exec(*c_, "BEGIN  KOVRA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
  EXPECT_EQ(Scalar(*c_, "select codigo_empresa from kovra_fis.inconsistencia_contabilizacao"), Variant(5.0));
  const auto deleted = Exec(*c_,
                            "BEGIN  KOVRA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  "
                            "DELETE KOVRA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(Scalar(*c_, "select count(*) from kovra_fis.inconsistencia_contabilizacao"), Variant(0.0));
}

// :empresa and :EMPRESA both take the single value bound as EMPRESA, and all three statements see
// it, so row 8 gets 'a' and then 'a!'.
TEST_F(RoutineTest, ParametersAreSharedAcrossTheStatementsOfABlock) {
  auto block = c_->Prepare(
      "BEGIN\n  KOVRA.PKG_KOVRA.SET_EMPRESA(:empresa);\n"
      "  INSERT INTO KOVRA_FIS.INCONSISTENCIA_CONTABILIZACAO VALUES (:empresa, :texto);\n"
      "  UPDATE KOVRA_FIS.INCONSISTENCIA_CONTABILIZACAO SET DESCRICAO_ERRO = DESCRICAO_ERRO || '!' WHERE CODIGO_EMPRESA = :EMPRESA;\n"
      "END;");
  block->Bind("EMPRESA", 8.0);
  block->Bind("texto", "a");
  block->Execute();
  EXPECT_EQ(Scalar(*c_, "SELECT DESCRICAO_ERRO FROM KOVRA_FIS.INCONSISTENCIA_CONTABILIZACAO WHERE CODIGO_EMPRESA = 8"),
            Variant("a!"));
}

// The block's INSERT succeeded before FALHA threw, yet the count stays 0, so the whole block was
// undone.
TEST_F(RoutineTest, AFailingBlockUndoesItsEarlierStatements) {
  try {
    Exec(*c_, "BEGIN INSERT INTO KOVRA_FIS.INCONSISTENCIA_CONTABILIZACAO VALUES (1, 'x'); KOVRA.PKG_TESTE.FALHA; END;");
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "ORA-20002: Falhou");
  }
  EXPECT_EQ(Scalar(*c_, "select count(*) from kovra_fis.inconsistencia_contabilizacao"), Variant(0.0));
}

// Of the two rows, only the one whose CODIGO_EMPRESA equals the session's 2 matches, which yields
// 'b'.
TEST_F(RoutineTest, RoutineCalledForEveryRow) {
  Exec(*c_, "INSERT INTO KOVRA_FIS.INCONSISTENCIA_CONTABILIZACAO VALUES (1, 'a')");
  Exec(*c_, "INSERT INTO KOVRA_FIS.INCONSISTENCIA_CONTABILIZACAO VALUES (2, 'b')");
  Exec(*c_, "BEGIN KOVRA.PKG_KOVRA.SET_EMPRESA(2); END;");
  EXPECT_EQ(Scalar(*c_, "SELECT DESCRICAO_ERRO FROM KOVRA_FIS.INCONSISTENCIA_CONTABILIZACAO "
                        "WHERE CODIGO_EMPRESA = KOVRA.PKG_KOVRA.GET_EMPRESA"),
            Variant("b"));
}

// Defined while c_ is already open. The call still succeeds, so an open connection sees routines
// defined later.
TEST_F(RoutineTest, RoutineDefinedAfterTheConnectionOpened) {
  ServerRoutines().Define("KOVRA.PKG_TESTE.TARDIA", [](RoutineContext&, const std::vector<Variant>& args) {
    return Variant(args.at(0).AsString() + "!");
  });
  EXPECT_EQ(Scalar(*c_, "SELECT kovra.pkg_teste.tardia('oi') FROM DUAL"), Variant("oi!"));
}

// The statement reaches SET_ROLE with the role and the password. Running it a second time shows
// that a repeat on the same connection also succeeds.
TEST_F(RoutineTest, SetRoleGoesToTheRoleRoutine) {
  Exec(*c_, "SET ROLE KOVRA_USER IDENTIFIED BY S3CA0TBCRAUBWU1642805713TAAOB");
  EXPECT_NO_THROW(Exec(*c_, "SET ROLE KOVRA_USER IDENTIFIED BY S3CA0TBCRAUBWU1642805713TAAOB"));
}

// The message names the role but not the password. The second statement, which has extra trailing
// text, must not repeat the password in what() either.
TEST_F(RoutineTest, AWrongRolePasswordNeverShowsThePassword) {
  try {
    Exec(*c_, "SET ROLE KOVRA_USER IDENTIFIED BY WRONGPASSWORD4242");
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "ORA-01979: missing or invalid password for role 'KOVRA_USER'");
  }
  try {
    Exec(*c_, "SET ROLE KOVRA_USER IDENTIFIED BY WRONGPASSWORD4242 EXTRA");
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(std::string(e.what()).find("WRONGPASSWORD"), std::string::npos);
  }
}

}  // namespace
}  // namespace vcl::sqlite
