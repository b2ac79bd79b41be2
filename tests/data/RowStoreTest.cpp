/*
 * Tests TRowStore, which holds fixed-width rows of values: Reset sets the column count and empties
 * the store, AddRow hands out slots from 0, Set and the typed setters write cells, and Get returns
 * a cell that reads back through ToVariant, Bytes or Number. The tests check that every value kind
 * returns unchanged across many rows, that rows copy within and between stores, and that a driver
 * statement can write a fetched row straight into a slot. The fixture tests then check that fields
 * read the same from stored rows as from the edit buffer, and after an edit is posted and
 * reverted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/data/RowSource.h"
#include "platform/data/RowStore.h"
#include "tests/data/DataFixture.h"

namespace vcl::test {
namespace {

// One value of each kind: unassigned, null, boolean, integer, float, empty and non-empty text, a
// date and a blob; the explicit length keeps the embedded NUL in the text.
const Variant kKinds[] = {
    Variant(),
    Variant::Null(),
    Variant(true),
    Variant(std::int64_t{-7}),
    Variant(12.25),
    Variant(std::string()),
    Variant(std::string("texto com \0 dentro", 18)),
    Variant(TDateTime{45321.5}),
    Variant(TBlob{std::string("\x00\xff\x01", 3)}),
};
// Row r stores kind r % kKindCount, so every kind recurs through the 2500 rows.
constexpr int kKindCount = static_cast<int>(std::size(kKinds));

TEST(RowStore, EveryKindOfValueComesBackAsItWasStoredAcrossManyBlocks) {
  TRowStore rows;
  rows.Reset(3);
  constexpr std::uint32_t kRows = 2500;
  for (std::uint32_t r = 0; r < kRows; ++r) {
    // Slots are handed out in order from 0.
    ASSERT_EQ(rows.AddRow(), r);
    rows.Set(r, 0, kKinds[r % kKindCount]);
    rows.Set(r, 1, Variant("linha " + std::to_string(r)));
    rows.Set(r, 2, Variant(static_cast<double>(r)));
  }
  // Trim comes before the reads, so they also check that it keeps every value.
  rows.Trim();
  for (std::uint32_t r = 0; r < kRows; ++r) {
    EXPECT_EQ(rows.Get(r, 0).ToVariant(), kKinds[r % kKindCount]) << "row " << r;
    EXPECT_EQ(rows.Get(r, 1).ToVariant(), Variant("linha " + std::to_string(r)));
    EXPECT_EQ(rows.Get(r, 2).Number(), r);
  }
}

TEST(RowStore, ARowIsUnassignedUntilSetAndAnEmptiedStoreTakesANewWidth) {
  TRowStore rows;
  rows.Reset(2);
  rows.Set(rows.AddRow(), 0, Variant("velho"));
  // A cell never written reads as empty, not null.
  EXPECT_EQ(rows.Get(0, 1).Type(), TVarType::varEmpty);
  // Reset also empties the store, so the next slot is 0 again and rows are 3 wide.
  rows.Reset(3);
  const std::uint32_t slot = rows.AddRow();
  EXPECT_EQ(slot, 0u);
  rows.SetText(slot, 2, "novo");
  EXPECT_EQ(rows.Get(slot, 0).Type(), TVarType::varEmpty);
  EXPECT_EQ(rows.Get(slot, 2).Bytes(), "novo");
}

TEST(RowStore, ARowCopiedWithinItsOwnBlockKeepsItsTextsWhileTheBufferGrows) {
  TRowStore rows;
  rows.Reset(3);
  const std::string longText(300, 'x');
  const std::uint32_t first = rows.AddRow();
  rows.SetText(first, 0, longText);
  rows.SetBlob(first, 1, std::string("\x00\x01", 2));
  rows.SetNumber(first, 2, -0.5);
  std::uint32_t last = first;
  // Each copy writes into the store it reads from, so the texts must come through even when that
  // write grows the buffer.
  for (int i = 0; i < 200; ++i) {  // each copy reads the bytes the copy before it wrote
    const std::uint32_t slot = rows.AddRow();
    rows.CopyRow(rows, last, slot);
    last = slot;
  }
  EXPECT_EQ(rows.Get(last, 0).Bytes(), longText);
  EXPECT_EQ(rows.Get(last, 1).ToVariant(), Variant(TBlob{std::string("\x00\x01", 2)}));
  EXPECT_EQ(rows.Get(last, 2).Number(), -0.5);
  TRowStore other;
  other.Reset(3);
  const std::uint32_t copied = other.AddRow();
  // Copying between stores works too, here from the original first row.
  other.CopyRow(rows, first, copied);
  EXPECT_EQ(other.Get(copied, 0).Bytes(), longText);
}

class RowStoreData : public DataFixture {
 protected:
  void CreateMixed() {
    CreateItems();
    // FOTO gets text written into a blob column, and OBS gets non-ASCII text.
    Exec("UPDATE ITEM SET FOTO = NOME, OBS = 'observação' WHERE ID = 2");
    Exec("UPDATE ITEM SET OBS = '" + std::string(100, 'o') + "' WHERE ID = 3");  // longer than a short copy
  }
};

// Selects every column kind plus two computed columns.
constexpr const char* kMixedSql =
    "SELECT ID, NOME, PRECO, CRIADO, FOTO, OBS, PRECO * 2 DOBRO, NOME || ID ROTULO FROM ITEM ORDER BY ID";

TEST_F(RowStoreData, TheDriverWritesARowAsItsValuesReadOneByOne) {
  CreateMixed();
  const std::unique_ptr<IDriverStatement> statement = Connection().Prepare(kMixedSql);
  statement->Execute();
  // The statement must also be a row source for the direct copy below.
  const auto* source = dynamic_cast<const IDriverRowSource*>(statement.get());
  ASSERT_NE(source, nullptr);
  TRowStore rows;
  rows.Reset(statement->ColumnCount());
  int read = 0;
  while (statement->Fetch()) {
    const std::uint32_t slot = rows.AddRow();
    // ReadRow writes the row just fetched into the slot; each cell must equal what Value(i)
    // returns.
    source->ReadRow(rows, slot);
    for (int i = 0; i < statement->ColumnCount(); ++i)
      EXPECT_EQ(rows.Get(slot, i).ToVariant(), statement->Value(i)) << "row " << slot << ", " << statement->Column(i).Name;
    ++read;
  }
  EXPECT_EQ(read, 3);
  // Once Fetch has returned false no row is current, and ReadRow throws.
  EXPECT_THROW(source->ReadRow(rows, 0), EDatabaseError);
}

// What a field gives through each of its readers, an error standing for the reader that fails.
std::vector<std::string> Readings(const TField& field) {
  std::vector<std::string> readings;
  // A reader that throws records its error text, so two fields match only if they fail alike.
  const auto read = [&readings](auto reader) {
    try {
      readings.push_back(reader());
    } catch (const Exception& error) {
      readings.push_back(std::string("error: ") + error.what());
    }
  };
  read([&] { return field.AsString(); });
  read([&] { return std::to_string(field.AsFloat()); });
  read([&] { return std::to_string(field.AsInteger()); });
  read([&] { return std::to_string(field.AsDateTime().value); });
  read([&] { return std::string(field.IsNull() ? "null" : "value"); });
  read([&] { return field.DisplayText(); });
  read([&] { return field.Value().AsString(); });
  return readings;
}

TEST_F(RowStoreData, FieldsReadTheSameFromTheRowsAsReadAsFromTheEditBuffer) {
  CreateMixed();
  auto query = NewQuery(kMixedSql);
  query->SetCachedUpdates(true);
  query->Open();
  for (query->First(); !query->Eof(); query->Next()) {
    std::vector<std::vector<std::string>> browsing;
    for (int i = 0; i < query->FieldCount(); ++i) browsing.push_back(Readings(query->Fields(i)));
    // Edit moves the record into the edit buffer; every reader must give what it gave in browse.
    query->Edit();
    for (int i = 0; i < query->FieldCount(); ++i)
      EXPECT_EQ(Readings(query->Fields(i)), browsing[i]) << "record " << query->RecNo() << ", " << query->Fields(i).FieldName();
    // Cancel returns to browse before the loop moves on.
    query->Cancel();
  }
}

TEST_F(RowStoreData, AnEditedRecordIsReadFromItsNewValuesUntilReverted) {
  CreateMixed();
  auto query = NewQuery("SELECT ID, NOME FROM ITEM ORDER BY ID");
  query->SetCachedUpdates(true);
  query->Open();
  query->Next();
  query->Edit();
  query->FieldByName("NOME").SetAsString("Beta editado");
  query->Post();
  // After the post both the field and ValueAt read the new value, OldValue keeps "beta", and
  // record 3 is untouched.
  EXPECT_EQ(query->FieldByName("NOME").AsString(), "Beta editado");
  EXPECT_EQ(query->ValueAt(2, 1), Variant("Beta editado"));
  EXPECT_EQ(query->FieldByName("NOME").OldValue(), Variant("beta"));
  EXPECT_EQ(query->ValueAt(3, 1), Variant("Gama"));
  // RevertRecord drops the posted change and brings back the stored value.
  query->RevertRecord();
  EXPECT_EQ(query->FieldByName("NOME").AsString(), "beta");
  EXPECT_EQ(query->ValueAt(2, 1), Variant("beta"));
}

}  // namespace
}  // namespace vcl::test
