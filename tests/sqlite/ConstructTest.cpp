/*
 * Runs server-dialect statements against the one-table database that AnswerTest sets up, each
 * expected to give the stated answer or the stated ORA- error text. Three tables of cases feed one
 * parameterized test through Check: row limits with ROWNUM, FETCH and OFFSET; calls of server
 * routines in named notation; and constructs refused with ORA-03001. ConstructTest's SetUp defines
 * the server routines and widens the table to five rows before any case runs. Fixture tests then
 * cover procedure calls from blocks sharing session state, savepoints, and row triggers.
 */
#include <gtest/gtest.h>

#include "platform/sqlite/Routines.h"
#include "tests/sqlite/AnswerTest.h"

namespace vcl::sqlite {
namespace {

// The constructs users of an Oracle console reach for: Oracle's answer, or an error that names
// what the embedded database does not carry. The table holds types 1 to 5, described 'E' to 'A'.
const AnswerCase kRowLimits[] = {
    {"WHERE ROWNUM <= n", "SELECT COUNT(*) FROM (SELECT ID_TIPO_COMISSAO FROM KOVRA_FIN.TIPO_COMISSAO WHERE ROWNUM <= 3)", 3.0},
    {"WHERE ROWNUM < n", "SELECT COUNT(*) FROM (SELECT ID_TIPO_COMISSAO FROM KOVRA_FIN.TIPO_COMISSAO WHERE ROWNUM < 3)", 2.0},
    {"WHERE ROWNUM = 1", "SELECT COUNT(*) FROM (SELECT 1 FROM KOVRA_FIN.TIPO_COMISSAO WHERE ROWNUM = 1)", 1.0},
    {"WHERE ROWNUM = 2 finds nothing", "SELECT COUNT(*) FROM (SELECT 1 FROM KOVRA_FIN.TIPO_COMISSAO WHERE ROWNUM = 2)", 0.0},
    {"ROWNUM beside another condition",
     "SELECT COUNT(*) FROM (SELECT 1 FROM KOVRA_FIN.TIPO_COMISSAO WHERE ID_TIPO_COMISSAO > 1 AND ROWNUM <= 10)", 4.0},
    {"the top n of a sorted derived table",
     "SELECT MAX(DESCRICAO) FROM (SELECT DESCRICAO FROM (SELECT DESCRICAO FROM KOVRA_FIN.TIPO_COMISSAO ORDER BY DESCRICAO) "
     "WHERE ROWNUM <= 2)",
     "B"},
    {"ROWNUM in the select list numbers the sorted rows",
     "SELECT MAX(N) FROM (SELECT ROWNUM N, DESCRICAO FROM (SELECT DESCRICAO FROM KOVRA_FIN.TIPO_COMISSAO ORDER BY DESCRICAO) "
     "WHERE ROWNUM <= 4)",
     4.0},
    {"the first row of the sorted derived table",
     "SELECT ID_TIPO_COMISSAO FROM (SELECT ID_TIPO_COMISSAO FROM KOVRA_FIN.TIPO_COMISSAO ORDER BY DESCRICAO) WHERE ROWNUM = 1",
     5.0},
    {"ROWNUM beside ORDER BY in one block", "SELECT DESCRICAO FROM KOVRA_FIN.TIPO_COMISSAO WHERE ROWNUM <= 2 ORDER BY DESCRICAO",
     Error{"ORA-03001: unimplemented feature: ROWNUM limit beside ORDER BY, GROUP BY, DISTINCT or an aggregate in the same "
           "query block (limit a derived table instead)"}},
    {"ROWNUM beside COUNT in one block", "SELECT COUNT(*) FROM KOVRA_FIN.TIPO_COMISSAO WHERE ROWNUM <= 2",
     Error{"ORA-03001: unimplemented feature: ROWNUM limit beside ORDER BY, GROUP BY, DISTINCT or an aggregate in the same "
           "query block (limit a derived table instead)"}},
    {"ROWNUM > n", "SELECT 1 FROM KOVRA_FIN.TIPO_COMISSAO WHERE ROWNUM > 1",
     Error{"ORA-03001: unimplemented feature: ROWNUM other than in WHERE ROWNUM <= n"}},
    {"FETCH FIRST n ROWS ONLY",
     "SELECT MAX(DESCRICAO) FROM (SELECT DESCRICAO FROM KOVRA_FIN.TIPO_COMISSAO ORDER BY DESCRICAO FETCH FIRST 3 ROWS ONLY)", "C"},
    {"FETCH FIRST ROW ONLY", "SELECT ID_TIPO_COMISSAO FROM KOVRA_FIN.TIPO_COMISSAO ORDER BY DESCRICAO DESC FETCH FIRST ROW ONLY", 1.0},
    {"OFFSET and FETCH NEXT",
     "SELECT ID_TIPO_COMISSAO FROM KOVRA_FIN.TIPO_COMISSAO ORDER BY ID_TIPO_COMISSAO OFFSET 2 ROWS FETCH NEXT 2 ROWS ONLY", 3.0},
    {"OFFSET alone", "SELECT COUNT(*) FROM (SELECT 1 FROM KOVRA_FIN.TIPO_COMISSAO ORDER BY 1 OFFSET 4 ROWS)", 1.0},
    {"FETCH FIRST PERCENT", "SELECT 1 FROM KOVRA_FIN.TIPO_COMISSAO FETCH FIRST 10 PERCENT ROWS ONLY",
     Error{"ORA-03001: unimplemented feature: FETCH FIRST other than n ROWS ONLY"}},
};

// Each case expects ORA-03001 followed by a text that names the refused construct.
const AnswerCase kNotCarried[] = {
    {"statement trigger", "CREATE OR REPLACE TRIGGER TR_X BEFORE INSERT ON KOVRA_FIN.TIPO_COMISSAO BEGIN NULL; END;",
     Error{"ORA-03001: unimplemented feature: statement triggers (without FOR EACH ROW)"}},
    {"INSTEAD OF trigger", "CREATE TRIGGER TR_X INSTEAD OF INSERT ON KOVRA_FIN.TIPO_COMISSAO FOR EACH ROW BEGIN NULL; END;",
     Error{"ORA-03001: unimplemented feature: triggers other than BEFORE or AFTER row triggers"}},
    {"CREATE PROCEDURE", "CREATE OR REPLACE PROCEDURE P_X IS BEGIN NULL; END;", Error{"ORA-03001: unimplemented feature: CREATE PROCEDURE"}},
    {"named notation in a built-in function", "SELECT NVL(P_A => 1, 2) FROM DUAL",
     Error{"ORA-03001: unimplemented feature: named notation (=>) outside a call of a server routine"}},
    {"MERGE in a block",
     "BEGIN MERGE INTO KOVRA_FIN.TIPO_COMISSAO T USING DUAL ON (T.ID_TIPO_COMISSAO = 1) "
     "WHEN MATCHED THEN UPDATE SET DESCRICAO = 'X'; END;",
     Error{"ORA-03001: unimplemented feature: MERGE inside a block (run it as a statement of its own)"}},
    {"CONNECT BY", "SELECT LEVEL FROM DUAL CONNECT BY LEVEL <= 3", Error{"ORA-03001: unimplemented feature: CONNECT BY"}},
    {"FOR UPDATE", "SELECT * FROM KOVRA_FIN.TIPO_COMISSAO FOR UPDATE",
     Error{"ORA-03001: unimplemented feature: SELECT ... FOR UPDATE"}},
    {"ALTER SESSION", "ALTER SESSION SET NLS_DATE_FORMAT = 'DD/MM/YYYY'", Error{"ORA-03001: unimplemented feature: ALTER SESSION"}},
    {"TRUNCATE", "TRUNCATE TABLE KOVRA_FIN.TIPO_COMISSAO", Error{"ORA-03001: unimplemented feature: TRUNCATE"}},
};

// KOVRA.TESTE_JUNTA(P_PRIMEIRO, P_SEGUNDO) joins its arguments with a dash.
const AnswerCase kNamedNotation[] = {
    {"by position", "SELECT KOVRA.TESTE_JUNTA('a', 'b') FROM DUAL", "a-b"},
    {"by name in order", "SELECT KOVRA.TESTE_JUNTA(P_PRIMEIRO => 'a', P_SEGUNDO => 'b') FROM DUAL", "a-b"},
    {"by name in another order", "SELECT KOVRA.TESTE_JUNTA(P_SEGUNDO => 'b', P_PRIMEIRO => 'a') FROM DUAL", "a-b"},
    {"names in lower case", "SELECT KOVRA.teste_junta(p_segundo => 'b', p_primeiro => 'a') FROM DUAL", "a-b"},
    {"by position, then by name", "SELECT KOVRA.TESTE_JUNTA('a', P_SEGUNDO => 'b') FROM DUAL", "a-b"},
    {"expressions as values", "SELECT KOVRA.TESTE_JUNTA(P_SEGUNDO => 1 + 1, P_PRIMEIRO => UPPER('a') || 'x') FROM DUAL", "Ax-2"},
    {"a call by name inside an expression", "SELECT '<' || KOVRA.TESTE_JUNTA(P_SEGUNDO => 'b', P_PRIMEIRO => 'a') || '>' FROM DUAL",
     "<a-b>"},
    {"a name the routine does not have", "SELECT KOVRA.TESTE_JUNTA(P_PRIMEIRO => 'a', P_TERCEIRO => 'b') FROM DUAL",
     Error{"ORA-06550: line 1, column 7:\nPLS-00306: wrong number or types of arguments in call to 'TESTE_JUNTA'"}},
    {"a parameter left without a value", "SELECT KOVRA.TESTE_JUNTA(P_SEGUNDO => 'b') FROM DUAL",
     Error{"ORA-06550: line 1, column 7:\nPLS-00306: wrong number or types of arguments in call to 'TESTE_JUNTA'"}},
    {"more than the routine takes", "SELECT KOVRA.TESTE_JUNTA('a', 'b', P_TERCEIRO => 'c') FROM DUAL",
     Error{"ORA-06550: line 1, column 7:\nPLS-00306: wrong number or types of arguments in call to 'TESTE_JUNTA'"}},
    {"a parameter given by position and by name", "SELECT KOVRA.TESTE_JUNTA('a', P_PRIMEIRO => 'b') FROM DUAL",
     Error{"ORA-06550: line 1, column 7:\nPLS-00703: multiple instances of named argument in list"}},
    {"a name given twice", "SELECT KOVRA.TESTE_JUNTA(P_PRIMEIRO => 'a', P_PRIMEIRO => 'b') FROM DUAL",
     Error{"ORA-06550: PLS-00703: multiple instances of named argument in list"}},
    {"by position after by name", "SELECT KOVRA.TESTE_JUNTA(P_PRIMEIRO => 'a', 'b') FROM DUAL",
     Error{"ORA-06550: PLS-00312: a positional parameter association may not follow a named association"}},
    {"a name without a value", "SELECT KOVRA.TESTE_JUNTA(P_PRIMEIRO => 'a', P_SEGUNDO =>) FROM DUAL",
     Error{"ORA-00936: missing expression"}},
    {"a routine without parameter names", "SELECT KOVRA.TESTE_SEM_NOMES(P_X => 1) FROM DUAL",
     Error{"ORA-06550: line 1, column 7:\nPLS-00306: wrong number or types of arguments in call to 'TESTE_SEM_NOMES'"}},
};

// Adds two server routines and four more rows to AnswerTest's database.
class ConstructTest : public AnswerTest {
 protected:
  void SetUp() override {
    // The base SetUp creates the table and row 1, which the UPDATE and INSERTs below depend on.
    AnswerTest::SetUp();
    // Declared with parameter names, so arguments written as P_PRIMEIRO => or P_SEGUNDO => can be
    // matched to positions. The cases expect args.at(0) to hold P_PRIMEIRO however the call orders
    // them.
    ServerRoutines().Define("KOVRA.TESTE_JUNTA", {"P_PRIMEIRO", "P_SEGUNDO"},
                            [](RoutineContext&, const std::vector<Variant>& args) {
                              return Variant(args.at(0).AsString() + "-" + args.at(1).AsString());
                            });
    // Defined without parameter names, so a call in named notation cannot be matched and gives
    // PLS-00306.
    ServerRoutines().Define("KOVRA.TESTE_SEM_NOMES", [](RoutineContext&, const std::vector<Variant>&) { return Variant(1.0); });
    // Row 1 becomes 'E' and rows 2 to 5 get 'D' to 'A', so sorting by DESCRICAO reverses the IDs:
    // 5, 4, 3, 2, 1. That is why the first sorted row has ID 5 and the top two sorted descriptions
    // have 'B' as their maximum.
    Exec(*connection_, "UPDATE KOVRA_FIN.TIPO_COMISSAO SET DESCRICAO = 'E'");
    for (const char* row : {"2, 'D'", "3, 'C'", "4, 'B'", "5, 'A'"}) {
      Exec(*connection_, std::string("INSERT INTO KOVRA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO) VALUES (") + row + ")");
    }
  }

