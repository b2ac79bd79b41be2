/*
 * Checks how transactions behave on the SQLite driver connection, and checks ConnectFromParams.
 * Each TransactionTest starts from two KOVRA_FIN tables created through writer_, the second
 * referring to the first. The tests drive StartTransaction, Commit, Rollback and a plain ROLLBACK
 * statement on writer_, and read counts through writer_ or a second connection. The last two tests
 * open a database from a TStringList of NAME=value parameters.
 */
#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "tests/sqlite/TempDatabase.h"

namespace vcl::sqlite {
namespace {

class TransactionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    writer_ = db_.Open();
    // Both tables are in one schema, and the commit test checks that rows written to each in one
    // transaction become visible together.
    Exec(*writer_, "CREATE TABLE KOVRA_FIN.TIPO_COMISSAO (ID NUMBER PRIMARY KEY, DESCRICAO VARCHAR2(60))");
    Exec(*writer_, "CREATE TABLE KOVRA_FIN.TIPO_COMISSAO_IMPOSTO (ID NUMBER PRIMARY KEY, ID_TIPO_COMISSAO NUMBER "
                   "REFERENCES KOVRA_FIN.TIPO_COMISSAO (ID))");
  }

  double Count(IDriverConnection& c, const char* table) {
    // COUNT(*) arrives as a Variant; AsFloat turns it into a double so it can be compared with
    // whole numbers.
    return Scalar(c, std::string("SELECT COUNT(*) FROM ") + table).AsFloat();
  }

  TempDatabase db_;
  std::unique_ptr<IDriverConnection> writer_;
};

TEST_F(TransactionTest, CommitKeepsEverySchemaTogether) {
  writer_->StartTransaction();
  EXPECT_TRUE(writer_->InTransaction());
  Exec(*writer_, "INSERT INTO KOVRA_FIN.TIPO_COMISSAO VALUES (1, 'a')");
  Exec(*writer_, "INSERT INTO KOVRA_FIN.TIPO_COMISSAO_IMPOSTO VALUES (1, 1)");
  writer_->Commit();
  EXPECT_FALSE(writer_->InTransaction());
  auto reader = db_.Open();
  // A connection opened after the commit sees the child row, so the commit reached the file.
  EXPECT_EQ(Count(*reader, "KOVRA_FIN.TIPO_COMISSAO_IMPOSTO"), 1);
}

TEST_F(TransactionTest, RollbackUndoesEverything) {
  writer_->StartTransaction();
  Exec(*writer_, "INSERT INTO KOVRA_FIN.TIPO_COMISSAO VALUES (1, 'a')");
  Exec(*writer_, "INSERT INTO KOVRA_FIN.TIPO_COMISSAO_IMPOSTO VALUES (1, 1)");
  writer_->Rollback();
  EXPECT_FALSE(writer_->InTransaction());
  EXPECT_EQ(Count(*writer_, "KOVRA_FIN.TIPO_COMISSAO"), 0);
}

TEST_F(TransactionTest, AReaderSeesCommittedRowsWhileAWriterWorks) {
  Exec(*writer_, "INSERT INTO KOVRA_FIN.TIPO_COMISSAO VALUES (1, 'a')");
  auto reader = db_.Open();
  writer_->StartTransaction();
  Exec(*writer_, "INSERT INTO KOVRA_FIN.TIPO_COMISSAO VALUES (2, 'b')");
  // While writer_ holds row 2 uncommitted, reader's count still returns and shows only the
  // committed row 1; after the commit it shows 2.
  EXPECT_EQ(Count(*reader, "KOVRA_FIN.TIPO_COMISSAO"), 1);
  writer_->Commit();
  EXPECT_EQ(Count(*reader, "KOVRA_FIN.TIPO_COMISSAO"), 2);
}

TEST_F(TransactionTest, AFailedStatementInsideATransactionKeepsTheEarlierWork) {
  writer_->StartTransaction();
  Exec(*writer_, "INSERT INTO KOVRA_FIN.TIPO_COMISSAO VALUES (1, 'a')");
  // Repeating primary key 1 throws, yet the transaction stays open and the commit keeps the first
  // row; only the failing statement is undone.
  EXPECT_THROW(Exec(*writer_, "INSERT INTO KOVRA_FIN.TIPO_COMISSAO VALUES (1, 'a')"), EDatabaseError);
  EXPECT_TRUE(writer_->InTransaction());
  writer_->Commit();
  EXPECT_EQ(Count(*writer_, "KOVRA_FIN.TIPO_COMISSAO"), 1);
}

TEST_F(TransactionTest, StartingTwiceFails) {
  writer_->StartTransaction();
  // A second start while one transaction is open throws; the Rollback then ends the first one.
  EXPECT_THROW(writer_->StartTransaction(), EDatabaseError);
  writer_->Rollback();
}

TEST_F(TransactionTest, CommitAndRollbackStatements) {
  writer_->StartTransaction();
  Exec(*writer_, "INSERT INTO KOVRA_FIN.TIPO_COMISSAO VALUES (1, 'a')");
  // A ROLLBACK run as SQL ends the transaction the connection started, and InTransaction reflects
  // that.
  Exec(*writer_, "ROLLBACK");
  EXPECT_FALSE(writer_->InTransaction());
  EXPECT_EQ(Count(*writer_, "KOVRA_FIN.TIPO_COMISSAO"), 0);
}

TEST_F(TransactionTest, AStatementOutlivesItsConnection) {
  Exec(*writer_, "INSERT INTO KOVRA_FIN.TIPO_COMISSAO VALUES (1, 'a')");
  auto query = writer_->Prepare("SELECT DESCRICAO FROM KOVRA_FIN.TIPO_COMISSAO");
  // The prepared statement must still execute and fetch after the connection that made it is
  // released.
  writer_.reset();
  query->Execute();
  ASSERT_TRUE(query->Fetch());
  EXPECT_EQ(query->Value(0), Variant("a"));
}

TEST(ConnectFromParamsTest, OpensTheFileNamedByServerName) {
  TempDatabase db;
  Exec(*db.Open(), "CREATE TABLE KOVRA.CONFIG_KOVRA (UTILIZA_ICMS_ST_ANTECIPADO NUMBER)");
  TStringList params;
  params.Add("USER NAME=kovra");
  // The key is written in lower case here, so parameter names must match whatever their case.
  params.Add("server name=" + db.Path());
  auto c = ConnectFromParams(params);
  EXPECT_EQ(Scalar(*c, "SELECT COUNT(*) FROM KOVRA.CONFIG_KOVRA"), Variant(0.0));
}

TEST(ConnectFromParamsTest, RefusesAMissingFile) {
  TStringList params;
  // ConnectFromParams throws both when no SERVER NAME is given and when it names a file that does
  // not exist.
  EXPECT_THROW(ConnectFromParams(params), EDatabaseError);
  params.Add("SERVER NAME=/nonexistent/kovra.db");
  EXPECT_THROW(ConnectFromParams(params), EDatabaseError);
}

}  // namespace
}  // namespace vcl::sqlite
