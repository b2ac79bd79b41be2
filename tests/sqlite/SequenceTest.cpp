/*
 * Checks that sequences hand out numbers from START WITH by INCREMENT BY, shared across the
 * connections of one database. A drawn number must never come back: not after a rollback, not
 * after its connection closes mid-transaction, and not after its statement fails. Each test starts
 * with a sequence from 10 by 2 and a table whose DESCRICAO is NOT NULL, so inserting only the ID
 * fails after drawing.
 */
#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "tests/sqlite/TempDatabase.h"

namespace vcl::sqlite {
namespace {

// The mixed-case name shows that sequence names match regardless of case.
constexpr const char* kNext = "SELECT KOVRA_FIN.SQ_Tipo_comissao.NEXTVAL SEQUENCIAL FROM DUAL";

class SequenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    first_ = db_.Open();
    Exec(*first_, "CREATE SEQUENCE KOVRA_FIN.SQ_TIPO_COMISSAO START WITH 10 INCREMENT BY 2 NOCACHE");
    Exec(*first_, "CREATE TABLE KOVRA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO NUMBER PRIMARY KEY, DESCRICAO VARCHAR2(60) NOT NULL)");
  }

  double Next(IDriverConnection& c) { return Scalar(c, kNext).AsFloat(); }

  TempDatabase db_;
  std::unique_ptr<IDriverConnection> first_;
};

TEST_F(SequenceTest, DrawsFromStartByIncrement) {
  EXPECT_EQ(Next(*first_), 10);
  EXPECT_EQ(Next(*first_), 12);
  EXPECT_EQ(Scalar(*first_, "SELECT kovra_fin.sq_tipo_comissao.currval FROM dual"), Variant(12.0));
}

TEST_F(SequenceTest, ANumberDrawnInARolledBackTransactionIsNotHandedOutAgain) {
  first_->StartTransaction();
  EXPECT_EQ(Next(*first_), 10);
  Exec(*first_, "INSERT INTO KOVRA_FIN.TIPO_COMISSAO VALUES (10, 'x')");
  first_->Rollback();
  EXPECT_EQ(Scalar(*first_, "SELECT COUNT(*) FROM KOVRA_FIN.TIPO_COMISSAO"), Variant(0.0));
  EXPECT_EQ(Next(*first_), 12);
  auto second = db_.Open();
  EXPECT_EQ(Next(*second), 14);
}

TEST_F(SequenceTest, ANumberDrawnInATransactionLeftOpenAtCloseIsNotHandedOutAgain) {
  first_->StartTransaction();
  EXPECT_EQ(Next(*first_), 10);
  first_.reset();
  EXPECT_EQ(Next(*db_.Open()), 12);
}

// Each failing INSERT still uses up a number: 10 for the first, and 14 for the one inside the
// committed transaction. That is why the next draws are 12 and then 16.
TEST_F(SequenceTest, ANumberDrawnByAFailedStatementIsNotHandedOutAgain) {
  EXPECT_THROW(Exec(*first_, "INSERT INTO KOVRA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO) VALUES (KOVRA_FIN.SQ_TIPO_COMISSAO.NEXTVAL)"),
               EDatabaseError);
  EXPECT_EQ(Next(*first_), 12);
  first_->StartTransaction();
  EXPECT_THROW(Exec(*first_, "INSERT INTO KOVRA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO) VALUES (KOVRA_FIN.SQ_TIPO_COMISSAO.NEXTVAL)"),
               EDatabaseError);
  first_->Commit();
  EXPECT_EQ(Next(*first_), 16);
}

// The draws interleave between connections as 10, 12, 14, so both connections take from one
// counter.
TEST_F(SequenceTest, TwoConnectionsNeverShareANumber) {
  auto second = db_.Open();
  EXPECT_EQ(Next(*first_), 10);
  EXPECT_EQ(Next(*second), 12);
  EXPECT_EQ(Next(*first_), 14);
}

TEST_F(SequenceTest, CreatingTwiceFails) {
  try {
    Exec(*first_, "CREATE SEQUENCE kovra_fin.sq_tipo_comissao");
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "ORA-00955: name is already used by an existing object");
  }
}

TEST_F(SequenceTest, DroppedSequenceIsGone) {
  Exec(*first_, "DROP SEQUENCE KOVRA_FIN.SQ_TIPO_COMISSAO");
  EXPECT_THROW(Next(*first_), EDatabaseError);
}

TEST_F(SequenceTest, CurrvalBeforeNextvalFails) {
  EXPECT_THROW(Scalar(*first_, "SELECT KOVRA_FIN.SQ_TIPO_COMISSAO.CURRVAL FROM DUAL"), EDatabaseError);
}

}  // namespace
}  // namespace vcl::sqlite
