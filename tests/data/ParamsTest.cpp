/*
 * Tests query parameters. ParseParamNames finds :name markers in SQL, skipping quoted text and
 * comments, and keeps the first spelling of each name compared without regard to case. TParam
 * converts a stored value when a type is set after it. The QueryParams fixture covers how a query
 * builds its parameter list from its SQL, binds values again on every open, keeps values across a
 * change of SQL and exports them as rows that can fill another query.
 */
#include <gtest/gtest.h>

#include "platform/data/Params.h"
#include "tests/data/DataFixture.h"

namespace vcl::test {
namespace {

// One statement and the parameter names expected from it, in order.
struct ParamCase {
  const char* sql;
  std::vector<std::string> names;
};

TEST(ParseParamNames, FindsEachNameOnceOutsideStringsAndComments) {
  // The cases cover a name repeated in another case (its first spelling is kept), markers inside
  // quotes or comments, numeric names, the ":=" assignment, and colons inside a quoted time format
  // (no parameters).
  const ParamCase cases[] = {
      {"SELECT * FROM T WHERE A = :a AND B = :b", {"a", "b"}},
      {"SELECT * FROM T WHERE A = :x OR B = :X", {"x"}},
      {"SELECT * FROM T WHERE A = ':fake' AND B = :real", {"real"}},
      {"SELECT * FROM T -- :inLine\nWHERE A = :p /* :inBlock */", {"p"}},
      {"SELECT \"A:B\" FROM T WHERE A = :1", {"1"}},
      {"BEGIN X := :v; END;", {"v"}},
      {"BEGIN KOVRA.PKG_KOVRA.SET_EMPRESA(:empresa); END;", {"empresa"}},
      {"SELECT TO_CHAR(SYSDATE, 'HH24:MI:SS') FROM DUAL", {}},
  };
  // Streaming the SQL names the failing case in the output.
  for (const ParamCase& c : cases) EXPECT_EQ(ParseParamNames(c.sql), c.names) << c.sql;
}

TEST(TParam, KeepsItsValueWhenTheTypeIsSetAfterIt) {
  TParam param("valor");
  // The type follows the value, so text gives ftString.
  param.SetValue(Variant("12.5"));
  EXPECT_EQ(param.DataType(), TFieldType::ftString);
  param.SetDataType(TFieldType::ftFloat);
  // Setting the type afterwards converts the stored text "12.5" to the number 12.5 when bound.
  EXPECT_EQ(param.BindValue(), Variant(12.5));
  // Clear leaves a null value that still counts as bound, unlike a parameter never given a value;
  // it reads as 0.
  param.Clear();
  EXPECT_TRUE(param.IsNull());
  EXPECT_TRUE(param.Bound());
  EXPECT_EQ(param.AsFloat(), 0.0);
}

class QueryParams : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    CreateItems();
  }
};

TEST_F(QueryParams, ARepeatedNameIsOneParameterBoundEverywhere) {
  // :lim and :LIM are one parameter because names compare without case.
  auto query = NewQuery("SELECT COUNT(*) N FROM ITEM WHERE ID >= :lim AND PRECO >= :LIM");
  EXPECT_EQ(query->ParamCount(), 1);
  // Lookup ignores case, and the value 2 is bound at both places, which leaves one row.
  query->ParamByName("Lim").SetAsFloat(2);
  query->Open();
  EXPECT_EQ(query->FieldByName("N").AsInteger(), 1);
}

TEST_F(QueryParams, ValuesAreBoundAgainOnEveryOpen) {
  auto query = NewQuery("SELECT NOME FROM ITEM WHERE ID = :id");
  query->ParamByName("id").SetAsInteger(1);
  query->Open();
  EXPECT_EQ(query->FieldByName("NOME").AsString(), "Alfa");
  query->Close();
  // Closing and reopening binds the new value, so ID 3 returns "Gama".
  query->ParamByName("id").SetAsFloat(3);
  query->Open();
  EXPECT_EQ(query->FieldByName("NOME").AsString(), "Gama");
}

TEST_F(QueryParams, AParameterWithoutValueOrNameFailsClearly) {
  auto query = NewQuery("SELECT NOME FROM ITEM WHERE ID = :id");
  // Opening with an unset parameter fails and leaves the query closed.
  EXPECT_EQ(DatabaseErrorOf([&] { query->Open(); }), "No value for parameter 'id'");
  EXPECT_FALSE(query->Active());
  // ParamByName throws for an unknown name rather than returning null.
  EXPECT_EQ(DatabaseErrorOf([&] { query->ParamByName("codigo"); }), "Parameter 'codigo' not found");
}

TEST_F(QueryParams, ANewStatementKeepsTheValuesOfParametersItStillNames) {
  auto query = NewQuery("SELECT NOME FROM ITEM WHERE ID = :id");
  TParam& id = query->ParamByName("id");
  id.SetAsFloat(2);
  query->SQL().Clear();
  // Replacing the SQL rebuilds the list; a name still present, in any case, keeps its parameter
  // object and value.
  query->SQL().Add("SELECT NOME FROM ITEM WHERE ID = :ID AND NOME <> :outro");
  ASSERT_EQ(query->ParamCount(), 2);
  // The same object, so a reference taken before the change stays valid.
  EXPECT_EQ(&query->Params()[0], &id);
  EXPECT_EQ(query->ParamByName("ID").AsFloat(), 2.0);
  // A parameter first named by the new SQL starts without a value.
  EXPECT_FALSE(query->ParamByName("outro").Bound());
}

TEST_F(QueryParams, RowsGiveValueNameAndTypeAndRestoreTheQuery) {
  auto query = NewQuery("SELECT NOME FROM ITEM WHERE ID = :id AND NOME LIKE :nome");
  query->ParamByName("id").SetAsFloat(1);
  query->ParamByName("nome").SetAsString("A%");
  // Each row carries a parameter's name, value and type, in parameter order.
  const std::vector<TParamRow> rows = query->Params().Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Value, Variant(1.0));
  EXPECT_EQ(rows[0].Name, "id");
  EXPECT_EQ(rows[0].DataType, TFieldType::ftFloat);
  EXPECT_EQ(rows[1].DataType, TFieldType::ftString);

  auto filtered = NewQuery("SELECT * FROM (SELECT NOME FROM ITEM WHERE ID = :id AND NOME LIKE :nome) X");
  // Copying type and value by name carries the bindings into a query whose SQL wraps the same
  // statement.
  for (const TParamRow& row : rows) {
    filtered->ParamByName(row.Name).SetDataType(row.DataType);
    filtered->ParamByName(row.Name).SetValue(row.Value);
  }
  filtered->Open();
  EXPECT_EQ(filtered->RecordCount(), 1);
  EXPECT_EQ(filtered->FieldByName("NOME").AsString(), "Alfa");
}

}  // namespace
}  // namespace vcl::test
