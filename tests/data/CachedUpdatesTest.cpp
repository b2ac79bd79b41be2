/*
 * Checks cached updates on a query of the ITEM table: edits, inserts and deletes stay in the
 * dataset until ApplyUpdates runs the TUpdateSQL statements, and CommitUpdates then clears the
 * cache. Save() follows the forms' order of transaction, post, apply, commit and clear. On failure
 * it rolls back and rethrows, so the cache survives for another attempt. Names() reads the table
 * through a separate query, so it shows what the database holds rather than the dataset's cache.
 */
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
    // A parameter named OLD_ plus a field name takes that field's value as read, so the WHERE
    // clause finds the row even after its key changed; the other parameters take the current
    // values.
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
    // A transaction the caller already opened is reused instead of a new one being started.
    if (!Database().InTransaction()) Database().StartTransaction();
    try {
      if (items_->State() == dsEdit || items_->State() == dsInsert) items_->Post();
      items_->ApplyUpdates();
      Database().Commit();
    } catch (...) {
      if (Database().InTransaction()) Database().Rollback();
      throw;
    }
    // The cache is cleared only after the commit succeeded; clearing it earlier would lose the
    // changes if the commit failed.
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
  // Until Save the table still holds the original rows. Afterwards the edit, the delete and the
  // insert all appear, and the current record is unmodified.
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
  // The update of key 1 to 10 has to run before the insert of the new key 1, or the insert would
  // collide on the primary key. The statements follow the order of the changes, not the order of
  // the rows.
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

  // The Delta insert runs first and succeeds, then the update of row 2 changes no row and fails.
  // Save rolls back both and leaves the cached changes and the typed value in place.
  const std::string error = DatabaseErrorOf([&] { Save(); });
  EXPECT_NE(error.find("exactly one"), std::string::npos) << error;
  EXPECT_FALSE(Database().InTransaction());
  EXPECT_EQ(Names(), "Alfa;Gama;");  // the insert that ran first was rolled back
  EXPECT_TRUE(items_->UpdatesPending());
  EXPECT_EQ(items_->FieldByName("NOME").AsString(), "Beta 2");
  EXPECT_EQ(items_->RecordCount(), 4);

  // RevertRecord drops the pending edit of this row only, bringing back "beta", so the second Save
  // writes just the Delta insert.
  items_->RevertRecord();
  EXPECT_EQ(items_->FieldByName("NOME").AsString(), "beta");
  Save();
  EXPECT_EQ(Names(), "Alfa;Gama;Delta;");
}

TEST_F(CachedUpdates, WithoutATransactionOfTheCallersAFailedApplyLeavesNothingBehind) {
  Append(4, "Delta");
  Append(1, "Repetido");  // the key exists: the second insert fails
  // Even without a caller's transaction, the failure of the second insert also undoes the first.
  EXPECT_THROW(items_->ApplyUpdates(), EDatabaseError);
  EXPECT_FALSE(Database().InTransaction());
  EXPECT_EQ(Names(), "Alfa;beta;Gama;");
  EXPECT_TRUE(items_->UpdatesPending());
}

TEST_F(CachedUpdates, AFailedSaveCanBeCorrectedAndSavedAgain) {
  Append(1, "Repetido");
  // The failed insert stays cached, and editing the same row changes what that pending insert
  // writes, so the retry inserts key 5.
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

  // CancelUpdates also ends the open edit, restores the deleted row and drops the appended one.
  // With nothing left pending, ApplyUpdates writes nothing.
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
  // Deleting an appended row before applying cancels both changes out, so the cleared insert
  // statement is never needed.
  items_->Delete();
  EXPECT_FALSE(items_->UpdatesPending());
  update_.InsertSQL().Clear();  // would fail if it were used
  EXPECT_NO_THROW(Save());
}

TEST_F(CachedUpdates, OldValuesLocateTheRowWhoseKeyChanged) {
  items_->Edit();
  items_->FieldByName("ID").SetAsFloat(100);
  items_->Post();
  // After Post, OldValue still gives the key as read; after Save the saved value becomes the old
  // one.
  EXPECT_EQ(items_->FieldByName("ID").OldValue(), Variant(1.0));
  Save();
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEM WHERE ID = 100"), 1.0);
  EXPECT_EQ(items_->FieldByName("ID").OldValue(), Variant(100.0));
}

