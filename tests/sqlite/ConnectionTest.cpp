/*
 * Tests the SQLite-backed connection against a temporary database: preparing statements, binding
 * parameters by name and by position, reading column metadata and rows, and shifting SYSDATE per
 * connection. A statement comes from Prepare, takes binds, runs with Execute and is read with
 * Fetch and Value. Column data types and sizes reflect the declared column types. The longest test
 * writes each of a set of values twice, once bound by name and once by typed position, then reads
 * back paired rows to show both paths store the same thing.
 */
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
  // The name is matched without regard to case, so 'D' binds :d.
  insert->Bind("D", std::string("Padrao"));
  insert->Execute();
  EXPECT_EQ(insert->RowsAffected(), 1);
  auto q = c->Prepare("select * from kovra_fin.tipo_comissao where id_tipo_comissao = :1");
  // Text '1' bound against the numeric key still finds the row.
  q->Bind("1", std::string("1"));
  q->Execute();
  ASSERT_EQ(q->ColumnCount(), 2);
  EXPECT_EQ(q->Column(0).Name, "ID_TIPO_COMISSAO");
  // NUMBER(10) is reported as a float field, and VARCHAR2(60) as a string field of size 60.
  EXPECT_EQ(q->Column(0).DataType, TFieldType::ftFloat);
  EXPECT_EQ(q->Column(1).DataType, TFieldType::ftString);
  EXPECT_EQ(q->Column(1).Size, 60);
  ASSERT_TRUE(q->Fetch());
  EXPECT_EQ(q->Value(0), Variant(1.0));
  EXPECT_EQ(q->Value(1), Variant("Padrao"));
  EXPECT_FALSE(q->Fetch());
}

TEST(ConnectionTest, ParametersByPositionAreTheNamesInTheOrderTheTextFirstGivesThem) {
  TempDatabase db;
  auto c = db.Open();
  auto q = c->Prepare("SELECT :b + :A + :b FROM DUAL WHERE :c IS NULL");
  // Positions follow first appearance in the text. The repeated :b keeps position 0, names match
  // in any case, a leading colon is accepted, and an unknown name gives -1.
  EXPECT_EQ(q->ParamIndex("B"), 0);
  EXPECT_EQ(q->ParamIndex(":a"), 1);
  EXPECT_EQ(q->ParamIndex("c"), 2);
  EXPECT_EQ(q->ParamIndex("d"), -1);
  q->BindNumber(0, 2);
  q->BindNumber(1, -0.5);
  EXPECT_THROW(q->Execute(), EDatabaseError);  // :c is not bound (ORA-01008)
  q->BindText(2, "");
  // Empty text is bound and WHERE :c IS NULL still lets the row through. The sum is 2 + (-0.5) + 2
  // = 3.5.
  q->Execute();
  ASSERT_TRUE(q->Fetch());
  EXPECT_EQ(q->Value(0), Variant(3.5));
  // Indexes outside 0..2 are refused.
  EXPECT_THROW(q->BindNull(3), EDatabaseError);
  EXPECT_THROW(q->BindNull(-1), EDatabaseError);
}

