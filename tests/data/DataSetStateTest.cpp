/*
 * Checks the dataset state machine of a query with cached updates: which Before and After events
 * each operation fires and in what order, and the state it leaves. It also checks the rules on
 * field writes, required and read-only fields, and read-only queries. Record() hooks a handler
 * that logs the event name and checks it received the fixture's query. TakeEvents() returns the
 * log and empties it, so each check sees only the events since the last one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/data/DataFixture.h"

namespace vcl::test {
namespace {

class DataSetState : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    CreateItems();
    items_ = NewQuery("SELECT ID, NOME, PRECO FROM ITEM ORDER BY ID");
    items_->SetCachedUpdates(true);
    Record(items_->BeforeOpen, "BeforeOpen");
    Record(items_->AfterOpen, "AfterOpen");
    Record(items_->BeforeInsert, "BeforeInsert");
    Record(items_->AfterInsert, "AfterInsert");
    Record(items_->BeforeEdit, "BeforeEdit");
    Record(items_->AfterEdit, "AfterEdit");
    Record(items_->BeforePost, "BeforePost");
    Record(items_->AfterPost, "AfterPost");
    Record(items_->BeforeCancel, "BeforeCancel");
    Record(items_->AfterCancel, "AfterCancel");
    Record(items_->BeforeDelete, "BeforeDelete");
    Record(items_->AfterDelete, "AfterDelete");
    Record(items_->AfterScroll, "AfterScroll");
  }

  // name is captured by value because the handler outlives the call that set it.
  void Record(TDataSet::TDataSetNotifyEvent& event, std::string name) {
    event = [this, name](TDataSet& dataSet) {
      EXPECT_EQ(&dataSet, items_.get());
      events_.push_back(name);
    };
  }

  std::vector<std::string> TakeEvents() { return std::exchange(events_, {}); }

  std::unique_ptr<TQuery> items_;
  std::vector<std::string> events_;
};

using Events = std::vector<std::string>;

TEST_F(DataSetState, EachOperationFiresItsEventsAndChangesState) {
  EXPECT_EQ(items_->State(), dsInactive);
  items_->Open();
  // Opening lands on the first row, which counts as a scroll.
  EXPECT_EQ(TakeEvents(), (Events{"BeforeOpen", "AfterOpen", "AfterScroll"}));
  EXPECT_EQ(items_->State(), dsBrowse);

  items_->Edit();
  EXPECT_EQ(items_->State(), dsEdit);
  items_->FieldByName("NOME").SetAsString("Alfa 2");
  items_->Post();
  EXPECT_EQ(items_->State(), dsBrowse);
  EXPECT_EQ(TakeEvents(), (Events{"BeforeEdit", "AfterEdit", "BeforePost", "AfterPost"}));

  items_->Insert();
  EXPECT_EQ(items_->State(), dsInsert);
  items_->Cancel();
  // Insert moves to a new row, so AfterScroll follows AfterInsert; cancelling that insert adds no
  // scroll to the log.
  EXPECT_EQ(TakeEvents(), (Events{"BeforeInsert", "AfterInsert", "AfterScroll", "BeforeCancel", "AfterCancel"}));

  items_->Append();
  items_->FieldByName("ID").SetAsFloat(4);
  items_->Post();
  // RecNo counts from 1, so the appended fourth row gives 4.
  EXPECT_EQ(TakeEvents(), (Events{"BeforeInsert", "AfterInsert", "AfterScroll", "BeforePost", "AfterPost"}));
  EXPECT_EQ(items_->RecordCount(), 4);
  EXPECT_EQ(items_->RecNo(), 4);

  items_->Delete();
  // Deleting the last row moves to the row before it, key 3, and fires AfterScroll.
  EXPECT_EQ(TakeEvents(), (Events{"BeforeDelete", "AfterDelete", "AfterScroll"}));
  EXPECT_EQ(items_->RecordCount(), 3);
  EXPECT_EQ(items_->FieldByName("ID").AsInteger(), 3);

  items_->Next();
  EXPECT_EQ(TakeEvents(), (Events{"AfterScroll"}));
}

TEST_F(DataSetState, PostOrFieldWritesOutsideEditAreRefused) {
  items_->Open();
  EXPECT_EQ(DatabaseErrorOf([&] { items_->Post(); }), "O conjunto de dados não está em edição nem em inclusão");
  // A field write outside edit or insert is refused with the same message as Post.
  EXPECT_EQ(DatabaseErrorOf([&] { items_->FieldByName("NOME").SetAsString("x"); }),
            "O conjunto de dados não está em edição nem em inclusão");
  items_->Close();
  EXPECT_EQ(DatabaseErrorOf([&] { items_->Post(); }), "Cannot perform this operation on a closed dataset");
}

TEST_F(DataSetState, ABeforePostThatRaisesKeepsTheRowWithEveryTypedValue) {
  items_->Open();
  // An exception from BeforePost leaves the dataset in insert with every typed value, so the price
  // can be corrected and posted again.
  items_->BeforePost = [](TDataSet& dataSet) {
    if (dataSet.FieldByName("PRECO").AsFloat() < 0) throw EAbort();
  };
  items_->Insert();
  items_->FieldByName("ID").SetAsFloat(7);
  items_->FieldByName("NOME").SetAsString("Novo");
  items_->FieldByName("PRECO").SetAsFloat(-1);
  EXPECT_THROW(items_->Post(), EAbort);
  EXPECT_EQ(items_->State(), dsInsert);
  EXPECT_EQ(items_->FieldByName("ID").AsFloat(), 7.0);
  EXPECT_EQ(items_->FieldByName("NOME").AsString(), "Novo");
  EXPECT_FALSE(items_->UpdatesPending());
  items_->FieldByName("PRECO").SetAsFloat(1);
  items_->Post();
  EXPECT_TRUE(items_->UpdatesPending());
  EXPECT_EQ(items_->RecordCount(), 4);
}

TEST_F(DataSetState, AnEventThatRaisesStopsItsOperation) {
  items_->Open();
  items_->BeforeInsert = [](TDataSet&) { throw EAbort(); };
  items_->BeforeEdit = [](TDataSet&) { throw EAbort(); };
  items_->BeforeDelete = [](TDataSet&) { throw EAbort(); };
  // A Before handler that throws stops its operation before the state changes, so nothing is
  // pending.
  EXPECT_THROW(items_->Insert(), EAbort);
  EXPECT_THROW(items_->Edit(), EAbort);
  EXPECT_THROW(items_->Delete(), EAbort);
  EXPECT_EQ(items_->State(), dsBrowse);
  EXPECT_EQ(items_->RecordCount(), 3);
  EXPECT_FALSE(items_->UpdatesPending());
}

TEST_F(DataSetState, EditKeepsOldValueUntilCancelOrPost) {
  items_->Open();
  items_->Edit();
  TField& nome = items_->FieldByName("NOME");
  EXPECT_FALSE(nome.Modified());
  nome.SetAsString("Outro");
  EXPECT_TRUE(nome.Modified());
  EXPECT_TRUE(items_->Modified());
  // OldValue keeps the value as read and NewValue the typed one; Cancel restores the old value.
  // After Post, OldValue still holds "Alfa" because the change is not yet applied.
  EXPECT_EQ(nome.OldValue(), Variant("Alfa"));
  EXPECT_EQ(nome.NewValue(), Variant("Outro"));
  items_->Cancel();
  EXPECT_EQ(nome.AsString(), "Alfa");
  EXPECT_FALSE(nome.Modified());

  items_->Edit();
  nome.SetAsString("Outro");
  items_->Post();
  EXPECT_EQ(nome.AsString(), "Outro");
  EXPECT_EQ(nome.OldValue(), Variant("Alfa"));
  EXPECT_EQ(items_->UpdateStatus(), usModified);
}

TEST_F(DataSetState, MovingAwayPostsAModifiedRowAndCancelsAnUntouchedOne) {
  items_->Open();
  items_->Edit();
  items_->FieldByName("PRECO").SetAsFloat(99);
  // Next posts a modified row before moving, while an inserted row with nothing typed is dropped,
  // leaving three rows.
  items_->Next();
  EXPECT_EQ(items_->State(), dsBrowse);
  EXPECT_TRUE(items_->UpdatesPending());
  items_->Insert();
  items_->Next();
  EXPECT_EQ(items_->RecordCount(), 3);
  items_->First();
  EXPECT_EQ(items_->FieldByName("PRECO").AsFloat(), 99.0);
}

TEST_F(DataSetState, EditOnAnEmptyDatasetInserts) {
  items_->SQL().Clear();
  items_->SQL().Add("SELECT ID, NOME FROM ITEM WHERE ID < 0");
  items_->Open();
  // With no rows, Edit goes into insert; after Cancel the dataset is empty again, so Delete fails.
  items_->Edit();
  EXPECT_EQ(items_->State(), dsInsert);
  EXPECT_EQ(DatabaseErrorOf([&] {
              items_->Cancel();
              items_->Delete();
            }),
            "Cannot perform this operation on an empty dataset");
}

TEST_F(DataSetState, FieldRulesAreCheckedOnWriteAndPost) {
  items_->Open();
  items_->FieldByName("ID").SetReadOnly(true);
  items_->FieldByName("NOME").SetRequired(true);
  items_->Insert();
  // ReadOnly refuses the write at once, while Required is checked only at Post. Empty text is
  // stored as null, which is why NOME fails the check, and a bad number raises EConvertError.
  EXPECT_EQ(DatabaseErrorOf([&] { items_->FieldByName("ID").SetAsFloat(5); }), "O campo 'ID' não pode ser alterado");
  items_->FieldByName("NOME").SetAsString("");
  EXPECT_TRUE(items_->FieldByName("NOME").IsNull());
  EXPECT_EQ(DatabaseErrorOf([&] { items_->Post(); }), "Field 'NOME' must have a value");
  EXPECT_EQ(items_->State(), dsInsert);
  EXPECT_THROW(items_->FieldByName("PRECO").SetAsString("abc"), EConvertError);
}

TEST_F(DataSetState, WithoutCachedUpdatesTheQueryIsReadOnly) {
  items_->SetCachedUpdates(false);
  items_->Open();
  // Both refusals leave the state unchanged.
  EXPECT_EQ(DatabaseErrorOf([&] { items_->Edit(); }), "Cannot modify a read-only dataset");
  EXPECT_EQ(DatabaseErrorOf([&] { items_->Insert(); }), "Cannot modify a read-only dataset");
  EXPECT_EQ(items_->State(), dsBrowse);
}

}  // namespace
}  // namespace vcl::test