  // COUNT(*) comes back as a float Variant, hence AsFloat.
  double Count() { return Scalar(*connection_, "SELECT COUNT(*) FROM KOVRA_FIN.TIPO_COMISSAO").AsFloat(); }
};

// Each case runs through AnswerTest::Check, which compares the first column of the first row, or
// the error text.
TEST_P(ConstructTest, GivesOraclesAnswerOrNamesWhatIsNotCarried) { Check(GetParam()); }

// Each instantiation prefixes its case names with the table they come from.
INSTANTIATE_TEST_SUITE_P(RowLimits, ConstructTest, ::testing::ValuesIn(kRowLimits));
INSTANTIATE_TEST_SUITE_P(NamedNotation, ConstructTest, ::testing::ValuesIn(kNamedNotation));
INSTANTIATE_TEST_SUITE_P(NotCarried, ConstructTest, ::testing::ValuesIn(kNotCarried));

TEST_F(ConstructTest, BlocksCallProceduresByNameWithBoundValues) {
  // Stores its second argument in the session state under the key given as its first.
  ServerRoutines().Define("KOVRA.TESTE_GUARDA", {"P_CHAVE", "P_VALOR"}, [](RoutineContext& c, const std::vector<Variant>& args) {
    c.SessionState()[args.at(0).AsString()] = args.at(1);
    return Variant();
  });
  // Reads back what TESTE_GUARDA stored under that key in the same session.
  ServerRoutines().Define("KOVRA.TESTE_LE", {"P_CHAVE"},
                          [](RoutineContext& c, const std::vector<Variant>& args) { return c.SessionState()[args.at(0).AsString()]; });
  // Named arguments appear in the reverse of the declared order, one a bind variable and one a
  // literal.
  auto block = connection_->Prepare("BEGIN KOVRA.TESTE_GUARDA(p_valor => :valor, p_chave => 'TESTE'); END;");
  block->Bind("valor", Variant("guardado"));
  block->Execute();
  // The value written by the block is visible to a later query on the same connection.
  EXPECT_EQ(Scalar(*connection_, "SELECT KOVRA.TESTE_LE(P_CHAVE => 'TESTE') FROM DUAL"), Variant("guardado"));
}

TEST_F(ConstructTest, RollbackToASavepointUndoesOnlyTheWorkAfterIt) {
  // Done before the savepoint, so rolling back to it keeps this delete: 4 rows, not 5.
  Exec(*connection_, "DELETE FROM KOVRA_FIN.TIPO_COMISSAO WHERE ID_TIPO_COMISSAO = 5");
  Exec(*connection_, "SAVEPOINT ANTES_DA_LIMPEZA");
  // The delete opened a transaction, which the savepoint belongs to.
  EXPECT_TRUE(connection_->InTransaction());
  Exec(*connection_, "DELETE FROM KOVRA_FIN.TIPO_COMISSAO");
  EXPECT_EQ(Count(), 0.0);
  Exec(*connection_, "ROLLBACK TO SAVEPOINT ANTES_DA_LIMPEZA");
  EXPECT_EQ(Count(), 4.0);
  Exec(*connection_, "DELETE FROM KOVRA_FIN.TIPO_COMISSAO WHERE ID_TIPO_COMISSAO = 4");
  // Written in lower case and without the SAVEPOINT keyword. The savepoint stays usable after the
  // first rollback to it, so the ID 4 delete is undone as well.
  Exec(*connection_, "rollback to antes_da_limpeza");
  EXPECT_EQ(Count(), 4.0);
  Exec(*connection_, "COMMIT");
  // COMMIT ends the transaction and keeps the four rows.
  EXPECT_FALSE(connection_->InTransaction());
  EXPECT_EQ(Count(), 4.0);
}

TEST_F(ConstructTest, RollbackToAnUnknownSavepointIsRefused) {
  // Only a statement that throws has its message checked; a statement that runs is passed over.
  for (const char* sql : {"ROLLBACK TO NENHUM", "SAVEPOINT UM"}) {
    try {
      Exec(*connection_, sql);
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(e.Message(), "ORA-01086: savepoint 'NENHUM' never established in this session or is invalid");
    }
  }
  // Establishing UM does not make NENHUM known.
  EXPECT_THROW(Exec(*connection_, "ROLLBACK TO NENHUM"), EDatabaseError);
  // Rolls back whatever the loop left in the session.
  Exec(*connection_, "ROLLBACK");
}

TEST_F(ConstructTest, RowTriggersRunTheirBodyForEachRowWritten) {
  // Defined without parameter names. The trigger body passes the new ID and description by
  // position, and 'Proibida' raises an ORA-20500 error that carries the ID.
  ServerRoutines().Define("KOVRA.TESTE_VERIFICA", [](RoutineContext&, const std::vector<Variant>& args) {
    if (args.at(1).AsString() == "Proibida") throw EDatabaseError("ORA-20500: descrição proibida no tipo " + args.at(0).AsString());
    return Variant(1.0);
  });
  Exec(*connection_, "CREATE TABLE KOVRA_FIN.REGISTRO (ID NUMBER(10), EVENTO VARCHAR2(20))");
  // Fires before each inserted row and before updates that name DESCRICAO; :NEW and :new refer to
  // the same row.
  Exec(*connection_, "CREATE TRIGGER KOVRA_FIN.TR_VERIFICA BEFORE INSERT OR UPDATE OF DESCRICAO ON KOVRA_FIN.TIPO_COMISSAO "
                     "FOR EACH ROW BEGIN KOVRA.TESTE_VERIFICA(:NEW.ID_TIPO_COMISSAO, :new.DESCRICAO); END;");
  // Fires after each deleted or updated row whose old ID is above 3, and logs the old description.
  // The labelled END and the extra NULL statement are accepted.
  Exec(*connection_, "CREATE OR REPLACE TRIGGER KOVRA_FIN.TR_REGISTRA AFTER DELETE OR UPDATE ON KOVRA_FIN.TIPO_COMISSAO "
                     "FOR EACH ROW WHEN (OLD.ID_TIPO_COMISSAO > 3) BEGIN "
                     "INSERT INTO KOVRA_FIN.REGISTRO (ID, EVENTO) VALUES (:OLD.ID_TIPO_COMISSAO, 'antes ' || :OLD.DESCRICAO); "
                     "NULL; END TR_REGISTRA;");
  try {
    // The BEFORE trigger throws, so the row is not inserted and the routine's own message reaches
    // the caller.
    Exec(*connection_, "INSERT INTO KOVRA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO) VALUES (6, 'Proibida')");
    ADD_FAILURE() << "the trigger let the row in";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "ORA-20500: descrição proibida no tipo 6");
  }
  // Still the five rows from SetUp.
  EXPECT_EQ(Count(), 5.0);
  // Updating DESCRICAO to 'Proibida' is stopped by the same check.
  EXPECT_THROW(Exec(*connection_, "UPDATE KOVRA_FIN.TIPO_COMISSAO SET DESCRICAO = 'Proibida' WHERE ID_TIPO_COMISSAO = 1"),
               EDatabaseError);
  // COMISSAO_FIXA is not DESCRICAO, so only TR_REGISTRA fires, logging rows 4 and 5.
  Exec(*connection_, "UPDATE KOVRA_FIN.TIPO_COMISSAO SET COMISSAO_FIXA = 1");
  // Deletes IDs 3, 4 and 5. The WHEN clause logs only 4 and 5, for four log rows in all.
  Exec(*connection_, "DELETE FROM KOVRA_FIN.TIPO_COMISSAO WHERE ID_TIPO_COMISSAO >= 3");
  EXPECT_EQ(Scalar(*connection_, "SELECT COUNT(*) FROM KOVRA_FIN.REGISTRO"), Variant(4.0)) << "two updates and two deletes";
  // The log holds 'antes B' for ID 4 and 'antes A' for ID 5, twice each, so the minimum is 'antes
  // A'.
  EXPECT_EQ(Scalar(*connection_, "SELECT MIN(EVENTO) FROM KOVRA_FIN.REGISTRO"), Variant("antes A"));
  // Without the check trigger the same insert goes through, leaving IDs 1, 2 and 6.
  Exec(*connection_, "DROP TRIGGER KOVRA_FIN.TR_VERIFICA");
  Exec(*connection_, "INSERT INTO KOVRA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO) VALUES (6, 'Proibida')");
  EXPECT_EQ(Count(), 3.0);
}

}  // namespace
}  // namespace vcl::sqlite
