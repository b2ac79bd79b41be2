#include <gtest/gtest.h>

#include <chrono>

#include "platform/core/DateUtils.h"
#include "platform/core/Exceptions.h"
#include "platform/sqlite/SqliteConnection.h"
#include "tests/sqlite/TempDatabase.h"

namespace vcl::sqlite {
namespace {

TEST(ConnectionTest, RunsAQueryWithParameters) {
  TempDatabase db;
  auto c = db.Open();
  Exec(*c, "CREATE TABLE KOVRA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO NUMBER(10) PRIMARY KEY, DESCRICAO VARCHAR2(60) NOT NULL)");
  auto insert = c->Prepare("INSERT INTO KOVRA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO) VALUES (:id, :d)");
  insert->Bind("id", 1.0);
  insert->Bind("D", std::string("Padrao"));
  insert->Execute();
  EXPECT_EQ(insert->RowsAffected(), 1);
  auto q = c->Prepare("select * from kovra_fin.tipo_comissao where id_tipo_comissao = :1");
  q->Bind("1", std::string("1"));
  q->Execute();
  ASSERT_EQ(q->ColumnCount(), 2);
  EXPECT_EQ(q->Column(0).Name, "ID_TIPO_COMISSAO");
  EXPECT_EQ(q->Column(0).DataType, TFieldType::ftFloat);
  EXPECT_EQ(q->Column(1).DataType, TFieldType::ftString);
  EXPECT_EQ(q->Column(1).Size, 60);
  ASSERT_TRUE(q->Fetch());
  EXPECT_EQ(q->Value(0), Variant(1.0));
  EXPECT_EQ(q->Value(1), Variant("Padrao"));
  EXPECT_FALSE(q->Fetch());
}

TEST(ConnectionTest, AClockOffsetMovesSysdateOnThatConnectionOnly) {
  TempDatabase db;
  auto shifted = db.Open();
  auto plain = db.Open();
  SetServerClockOffset(*shifted, std::chrono::hours(-48));
  for (auto* connection : {shifted.get(), plain.get()}) {
    auto q = connection->Prepare("SELECT SYSDATE FROM DUAL");
    q->Execute();
    ASSERT_TRUE(q->Fetch());
    const double days = Now().value - q->Value(0).AsFloat();
    EXPECT_NEAR(days, connection == shifted.get() ? 2.0 : 0.0, 0.01);
  }
}

}  // namespace
}  // namespace vcl::sqlite
