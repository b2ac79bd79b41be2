/*
 * Tests how TQuery reads results: field classes chosen from declared column types, field lookup,
 * null reads, text formatting from the database's format settings, field objects kept across a
 * reopen, navigation, empty results, ExecSQL, ValueAt, Locate and bookmarks. The fixture opens the
 * three ITEM rows ordered by ID. WalkIds moves from First to Eof collecting IDs, so it leaves the
 * cursor at the end.
 */
#include <gtest/gtest.h>

#include "platform/core/DateUtils.h"
#include "tests/data/DataFixture.h"

namespace vcl::test {
namespace {

class QueryTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    CreateItems();
    items_ = NewQuery("SELECT ID, NOME, PRECO, CRIADO FROM ITEM ORDER BY ID");
    items_->Open();
  }

  std::vector<double> WalkIds() {
    std::vector<double> ids;
    for (items_->First(); !items_->Eof(); items_->Next()) ids.push_back(items_->FieldByName("ID").AsFloat());
    return ids;
  }

  std::unique_ptr<TQuery> items_;
};

TEST_F(QueryTest, FieldClassesFollowTheDeclaredOracleTypes) {
  // ROTULO and DOBRO are computed columns; the expectations show they get string and float fields
  // like their sources.
  auto query = NewQuery("SELECT ID, NOME, PRECO, CRIADO, FOTO, OBS, NOME || 'x' ROTULO, PRECO * 2 DOBRO FROM ITEM");
  query->Open();
  const std::pair<const char*, const char*> expected[] = {
      {"ID", "TFloatField"},        {"NOME", "TStringField"}, {"PRECO", "TFloatField"},  {"CRIADO", "TDateTimeField"},
      {"FOTO", "TBlobField"},       {"OBS", "TMemoField"},    {"ROTULO", "TStringField"}, {"DOBRO", "TFloatField"},
  };
  ASSERT_EQ(query->FieldCount(), 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(query->Fields(i).FieldName(), expected[i].first);
    EXPECT_EQ(query->Fields(i).ClassName(), expected[i].second) << expected[i].first;
    // A field's index equals its position in the select list.
    EXPECT_EQ(query->Fields(i).Index(), i);
  }
  // NOME reports its declared size of 40.
  EXPECT_EQ(query->FieldByName("NOME").Size(), 40);
}

TEST_F(QueryTest, FieldsAreFoundByNameInAnyCase) {
  EXPECT_EQ(&items_->FieldByName("nome"), &items_->Fields(1));
  EXPECT_EQ(items_->FindField("NADA"), nullptr);
  // Without a dataset name the error is bare; once named, the name is prefixed as "Q_Item: ".
  EXPECT_EQ(DatabaseErrorOf([&] { items_->FieldByName("NADA"); }), "Field 'NADA' not found");
  items_->SetName("Q_Item");
  EXPECT_EQ(DatabaseErrorOf([&] { items_->FieldByName("NADA"); }), "Q_Item: Field 'NADA' not found");
}

TEST_F(QueryTest, ANameOfTwoColumnsFindsTheFirstAndAReopeningFindsItsOwnColumns) {
  auto query = NewQuery("SELECT NOME, PRECO, NOME FROM ITEM");
  query->Open();
  // With two columns named NOME, lookup returns the first.
  EXPECT_EQ(&query->FieldByName("Nome"), &query->Fields(0));
  query->Close();
  query->SQL().Clear();
  query->SQL().Add("SELECT ID, CRIADO FROM ITEM");
  query->Open();
  EXPECT_EQ(&query->FieldByName("criado"), &query->Fields(1));
  // After the statement changes, fields of columns no longer selected are gone.
  EXPECT_EQ(query->FindField("NOME"), nullptr);
  EXPECT_EQ(query->FindField("PRECO"), nullptr);
}

TEST_F(QueryTest, NullReadsAsEmptyTextAndZero) {
  // The last record has no price, so PRECO is null there.
  items_->Last();
  const TField& preco = items_->FieldByName("PRECO");
  EXPECT_TRUE(preco.IsNull());
  EXPECT_TRUE(preco.Value().IsNull());
  EXPECT_EQ(preco.AsString(), "");
  EXPECT_EQ(preco.AsFloat(), 0.0);
  EXPECT_EQ(preco.AsInteger(), 0);
  EXPECT_EQ(preco.DisplayText(), "");
}