TEST_F(CachedUpdates, ARecordEditedTwiceKeepsItsValuesAsReadForTheStatementAndForARevert) {
  for (const double id : {100.0, 200.0}) {
    items_->Edit();
    items_->FieldByName("ID").SetAsFloat(id);
    items_->FieldByName("NOME").SetAsString("Alfa " + std::to_string(static_cast<int>(id)));
    items_->Post();
  }
  // Two posts on the same row keep the first values as read, so OldValue is 1 and RevertRecord
  // restores key 1 and "Alfa" with nothing pending.
  EXPECT_EQ(items_->FieldByName("ID").OldValue(), Variant(1.0));
  items_->RevertRecord();
  EXPECT_EQ(items_->FieldByName("ID").AsFloat(), 1.0);
  EXPECT_EQ(items_->FieldByName("NOME").AsString(), "Alfa");
  EXPECT_FALSE(items_->UpdatesPending());

  items_->Edit();
  items_->FieldByName("ID").SetAsFloat(100);
  items_->Post();
  Save();
  items_->Edit();  // the values as read are now those just saved
  items_->FieldByName("ID").SetAsFloat(200);
  // Clear makes NOME null and the update must write that null. The row, now key 200, sorts last
  // and adds an empty name to Names.
  items_->FieldByName("NOME").Clear();
  items_->Post();
  Save();
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEM WHERE ID = 200 AND NOME IS NULL"), 1.0);
  EXPECT_EQ(Names(), "beta;Gama;;");
}

// Values reach the table as Oracle stores them (PRECO rounded to its two decimals).
TEST_F(CachedUpdates, InsertedValuesReachTheTableExactly) {
  update_.InsertSQL().Clear();
  update_.InsertSQL().Add("INSERT INTO ITEM (ID, NOME, PRECO, CRIADO, FOTO) VALUES (:ID, :NOME, :PRECO, :CRIADO, :FOTO)");
  items_->SQL().Clear();
  items_->SQL().Add("SELECT ID, NOME, PRECO, CRIADO, FOTO FROM ITEM ORDER BY ID");
  items_->Open();
  struct Case {
    double id;
    std::string nome;
    Variant preco;
    Variant criado;
    Variant foto;
  };
  // The rows cover nulls, an empty name, a negative date, a blob holding a zero byte, the largest
  // price NUMBER(12,2) holds, a sum with float noise, a time one second before midnight and -0.0.
  // The expected rows are in key order, so -8 comes first, and the empty name comes back null.
  const Case cases[] = {
      {4, "", Variant::Null(), Variant::Null(), Variant::Null()},
      {5, "Cinco", Variant(-12.5), Variant(TDateTime{-3650.25}), Variant(TBlob{std::string("\0\xff", 2)})},
      {6, "Seis", Variant(9999999999.99), Variant(TDateTime{25568.0}), Variant()},
      {7, "Sete", Variant(0.1 + 0.2), Variant(TDateTime{45321.999988426}), Variant()},
      {-8, std::string(40, 'z'), Variant(-0.0), Variant(), Variant()},
  };
  for (const Case& c : cases) {
    items_->Append();
    items_->FieldByName("ID").SetAsFloat(c.id);
    items_->FieldByName("NOME").SetAsString(c.nome);
    items_->FieldByName("PRECO").SetValue(c.preco);
    items_->FieldByName("CRIADO").SetValue(c.criado);
    items_->FieldByName("FOTO").SetValue(c.foto);
    items_->Post();
  }
  Save();
  auto check = NewQuery(
      "SELECT ID, NOME, PRECO, TO_CHAR(CRIADO, 'YYYY-MM-DD HH24:MI:SS') CRIADO, FOTO FROM ITEM WHERE ID NOT IN (1, 2, 3) "
      "ORDER BY ID");
  check->Open();
  const std::vector<std::vector<Variant>> expected = {
      {Variant(-8.0), Variant(std::string(40, 'z')), Variant(0.0), Variant::Null(), Variant::Null()},
      {Variant(4.0), Variant::Null(), Variant::Null(), Variant::Null(), Variant::Null()},
      {Variant(5.0), Variant("Cinco"), Variant(-12.5), Variant("1890-01-01 06:00:00"), Variant(TBlob{std::string("\0\xff", 2)})},
      {Variant(6.0), Variant("Seis"), Variant(9999999999.99), Variant("1969-12-31 00:00:00"), Variant::Null()},
      {Variant(7.0), Variant("Sete"), Variant(0.3), Variant("2024-01-30 23:59:59"), Variant::Null()},
  };
  for (const auto& row : expected) {
    ASSERT_FALSE(check->Eof());
    // Columns are compared as Variants, so a difference in type fails as well as a difference in
    // value.
    for (int i = 0; i < check->FieldCount(); ++i)
      EXPECT_EQ(check->Fields(i).Value(), row[static_cast<std::size_t>(i)]) << "ID " << row[0].AsString() << ", column " << i;
    check->Next();
  }
  EXPECT_TRUE(check->Eof());
}

TEST_F(CachedUpdates, AnUpdateStatementThatChangesNothingRefreshesTheRow) {
  // The list forms reload one row this way: copy the fresh values in and apply a statement that
  // touches DUAL only, so that the row shows them without a pending change.
  update_.ModifySQL().Clear();
  // ApplyUpdates is called while the row is still in edit, with no Post before it. The dataset
  // ends in browse showing the new name, while the table keeps the old one.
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
  // After a row is applied, the refresh query fills GRANDE by name; on the appended row it stays
  // null until then.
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
  // Each failure leaves the cached changes pending, so the next check still has something to
  // apply.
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
