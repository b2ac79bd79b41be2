#include <gtest/gtest.h>

#include "platform/data/UpdateSQL.h"
#include "tests/data/DataFixture.h"

namespace vcl::test {
namespace {

class CachedUpdates : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    CreateItems();
    update_.ModifySQL().Add("UPDATE ITEM SET ID = :ID, NOME = :NOME, PRECO = :PRECO WHERE ID = :OLD_ID");
    update_.InsertSQL().Add("INSERT INTO ITEM (ID, NOME, PRECO) VALUES (:ID, :NOME, :PRECO)");
    update_.DeleteSQL().Add("DELETE FROM ITEM WHERE ID = :OLD_ID");
    items_ = NewQuery("SELECT ID, NOME, PRECO FROM ITEM ORDER BY ID");
    items_->SetCachedUpdates(true);
    items_->SetUpdateObject(&update_);
    items_->Open();
  }

  // The saving sequence of the detail forms: transaction, post, apply, commit, clear the cache.
  void Save() {
    if (!Database().InTransaction()) Database().StartTransaction();
    try {
      if (items_->State() == dsEdit || items_->State() == dsInsert) items_->Post();
      items_->ApplyUpdates();
      Database().Commit();
    } catch (...) {
      if (Database().InTransaction()) Database().Rollback();
      throw;
    }
    items_->CommitUpdates();
  }

  std::string Names() {
    auto query = NewQuery("SELECT NOME FROM ITEM ORDER BY ID");
    query->Open();
    std::string names;
    for (; !query->Eof(); query->Next()) names += query->Fields(0).AsString() + ";";
    return names;
  }

  void Append(double id, const std::string& nome) {
    items_->Append();
    items_->FieldByName("ID").SetAsFloat(id);
    items_->FieldByName("NOME").SetAsString(nome);
    items_->Post();
  }

  TUpdateSQL update_;
  std::unique_ptr<TQuery> items_;
};

TEST_F(CachedUpdates, ChangesReachTheDatabaseOnlyWhenApplied) {
  items_->Edit();
  items_->FieldByName("NOME").SetAsString("Alfa 2");
  items_->Post();
  items_->Next();
  items_->Delete();
  Append(4, "Delta");
  EXPECT_TRUE(items_->UpdatesPending());
  EXPECT_EQ(Names(), "Alfa;beta;Gama;");
  Save();
  EXPECT_FALSE(items_->UpdatesPending());
  EXPECT_EQ(Names(), "Alfa 2;Gama;Delta;");
  EXPECT_EQ(items_->RecordCount(), 3);
  EXPECT_EQ(items_->UpdateStatus(), usUnmodified);
}

TEST_F(CachedUpdates, StatementsRunInTheOrderTheChangesWereMade) {
  // Key 1 moves to 10 first, then a new row takes key 1 before it in dataset order.
  items_->Edit();
  items_->FieldByName("ID").SetAsFloat(10);
  items_->Post();
  items_->First();
  items_->Insert();
  items_->FieldByName("ID").SetAsFloat(1);
  items_->FieldByName("NOME").SetAsString("Novo");
  items_->Post();
  Save();
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEM WHERE ID IN (1, 10)"), 2.0);
  EXPECT_EQ(Names(), "Novo;beta;Gama;Alfa;");
}

TEST_F(CachedUpdates, AStatementThatChangesNoRowFailsAndTheCacheStaysForAnotherTry) {
  Append(4, "Delta");
  items_->First();
  items_->Next();
  items_->Edit();
  items_->FieldByName("NOME").SetAsString("Beta 2");
  items_->Post();
  Exec("DELETE FROM ITEM WHERE ID = 2");  // another user removed the row meanwhile

  const std::string error = DatabaseErrorOf([&] { Save(); });
  EXPECT_NE(error.find("exactly one"), std::string::npos) << error;
  EXPECT_FALSE(Database().InTransaction());
  EXPECT_EQ(Names(), "Alfa;Gama;");  // the insert that ran first was rolled back
  EXPECT_TRUE(items_->UpdatesPending());
  EXPECT_EQ(items_->FieldByName("NOME").AsString(), "Beta 2");
  EXPECT_EQ(items_->RecordCount(), 4);

  items_->RevertRecord();
  EXPECT_EQ(items_->FieldByName("NOME").AsString(), "beta");
  Save();
  EXPECT_EQ(Names(), "Alfa;Gama;Delta;");
}

TEST_F(CachedUpdates, WithoutATransactionOfTheCallersAFailedApplyLeavesNothingBehind) {
  Append(4, "Delta");
  Append(1, "Repetido");  // the key exists: the second insert fails
  EXPECT_THROW(items_->ApplyUpdates(), EDatabaseError);
  EXPECT_FALSE(Database().InTransaction());
  EXPECT_EQ(Names(), "Alfa;beta;Gama;");
  EXPECT_TRUE(items_->UpdatesPending());
}