TEST_F(QueryTest, TextOfNumbersAndDatesFollowsTheDatabaseSettings) {
  TFormatSettings brazil;
  brazil.DecimalSeparator = ",";
  brazil.ThousandSeparator = ".";
  // Settings given to the database control how its fields turn numbers into text.
  Database().SetFormatSettings(&brazil);
  TField& preco = items_->FieldByName("PRECO");
  // 10.5 is written with the comma decimal separator.
  EXPECT_EQ(preco.AsString(), "10,5");
  EXPECT_EQ(preco.DisplayText(), "10,5");
  preco.SetDisplayFormat("R$###,##0.00");
  // The format forces two decimals and groups thousands with the database's separators, so
  // 1234567.891 becomes "R$1.234.567,89".
  EXPECT_EQ(preco.DisplayText(), "R$10,50");
  EXPECT_EQ(preco.DisplayTextOf(Variant(1234567.891)), "R$1.234.567,89");
  const TField& criado = items_->FieldByName("CRIADO");
  EXPECT_EQ(criado.AsDateTime(), EncodeDate(2024, 2, 1));
  // EncodeDate(2024, 2, 1) shows as "01/02/2024", day first.
  EXPECT_EQ(criado.DisplayText(), "01/02/2024");
  // Clears the settings before the local brazil goes out of scope.
  Database().SetFormatSettings(nullptr);
}

TEST_F(QueryTest, FieldSettingsSurviveAReopenOfTheSameColumns) {
  TField& preco = items_->FieldByName("PRECO");
  preco.SetDisplayFormat("0.00");
  items_->Close();
  items_->Open();
  // Reopening with the same columns keeps the same field object, so its display format still
  // applies and 10.5 shows as "10.50".
  EXPECT_EQ(&items_->FieldByName("PRECO"), &preco);
  EXPECT_EQ(preco.DisplayText(), "10.50");
}

TEST_F(QueryTest, NavigationWalksInOrderAndSetsBofAndEof) {
  // A freshly opened query sits on its first record with Bof set.
  EXPECT_TRUE(items_->Bof());
  EXPECT_FALSE(items_->Eof());
  EXPECT_EQ(items_->RecordCount(), 3);
  EXPECT_EQ(WalkIds(), (std::vector<double>{1, 2, 3}));
  // After the walk Eof is set while RecNo stays 3, the last record.
  EXPECT_TRUE(items_->Eof());
  EXPECT_EQ(items_->RecNo(), 3);
  items_->Prior();
  EXPECT_EQ(items_->RecNo(), 2);
  EXPECT_FALSE(items_->Eof());
  // From record 2 only one step back is possible, so MoveBy(-5) returns -1 and sets Bof.
  EXPECT_EQ(items_->MoveBy(-5), -1);
  EXPECT_TRUE(items_->Bof());
  items_->Last();
  EXPECT_TRUE(items_->Eof());
  EXPECT_EQ(items_->FieldByName("ID").AsInteger(), 3);
  // RecNo counts from 1, so record 2 is "beta".
  items_->SetRecNo(2);
  EXPECT_EQ(items_->FieldByName("NOME").AsString(), "beta");
}

TEST_F(QueryTest, AnEmptyResultIsBofAndEof) {
  auto query = NewQuery("SELECT ID FROM ITEM WHERE ID > 100");
  query->Open();
  EXPECT_TRUE(query->IsEmpty());
  EXPECT_TRUE(query->Bof());
  EXPECT_TRUE(query->Eof());
  // An empty result has RecNo 0 and null fields, and Next does not fail.
  EXPECT_EQ(query->RecNo(), 0);
  EXPECT_TRUE(query->FieldByName("ID").IsNull());
  query->Next();
  EXPECT_TRUE(query->Eof());
}

TEST_F(QueryTest, ChangingTheStatementOfAnOpenQueryRunsItAgainOnOpen) {
  items_->SQL().Clear();
  items_->SQL().Add("SELECT ID FROM ITEM WHERE ID = 2");
  // Open after the change runs the new statement, so both record and field counts become 1.
  items_->Open();
  EXPECT_EQ(items_->RecordCount(), 1);
  EXPECT_EQ(items_->FieldCount(), 1);
}

TEST_F(QueryTest, ExecSqlReportsRowsAffectedAndOpenRefusesIt) {
  auto update = NewQuery("UPDATE ITEM SET PRECO = 1 WHERE ID >= :id");
  update->ParamByName("id").SetAsFloat(2);
  update->ExecSQL();
  // ID >= 2 matches two of the three rows; ExecSQL leaves the query inactive.
  EXPECT_EQ(update->RowsAffected(), 2);
  EXPECT_FALSE(update->Active());
  auto other = NewQuery("UPDATE ITEM SET PRECO = 1 WHERE ID = 0");
  // A statement that returns no rows cannot be opened; it fails with some message and stays
  // closed.
  EXPECT_NE(DatabaseErrorOf([&] { other->Open(); }), "");
  EXPECT_FALSE(other->Active());
}

