/*
 * Runs MERGE statements against a two-row commission-type table, fed from a two-row source table.
 * It then compares either the target's rows, rendered as text by Types(), or the exact Oracle
 * error raised. Each test gets a fresh in-memory database from SetUp. The parameterized test takes
 * a snapshot of the rows first, so on an error it can also check that the failed MERGE changed
 * nothing. Further tests check the affected-row count, reuse of one prepared MERGE with new
 * bindings after a failure, removal of its work tables, and that Rollback undoes a MERGE inside a
 * transaction.
 */
#include <gtest/gtest.h>

#include "tests/sqlite/AnswerTest.h"

namespace vcl::sqlite {
namespace {

// A MERGE and the commission types it leaves ("id:description:rate" in order of id), or its error.
struct MergeCase {
  // Label printed with each failure message.
  const char* what;
  const char* merge;
  // Holds the expected rows text when the MERGE must succeed, or an Error when it must fail. The
  // test picks its check by which alternative is set.
  std::variant<const char*, Error> expected;
};

// Types 1 "Padrão" 2.5 and 2 "Repasse" 1; the new types are 2 "Repasse novo" 1.5 and 3 "Novo" 3.006.
const MergeCase kMerges[] = {
    {"updates the matched rows and inserts the others",
     "MERGE INTO KOVRA_FIN.TIPO_COMISSAO T USING KOVRA_FIN.NOVO_TIPO N ON (T.ID_TIPO_COMISSAO = N.ID) "
     "WHEN MATCHED THEN UPDATE SET T.DESCRICAO = N.DESCRICAO, COMISSAO_FIXA = N.TAXA "
     "WHEN NOT MATCHED THEN INSERT (ID_TIPO_COMISSAO, DESCRICAO, COMISSAO_FIXA) VALUES (N.ID, N.DESCRICAO, N.TAXA)",
     "1:Padrão:2.5|2:Repasse novo:1.5|3:Novo:3.01"},
    {"the clauses in the other order",
     "MERGE INTO KOVRA_FIN.TIPO_COMISSAO T USING KOVRA_FIN.NOVO_TIPO N ON (T.ID_TIPO_COMISSAO = N.ID) "
     "WHEN NOT MATCHED THEN INSERT VALUES (N.ID, N.DESCRICAO || '!', N.TAXA, NULL) "
     "WHEN MATCHED THEN UPDATE SET DESCRICAO = UPPER(N.DESCRICAO)",
     "1:Padrão:2.5|2:REPASSE NOVO:1|3:Novo!:3.01"},
    {"a query of DUAL as the source, inserting only",
     "MERGE INTO KOVRA_FIN.TIPO_COMISSAO T USING (SELECT 9 ID, 'Nove' NOME FROM DUAL) S ON (T.ID_TIPO_COMISSAO = S.ID) "
     "WHEN NOT MATCHED THEN INSERT (ID_TIPO_COMISSAO, DESCRICAO) VALUES (S.ID, S.NOME)",
     "1:Padrão:2.5|2:Repasse:1|9:Nove:"},
    {"a source without an alias",
     "MERGE INTO KOVRA_FIN.TIPO_COMISSAO T USING (SELECT 1 ID, 7 TAXA FROM DUAL) ON (T.ID_TIPO_COMISSAO = ID) "
     "WHEN MATCHED THEN UPDATE SET COMISSAO_FIXA = TAXA",
     "1:Padrão:7|2:Repasse:1"},
    {"a target without an alias",
     "MERGE INTO KOVRA_FIN.TIPO_COMISSAO USING KOVRA_FIN.NOVO_TIPO N ON (TIPO_COMISSAO.ID_TIPO_COMISSAO = N.ID) "
     "WHEN MATCHED THEN UPDATE SET COMISSAO_FIXA = TIPO_COMISSAO.COMISSAO_FIXA + N.TAXA",
     "1:Padrão:2.5|2:Repasse:2.5"},
    {"the update's condition", 
     "MERGE INTO KOVRA_FIN.TIPO_COMISSAO T USING KOVRA_FIN.NOVO_TIPO N ON (T.ID_TIPO_COMISSAO = N.ID) "
     "WHEN MATCHED THEN UPDATE SET DESCRICAO = 'X' WHERE N.TAXA > 2",
     "1:Padrão:2.5|2:Repasse:1"},
    {"DELETE WHERE sees the updated row",
     "MERGE INTO KOVRA_FIN.TIPO_COMISSAO T USING KOVRA_FIN.NOVO_TIPO N ON (T.ID_TIPO_COMISSAO = N.ID) "
     "WHEN MATCHED THEN UPDATE SET COMISSAO_FIXA = N.TAXA DELETE WHERE T.COMISSAO_FIXA > 1.2 "
     "WHEN NOT MATCHED THEN INSERT (ID_TIPO_COMISSAO, DESCRICAO) VALUES (N.ID, N.DESCRICAO)",
     "1:Padrão:2.5|3:Novo:"},
    {"a deleted row is not inserted again",
     "MERGE INTO KOVRA_FIN.TIPO_COMISSAO T USING KOVRA_FIN.NOVO_TIPO N ON (T.ID_TIPO_COMISSAO = N.ID) "
     "WHEN MATCHED THEN UPDATE SET DESCRICAO = N.DESCRICAO DELETE WHERE 1 = 1 "
     "WHEN NOT MATCHED THEN INSERT (ID_TIPO_COMISSAO, DESCRICAO) VALUES (N.ID, N.DESCRICAO)",
     "1:Padrão:2.5|3:Novo:"},
    {"the insert's condition",
     "MERGE INTO KOVRA_FIN.TIPO_COMISSAO T USING KOVRA_FIN.NOVO_TIPO N ON (T.ID_TIPO_COMISSAO = N.ID) "
     "WHEN NOT MATCHED THEN INSERT (ID_TIPO_COMISSAO, DESCRICAO) VALUES (N.ID, N.DESCRICAO) WHERE N.TAXA < 3",
     "1:Padrão:2.5|2:Repasse:1"},
    {"a source read from the target is read once",
     "MERGE INTO KOVRA_FIN.TIPO_COMISSAO T USING (SELECT ID_TIPO_COMISSAO + 10 ID, DESCRICAO FROM KOVRA_FIN.TIPO_COMISSAO) S "
     "ON (T.ID_TIPO_COMISSAO = S.ID) WHEN NOT MATCHED THEN INSERT (ID_TIPO_COMISSAO, DESCRICAO) VALUES (S.ID, S.DESCRICAO)",
     "1:Padrão:2.5|2:Repasse:1|11:Padrão:|12:Repasse:"},
    {"a target row matched twice",
     "MERGE INTO KOVRA_FIN.TIPO_COMISSAO T USING (SELECT ID, DESCRICAO FROM KOVRA_FIN.NOVO_TIPO UNION ALL SELECT 2, 'Outro' FROM DUAL) N "
     "ON (T.ID_TIPO_COMISSAO = N.ID) WHEN MATCHED THEN UPDATE SET DESCRICAO = N.DESCRICAO "
     "WHEN NOT MATCHED THEN INSERT (ID_TIPO_COMISSAO, DESCRICAO) VALUES (N.ID, N.DESCRICAO)",
     Error{"ORA-30926: unable to get a stable set of rows in the source tables"}},
    {"a column of the ON clause set by the target's alias",
     "MERGE INTO KOVRA_FIN.TIPO_COMISSAO T USING KOVRA_FIN.NOVO_TIPO N ON (T.ID_TIPO_COMISSAO = N.ID) "
     "WHEN MATCHED THEN UPDATE SET T.ID_TIPO_COMISSAO = N.ID + 10",
     Error{"ORA-38104: Columns referenced in the ON Clause cannot be updated: \"T\".\"ID_TIPO_COMISSAO\""}},
    {"a column of the ON clause named alone",
     "MERGE INTO KOVRA_FIN.TIPO_COMISSAO T USING KOVRA_FIN.NOVO_TIPO N ON (ID_TIPO_COMISSAO = N.ID) "
     "WHEN MATCHED THEN UPDATE SET ID_TIPO_COMISSAO = 10",
     Error{"ORA-38104: Columns referenced in the ON Clause cannot be updated: \"T\".\"ID_TIPO_COMISSAO\""}},
    {"a source column of the same name as a set column",
     "MERGE INTO KOVRA_FIN.TIPO_COMISSAO T USING KOVRA_FIN.NOVO_TIPO N ON (T.ID_TIPO_COMISSAO = ID) "
     "WHEN MATCHED THEN UPDATE SET DESCRICAO = 'Y'",
     "1:Padrão:2.5|2:Y:1"},
    {"the target's columns in the insert's values",
     "MERGE INTO KOVRA_FIN.TIPO_COMISSAO T USING KOVRA_FIN.NOVO_TIPO N ON (T.ID_TIPO_COMISSAO = N.ID) "
     "WHEN NOT MATCHED THEN INSERT (ID_TIPO_COMISSAO, DESCRICAO) VALUES (N.ID, T.DESCRICAO)",
     Error{"ORA-38101: Invalid column in the INSERT VALUES Clause: \"T\".\"DESCRICAO\""}},
    {"two new rows of the same key",
     "MERGE INTO KOVRA_FIN.TIPO_COMISSAO T USING (SELECT 5 ID FROM DUAL UNION ALL SELECT 5 FROM DUAL) N "
     "ON (T.ID_TIPO_COMISSAO = N.ID) WHEN NOT MATCHED THEN INSERT (ID_TIPO_COMISSAO, DESCRICAO) VALUES (N.ID, 'Cinco')",
     Error{"ORA-00001: unique constraint (KOVRA_FIN.SYS_C0000001) violated"}},
    {"a value too large for the target column",
     "MERGE INTO KOVRA_FIN.TIPO_COMISSAO T USING KOVRA_FIN.NOVO_TIPO N ON (T.ID_TIPO_COMISSAO = N.ID) "
     "WHEN MATCHED THEN UPDATE SET COMISSAO_FIXA = 1000",
     Error{"ORA-01438: value larger than specified precision allowed for this column"}},
    {"ON without parentheses",
     "MERGE INTO KOVRA_FIN.TIPO_COMISSAO T USING KOVRA_FIN.NOVO_TIPO N ON T.ID_TIPO_COMISSAO = N.ID "
     "WHEN MATCHED THEN UPDATE SET DESCRICAO = 'X'",
     Error{"ORA-00906: missing left parenthesis"}},
    {"neither clause", "MERGE INTO KOVRA_FIN.TIPO_COMISSAO T USING KOVRA_FIN.NOVO_TIPO N ON (T.ID_TIPO_COMISSAO = N.ID)",
     Error{"ORA-00905: missing keyword"}},
    {"without INTO", "MERGE KOVRA_FIN.TIPO_COMISSAO T USING KOVRA_FIN.NOVO_TIPO N ON (1 = 1) WHEN MATCHED THEN UPDATE SET DESCRICAO = 'X'",
     Error{"ORA-00925: missing INTO keyword"}},
    {"an unknown source column",
     "MERGE INTO KOVRA_FIN.TIPO_COMISSAO T USING KOVRA_FIN.NOVO_TIPO N ON (T.ID_TIPO_COMISSAO = N.CODIGO) "
     "WHEN MATCHED THEN UPDATE SET DESCRICAO = 'X'",
     Error{"ORA-00904: \"N.CODIGO\": invalid identifier"}},
};

// Fixture that gives each test a new connection and the Types() helper that renders the target
// table.
class MergeTest : public ::testing::TestWithParam<MergeCase> {
 protected:
  void SetUp() override {
    connection_ = Connect(":memory:");
    // The key on ID_TIPO_COMISSAO has no name, so duplicates report a generated SYS_C name.
    // COMISSAO_FIXA NUMBER(5,2) allows three digits before the point, so setting it to 1000 fails
    // with ORA-01438. The column order here is what an INSERT without a column list fills.
    Exec(*connection_, "CREATE TABLE KOVRA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO NUMBER(10) PRIMARY KEY, "
                       "DESCRICAO VARCHAR2(60) NOT NULL, COMISSAO_FIXA NUMBER(5,2), DATA_CADASTRO DATE)");
    // NOVO_TIPO has no key, and TAXA is plain NUMBER, so it keeps 3.006 as given.
    Exec(*connection_, "CREATE TABLE KOVRA_FIN.NOVO_TIPO (ID NUMBER(10), DESCRICAO VARCHAR2(60), TAXA NUMBER)");
    Exec(*connection_, "INSERT INTO KOVRA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMISSAO_FIXA) VALUES (1, 'Padrão', 2.5)");
    Exec(*connection_, "INSERT INTO KOVRA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMISSAO_FIXA) VALUES (2, 'Repasse', 1)");
    // Source row 2 matches target 2 and source row 3 matches nothing, so a MERGE with both clauses
    // updates one row and inserts one.
    Exec(*connection_, "INSERT INTO KOVRA_FIN.NOVO_TIPO VALUES (2, 'Repasse novo', 1.5)");
    // 3.006 copied into COMISSAO_FIXA reads back as 3.01, which is why the expected texts show
    // 3.01.
    Exec(*connection_, "INSERT INTO KOVRA_FIN.NOVO_TIPO VALUES (3, 'Novo', 3.006)");
  }