TEST_F(CachedUpdates, AFailedSaveCanBeCorrectedAndSavedAgain) {
  Append(1, "Repetido");
  EXPECT_THROW(Save(), EDatabaseError);
  // As the detail forms do: back into edit on the same row, correct it, save again.
  items_->Edit();
  items_->FieldByName("ID").SetAsFloat(5);
  Save();
  EXPECT_EQ(Names(), "Alfa;beta;Gama;Repetido;");
  EXPECT_EQ(Scalar("SELECT ID FROM ITEM WHERE NOME = 'Repetido'"), 5.0);
}

TEST_F(CachedUpdates, CancelUpdatesBringsBackDeletedRowsAndDropsInsertedOnes) {
  items_->Edit();
  items_->FieldByName("NOME").SetAsString("Mudou");
  items_->Post();
  items_->Next();
  items_->Delete();
  Append(4, "Delta");
  items_->Edit();
  items_->FieldByName("NOME").SetAsString("Delta 2");
  EXPECT_EQ(items_->RecordCount(), 3);

  items_->CancelUpdates();
  EXPECT_EQ(items_->State(), dsBrowse);
  EXPECT_FALSE(items_->UpdatesPending());
  EXPECT_EQ(items_->RecordCount(), 3);
  std::string names;
  for (items_->First(); !items_->Eof(); items_->Next()) names += items_->FieldByName("NOME").AsString() + ";";
  EXPECT_EQ(names, "Alfa;beta;Gama;");
  EXPECT_NO_THROW(items_->ApplyUpdates());
  EXPECT_EQ(Names(), "Alfa;beta;Gama;");
}

TEST_F(CachedUpdates, ARowInsertedAndDeletedBeforeApplyWritesNothing) {
  Append(4, "Delta");
  items_->Delete();
  EXPECT_FALSE(items_->UpdatesPending());
  update_.InsertSQL().Clear();  // would fail if it were used
  EXPECT_NO_THROW(Save());
}

TEST_F(CachedUpdates, OldValuesLocateTheRowWhoseKeyChanged) {
  items_->Edit();
  items_->FieldByName("ID").SetAsFloat(100);
  items_->Post();
  EXPECT_EQ(items_->FieldByName("ID").OldValue(), Variant(1.0));
  Save();
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEM WHERE ID = 100"), 1.0);
  EXPECT_EQ(items_->FieldByName("ID").OldValue(), Variant(100.0));
}

TEST_F(CachedUpdates, AnUpdateStatementThatChangesNothingRefreshesTheRow) {
  // The list forms reload one row this way: copy the fresh values in and apply a statement that
  // touches DUAL only, so that the row shows them without a pending change.
  update_.ModifySQL().Clear();
  update_.ModifySQL().Add("UPDATE DUAL SET DUMMY = DUMMY");
  items_->Edit();
  items_->FieldByName("NOME").SetAsString("Lido de novo");
  items_->ApplyUpdates();
  items_->CommitUpdates();
  EXPECT_FALSE(items_->UpdatesPending());
  EXPECT_EQ(items_->State(), dsBrowse);
  EXPECT_EQ(items_->FieldByName("NOME").AsString(), "Lido de novo");
  EXPECT_EQ(Names(), "Alfa;beta;Gama;");
}

TEST_F(CachedUpdates, TheRefreshQueryReadsTheAppliedRowBack) {
  items_->SQL().Clear();
  items_->SQL().Add("SELECT ID, NOME, PRECO, UPPER(NOME) GRANDE FROM ITEM ORDER BY ID");
  items_->Open();
  update_.RefreshSQL().Add("SELECT UPPER(NOME) GRANDE FROM ITEM WHERE ID = :ID");
  Append(4, "delta");
  EXPECT_TRUE(items_->FieldByName("GRANDE").IsNull());
  items_->First();
  items_->Edit();
  items_->FieldByName("NOME").SetAsString("alfa");
  Save();
  EXPECT_EQ(items_->FieldByName("GRANDE").AsString(), "ALFA");
  items_->Last();
  EXPECT_EQ(items_->FieldByName("GRANDE").AsString(), "DELTA");
}

TEST_F(CachedUpdates, MissingStatementsAndUnknownParametersFailClearly) {
  update_.DeleteSQL().Clear();
  items_->Delete();
  EXPECT_EQ(DatabaseErrorOf([&] { items_->ApplyUpdates(); }), "The update object has no delete statement");
  items_->CancelUpdates();

  update_.ModifySQL().Clear();
  update_.ModifySQL().Add("UPDATE ITEM SET NOME = :NOME WHERE ID = :OLD_CODIGO");
  items_->Edit();
  items_->FieldByName("NOME").SetAsString("x");
  items_->Post();
  EXPECT_EQ(DatabaseErrorOf([&] { items_->ApplyUpdates(); }),
            "Parameter 'OLD_CODIGO' of an update statement names no field of the dataset");
  items_->SetUpdateObject(nullptr);
  EXPECT_EQ(DatabaseErrorOf([&] { items_->ApplyUpdates(); }), "No update object to apply the cached updates with");
  EXPECT_TRUE(items_->UpdatesPending());
}

}  // namespace
}  // namespace vcl::test