TEST_F(QueryTest, ValueAtReadsAnyRowWithoutMoving) {
  items_->First();
  // ValueAt takes a 1-based record number and a field index; record 3, field 1 is NOME "Gama",
  // read without moving.
  EXPECT_EQ(items_->ValueAt(3, 1), Variant("Gama"));
  EXPECT_EQ(items_->RecNo(), 1);
  // Record 4 is past the three rows and raises an error.
  EXPECT_NE(DatabaseErrorOf([&] { items_->ValueAt(4, 1); }), "");
}

TEST_F(QueryTest, LocateFindsTheFirstMatchingRecord) {
  struct LocateCase {
    const char* fields;
    std::vector<Variant> values;
    TLocateOptions options;
    int expectedId;  // 0: not found, the cursor stays
  };
  // By default matching is exact and case-sensitive; loPartialKey matches a prefix; field lists
  // use ";" with optional spaces; a null value finds the null PRECO of record 3; text against a
  // number finds nothing without error.
  const LocateCase cases[] = {
      {"NOME", {Variant("beta")}, 0, 2},
      {"NOME", {Variant("BETA")}, 0, 0},
      {"NOME", {Variant("BETA")}, loCaseInsensitive, 2},
      {"NOME", {Variant("Ga")}, 0, 0},
      {"NOME", {Variant("Ga")}, loPartialKey, 3},
      {"nome", {Variant("ga")}, loPartialKey | loCaseInsensitive, 3},
      {"ID", {Variant(2)}, 0, 2},
      {"ID; NOME", {Variant(3.0), Variant("Gama")}, 0, 3},
      {"ID;NOME", {Variant(3.0), Variant("Alfa")}, 0, 0},
      {"PRECO", {Variant::Null()}, 0, 3},
      {"PRECO", {Variant("abc")}, 0, 0},
  };
  for (const LocateCase& c : cases) {
    // Each case starts on record 1, so a failed search must leave the cursor there.
    items_->First();
    const bool found = items_->Locate(c.fields, c.values, c.options);
    EXPECT_EQ(found, c.expectedId != 0) << c.fields;
    EXPECT_EQ(items_->FieldByName("ID").AsInteger(), c.expectedId != 0 ? c.expectedId : 1) << c.fields;
  }
  EXPECT_EQ(DatabaseErrorOf([&] { items_->Locate("NADA", Variant(1)); }), "Field 'NADA' not found");
}

TEST_F(QueryTest, BookmarksReturnToTheirRecordAndCompareInDatasetOrder) {
  // Cached updates keep the insert and delete below in the query, where CancelUpdates can undo
  // them at the end.
  items_->SetCachedUpdates(true);
  items_->Last();
  const TBookmark third = items_->GetBookmark();
  items_->First();
  const TBookmark first = items_->GetBookmark();
  // Bookmarks compare by position: the third is after the first.
  EXPECT_GT(items_->CompareBookmarks(third, first), 0);
  EXPECT_LT(items_->CompareBookmarks(first, third), 0);
  EXPECT_EQ(items_->CompareBookmarks(first, first), 0);
  EXPECT_EQ(items_->RecNoOf(first), 1);
  EXPECT_EQ(items_->RecNoOf(third), 3);

  // A record inserted before both keeps their order and their targets.
  items_->Insert();
  items_->FieldByName("ID").SetAsFloat(9);
  // The insert happens at the first record, so the new record goes before both bookmarked records
  // and their numbers shift by one.
  items_->Post();
  EXPECT_GT(items_->CompareBookmarks(third, first), 0);
  EXPECT_EQ(items_->RecNoOf(first), 2);
  EXPECT_EQ(items_->RecNoOf(third), 4);
  items_->GotoBookmark(third);
  EXPECT_EQ(items_->FieldByName("ID").AsInteger(), 3);
  items_->GotoBookmark(first);
  EXPECT_EQ(items_->FieldByName("ID").AsInteger(), 1);

  // Deletes the record at the first bookmark.
  items_->Delete();
  EXPECT_FALSE(items_->BookmarkValid(first));
  EXPECT_EQ(items_->RecNoOf(first), 0);
  EXPECT_EQ(items_->RecNoOf(third), 3) << "the deleted record is not counted";
  EXPECT_EQ(DatabaseErrorOf([&] { items_->GotoBookmark(first); }), "Record not found");
  // A bookmark to the deleted record still compares as before the third.
  EXPECT_LT(items_->CompareBookmarks(first, third), 0);

  items_->CancelUpdates();
  items_->Close();
  items_->Open();
  // A reopen reads the rows afresh, and bookmarks taken before it are no longer valid.
  EXPECT_FALSE(items_->BookmarkValid(third));
}

}  // namespace
}  // namespace vcl::test