  // Renders the target as id:description:rate rows, ordered by id and joined by '|'. A NULL rate
  // shows as nothing after the last colon, as in "9:Nove:".
  std::string Types() {
    auto s = connection_->Prepare("SELECT ID_TIPO_COMISSAO, DESCRICAO, COMISSAO_FIXA FROM KOVRA_FIN.TIPO_COMISSAO ORDER BY 1");
    s->Execute();
    std::string rows;
    while (s->Fetch()) {
      // The separator goes before every row but the first, so one row gives no '|' and an empty
      // table gives an empty string.
      rows += (rows.empty() ? "" : "|") + s->Value(0).AsString() + ":" + s->Value(1).AsString() + ":" + s->Value(2).AsString();
    }
    return rows;
  }

  std::unique_ptr<IDriverConnection> connection_;
};

TEST_P(MergeTest, GivesOraclesRowsOrError) {
  const MergeCase& c = GetParam();
  // Taken before the MERGE so the error branch has the original rows to compare with.
  const std::string before = Types();
  try {
    Exec(*connection_, c.merge);
    // A fatal assertion returns from the test body, so an unexpected success stops here instead of
    // comparing rows.
    ASSERT_TRUE(std::holds_alternative<const char*>(c.expected)) << c.what << ": no error";
    EXPECT_EQ(Types(), std::get<const char*>(c.expected)) << c.what;
  } catch (const EDatabaseError& e) {
    // An error where rows were expected stops here, printing the message that was raised.
    ASSERT_TRUE(std::holds_alternative<Error>(c.expected)) << c.what << ": " << e.Message();
    EXPECT_EQ(e.Message(), std::get<Error>(c.expected).text) << c.what;
    // A failed MERGE leaves neither its updates nor its inserts behind.
    EXPECT_EQ(Types(), before) << c.what << ": a failed MERGE leaves the table as it was";
  }
}

// Creates one test instance for each entry of kMerges.
INSTANTIATE_TEST_SUITE_P(Merges, MergeTest, ::testing::ValuesIn(kMerges));

// Source row 2 updates target 2 and source row 3 is inserted, so Exec reports 2, counting updates
// and inserts together.
TEST_F(MergeTest, CountsTheRowsUpdatedAndInserted) {
  EXPECT_EQ(Exec(*connection_, kMerges[0].merge), 2);
}

// Runs one prepared MERGE three times. The second run fails, and the third must still succeed
// after only some values are bound again.
TEST_F(MergeTest, RunsAgainWithNewValuesAfterAFailure) {
  auto merge = connection_->Prepare(
      "MERGE INTO KOVRA_FIN.TIPO_COMISSAO T USING (SELECT :id ID, :nome NOME FROM DUAL) S ON (T.ID_TIPO_COMISSAO = S.ID) "
      "WHEN MATCHED THEN UPDATE SET DESCRICAO = S.NOME WHEN NOT MATCHED THEN INSERT (ID_TIPO_COMISSAO, DESCRICAO) VALUES (S.ID, S.NOME)");
  merge->Bind("id", Variant(1.0));
  merge->Bind("nome", Variant("Primeiro"));
  // id 1 matches, so this run updates row 1's description to Primeiro.
  merge->Execute();
  merge->Bind("id", Variant(4.0));
  merge->Bind("nome", Variant::Null());
  // id 4 matches nothing, so the insert branch tries to put NULL into DESCRICAO.
  EXPECT_THROW(merge->Execute(), EDatabaseError) << "DESCRICAO is NOT NULL";
  // Only nome is bound again; id keeps the 4 bound for the failed run.
  merge->Bind("nome", Variant("Quarto"));
  merge->Execute();
  // The last run inserted one row, and RowsAffected gives 1 for it.
  EXPECT_EQ(merge->RowsAffected(), 1);
  EXPECT_EQ(Types(), "1:Primeiro:2.5|2:Repasse:1|4:Quarto:");
  // TEMP.SQLITE_MASTER lists the connection's temporary objects. A count of 0 after a failed and a
  // successful run shows that no ORA_MERGE table is left from either.
  EXPECT_EQ(Scalar(*connection_, "SELECT COUNT(*) FROM TEMP.SQLITE_MASTER WHERE NAME LIKE 'ORA_MERGE%'"), Variant(0.0))
      << "the work tables go with the statement";
}

// Rollback after a successful MERGE brings back the two original rows, so the MERGE takes part in
// the open transaction.
TEST_F(MergeTest, StaysInTheTransactionUntilRolledBack) {
  connection_->StartTransaction();
  Exec(*connection_, kMerges[0].merge);
  connection_->Rollback();
  EXPECT_EQ(Types(), "1:Padrão:2.5|2:Repasse:1");
}

}  // namespace
}  // namespace vcl::sqlite
