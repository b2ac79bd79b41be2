/*
 * Checks Oracle global temporary tables on the SQLite backend. The table is defined once in the
 * shared file, each connection sees only the rows it wrote, and those rows survive a commit. The
 * tests open several connections on one TempDatabase and create the table with kSessionTable. They
 * write rows with Write and read them back with Scalar or a prepared query.
 */
#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "tests/sqlite/TempDatabase.h"

namespace vcl::sqlite {
namespace {

// ON COMMIT PRESERVE ROWS is what RowsSurviveACommit depends on.
constexpr const char* kSessionTable =
    "CREATE GLOBAL TEMPORARY TABLE kovra.kovra_session (name VARCHAR2(100), c_value VARCHAR2(4000), n_value NUMBER) "
    "ON COMMIT PRESERVE ROWS";

class TemporaryTableTest : public ::testing::Test {
 protected:
  // Prepares a fresh insert on the connection given, so the row lands in that connection's own
  // view, and binds by name to :n, :c and :o.
  void Write(IDriverConnection& c, const char* name, const char* value, double order) {
    auto insert = c.Prepare("INSERT INTO KOVRA.KOVRA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:n, :c, :o)");
    insert->Bind("n", name);
    insert->Bind("c", value);
    insert->Bind("o", order);
    insert->Execute();
  }

  TempDatabase db_;
};

TEST_F(TemporaryTableTest, EachConnectionSeesOnlyItsOwnRows) {
  auto host = db_.Open();
  // This connection was opened before host ran the CREATE, yet it must still be able to write to
  // the table.
  auto other = db_.Open();  // opened before the table was defined
  Exec(*host, kSessionTable);
  Write(*host, "*BDE*LANGUAGE", "1", 1);
  Write(*other, "*BDE*LANGUAGE", "3", 1);
  Write(*other, "*BDE*USER NAME", "kovra", 2);
  auto later = db_.Open();  // opened after
  // host counts only its own row although other wrote two; later, opened after all the writes,
  // counts none.
  EXPECT_EQ(Scalar(*host, "select count(*) from kovra.kovra_session where name like '*BDE*%'"), Variant(1.0));
  EXPECT_EQ(Scalar(*host, "select c_value from kovra.kovra_session"), Variant("1"));
  EXPECT_EQ(Scalar(*other, "select count(*) from kovra.kovra_session"), Variant(2.0));
  EXPECT_EQ(Scalar(*later, "select count(*) from kovra.kovra_session"), Variant(0.0));
}

TEST_F(TemporaryTableTest, SessionRowsAreReadInOrderAndConsumed) {
  auto c = db_.Open();
  Exec(*c, kSessionTable);
  Write(*c, "*BDE*USER NAME", "kovra", 2);
  Write(*c, "*BDE*LANGUAGE", "1", 1);
  Write(*c, "OUTRO", "x", 0);
  // Rows come back ordered by n_value, LANGUAGE (1) before USER NAME (2), though they were written
  // the other way round.
  auto q = c->Prepare("select * from kovra.kovra_session where name like '*BDE*%' order by n_value");
  q->Execute();
  ASSERT_EQ(q->ColumnCount(), 3);
  // The column was declared in lower case, but its name comes back in upper case.
  EXPECT_EQ(q->Column(0).Name, "NAME");
  ASSERT_TRUE(q->Fetch());
  EXPECT_EQ(q->Value(0), Variant("*BDE*LANGUAGE"));
  ASSERT_TRUE(q->Fetch());
  EXPECT_EQ(q->Value(0), Variant("*BDE*USER NAME"));
  EXPECT_FALSE(q->Fetch());
  // Oracle's DELETE without FROM is accepted and reports the two matching rows; OUTRO falls
  // outside the filter, so one row remains.
  EXPECT_EQ(Exec(*c, "delete kovra.kovra_session where name like '*BDE*%'"), 2);
  EXPECT_EQ(Scalar(*c, "select count(*) from kovra.kovra_session"), Variant(1.0));
}

TEST_F(TemporaryTableTest, RowsSurviveACommit) {
  auto c = db_.Open();
  Exec(*c, kSessionTable);
  c->StartTransaction();
  Write(*c, "*BDE*LANGUAGE", "1", 1);
  c->Commit();
  EXPECT_EQ(Scalar(*c, "select count(*) from kovra.kovra_session"), Variant(1.0));
}

TEST_F(TemporaryTableTest, DroppedTableIsNotRecreated) {
  auto c = db_.Open();
  Exec(*c, kSessionTable);
  Exec(*c, "DROP TABLE KOVRA.KOVRA_SESSION");
  auto later = db_.Open();
  // After the drop, a connection opened later does not bring the table back, and the select throws
  // EDatabaseError.
  EXPECT_THROW(Scalar(*later, "select count(*) from kovra.kovra_session"), EDatabaseError);
}

}  // namespace
}  // namespace vcl::sqlite