// A typed value bound by position is stored as the same Variant bound by name would be.
TEST(ConnectionTest, TypedBindsByPositionStoreWhatBindingByNameStores) {
  TempDatabase db;
  auto c = db.Open();
  Exec(*c, "CREATE TABLE KOVRA.VALOR (ID NUMBER(10), TXT VARCHAR2(40), N NUMBER, D DATE, B BLOB)");
  const std::string sql = "INSERT INTO KOVRA.VALOR (ID, TXT, N, D, B) VALUES (:ID, :TXT, :N, :D, :B)";
  auto byName = c->Prepare(sql);
  auto byPosition = c->Prepare(sql);
  const Variant cases[] = {Variant::Null(), Variant(std::string()), Variant("Texto"), Variant(5.0), Variant(-2.5),
                           Variant(1e16), Variant(0.1 + 0.2), Variant(std::int64_t{9007199254740993}), Variant(true),
                           Variant(TDateTime{-3650.75}), Variant(TDateTime{45351.99998842}),
                           Variant(TBlob{std::string("\0\x01", 2)})};
  // Maps each Variant kind to the matching typed bind; a boolean goes in as 1 or 0.
  const auto bindTyped = [&](int param, const Variant& value) {
    switch (value.VarType()) {
      case TVarType::varEmpty:
      case TVarType::varNull: byPosition->BindNull(param); break;
      case TVarType::varBoolean: byPosition->BindInteger(param, value.AsBoolean() ? 1 : 0); break;
      case TVarType::varInteger: byPosition->BindInteger(param, value.AsInteger()); break;
      case TVarType::varDouble: byPosition->BindNumber(param, value.AsFloat()); break;
      case TVarType::varString: byPosition->BindText(param, value.AsString()); break;
      case TVarType::varDate: byPosition->BindDate(param, value.AsDateTime()); break;
      case TVarType::varBlob: byPosition->BindBlob(param, value.AsBlob().bytes); break;
    }
  };
  // Rows bound by name get ID 2*id and rows bound by position get 2*id+1, so ORDER BY ID puts each
  // pair side by side. For example, attempt id 2 writes IDs 4 and 5.
  int id = 0;
  for (const Variant& value : cases) {
    // The value goes into one column at a time, and the other columns get null.
    for (const char* column : {"TXT", "N", "D", "B"}) {
      // A value its column cannot take fails alike both ways, and stores nothing.
      byName->Bind("ID", 2.0 * id);
      byPosition->BindNumber(byPosition->ParamIndex("ID"), 2.0 * id + 1);
      for (const char* other : {"TXT", "N", "D", "B"}) {
        byName->Bind(other, std::string_view(other) == column ? value : Variant::Null());
        if (std::string_view(other) == column)
          bindTyped(byPosition->ParamIndex(other), value);
        else
          byPosition->BindNull(byPosition->ParamIndex(other));
      }
      bool nameFailed = false;
      bool positionFailed = false;
      try {
        byName->Execute();
      } catch (const EDatabaseError&) {
        nameFailed = true;
      }
      try {
        byPosition->Execute();
      } catch (const EDatabaseError&) {
        positionFailed = true;
      }
      // A failure on one path alone is a mismatch. When both fail, neither row exists and the
      // pairing below still holds.
      EXPECT_EQ(nameFailed, positionFailed) << value.AsString() << " into " << column;
      ++id;
    }
  }
  // The sixth column joins the storage classes of TXT, N and D, so paired rows must match in how
  // values are stored, not only in what they read as.
  auto q = c->Prepare("SELECT ID, TXT, N, D, B, TYPEOF(TXT) || TYPEOF(N) || TYPEOF(D) FROM KOVRA.VALOR ORDER BY ID");
  q->Execute();
  int rows = 0;
  while (q->Fetch()) {
    const std::vector<Variant> named = {q->Value(1), q->Value(2), q->Value(3), q->Value(4), q->Value(5)};
    // The row after a by-name row must be its by-position twin.
    ASSERT_TRUE(q->Fetch()) << "row " << named[0].AsString() << " has no twin";
    for (int i = 1; i <= 5; ++i)
      EXPECT_EQ(q->Value(i), named[static_cast<std::size_t>(i - 1)]) << "ID " << q->Value(0).AsString() << ", column " << i;
    ++rows;
  }
  // Twelve values into four columns make 48 attempts; more than 20 pairs must have been stored.
  EXPECT_GT(rows, 20);
}

TEST(ConnectionTest, AClockOffsetMovesSysdateOnThatConnectionOnly) {
  TempDatabase db;
  auto shifted = db.Open();
  auto plain = db.Open();
  // Shifting the clock 48 hours back makes SYSDATE two days earlier than Now, on this connection
  // only.
  SetServerClockOffset(*shifted, std::chrono::hours(-48));
  for (auto* connection : {shifted.get(), plain.get()}) {
    auto q = connection->Prepare("SELECT SYSDATE FROM DUAL");
    q->Execute();
    ASSERT_TRUE(q->Fetch());
    const double days = Now().value - q->Value(0).AsFloat();
    // Now minus SYSDATE is in days; the tolerance of 0.01 day is about 14 minutes.
    EXPECT_NEAR(days, connection == shifted.get() ? 2.0 : 0.0, 0.01);
  }
}

}  // namespace
}  // namespace vcl::sqlite
