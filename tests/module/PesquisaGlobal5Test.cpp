/*
 * Drives the search dialog through a scripted user. Each test queues the forms it expects with
 * ExpectForm, then calls Open, which runs those scripts while the dialog is showing, and then
 * checks the returned value. VerifyDone confirms that every queued step was reached. The dialog
 * wraps the caller's statement in SELECT * FROM ( … ) with marker comment lines, and filters by
 * writing a line under the WHERE marker. It returns the result column of the row taken, or a null
 * Variant when the user cancels or escapes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/C_PesquisaGlobal5.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScriptedWindowSystem.h"
#include "tests/module/PesquisaFixture.h"

// The search dialog of the commission forms over a list of price tables, with a scripted user.
namespace kovra::test {
namespace {

// The caller's statement; its aliases are the names the dialog shows as grid titles and offers in
// the column combo.
constexpr const char* kSql = "SELECT NUMERO_TABELA \"Número\", DESCRICAO \"Descrição\" FROM KOVRA_VEN.TABELA_PRECO";
// The same list with ROWID as the first column and an ORDER BY of its own, so column numbers past
// ROWID shift by one.
constexpr const char* kSqlRowid =
    "SELECT ROWID, NUMERO_TABELA \"Número\", DESCRICAO \"Descrição\" FROM KOVRA_VEN.TABELA_PRECO"
    " ORDER BY NUMERO_TABELA";

class PesquisaGlobal5Test : public PesquisaFixture<TF_PesquisaGlobal5> {
 protected:
  // As the commission forms call it: the first column, searched from its start, the statement's own order.
  vcl::Variant Open(const std::string& orderField = "") {
    // Result field 1 makes the value returned the Número of the row taken; a cancel or Escape
    // gives a null Variant instead.
    return dialog_->Open(kSql, 1, 2, 1, pgStyle::pgWordSearch, orderField);
  }

  // Copies the dialog's current SQL lines, so a test can compare the whole rewritten statement or
  // pick one line by index.
  std::vector<std::string> Statement() const {
    const vcl::TStringList& sql = dialog_->Query->SQL();
    return {sql.begin(), sql.end()};
  }
};

// Text set in the box before Open stays there and is selected on opening. The order field "
// Descrição " is trimmed and quoted, so the list comes sorted by description as 3, 2, 1, 4.
TEST_F(PesquisaGlobal5Test, OpensOrderedByTheOrderFieldWithTheFocusInTheSearchText) {
  dialog_->Word_Search->SetText("velho");
  script_->ExpectForm("F_PesquisaGlobal5", [this](vcl::TScriptedUser& user) {
    EXPECT_EQ(user.Form().Caption(), "Pesquisa ");
    // Before any search the line under the WHERE marker is empty, and the ORDER BY line follows
    // its own marker.
    EXPECT_EQ(Statement(), (std::vector<std::string>{"SELECT * FROM (", kSql, ")", "/* Clausula WHERE */",
                                                     "/* Clausula ORDER BY */", "ORDER BY \"Descrição\""}));
    EXPECT_EQ(Listed(), (std::vector<int>{3, 2, 1, 4}));
    EXPECT_EQ(dialog_->ComboBox2->Items().Strings(),
              (std::vector<std::string>{"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"}));
    EXPECT_EQ(dialog_->ComboBox1->Text(), "Descrição");
    EXPECT_EQ(dialog_->ComboBox2->Text(), "Iniciado");
    EXPECT_EQ(dialog_->B_Localiza->Caption(), "&Localizar");
    EXPECT_EQ(dialog_->B_Localiza->Hint(), "Localiza um registro");
    EXPECT_EQ(user.Form().Tag(), 1);
    EXPECT_EQ(user.Form().ActiveControl(), dialog_->Word_Search);
    EXPECT_EQ(dialog_->Word_Search->SelText(), "velho");
    user.Click("B_Cancela");
  });
  // Cancelling returns a null Variant, not a row value.
  EXPECT_TRUE(Open(" Descrição ").IsNull());
  script_->VerifyDone();
}

// The button follows the text on every change: one typed character enables it, and Backspace down
// to empty disables it again.
TEST_F(PesquisaGlobal5Test, TheSearchButtonIsEnabledExactlyWhenThereIsText) {
  EXPECT_FALSE(dialog_->B_Localiza->Enabled());
  script_->ExpectForm("F_PesquisaGlobal5", [this](vcl::TScriptedUser& user) {
    user.Type("Word_Search", "t");
    EXPECT_TRUE(dialog_->B_Localiza->Enabled());
    user.Press(vcl::VK_BACK);
    EXPECT_FALSE(dialog_->B_Localiza->Enabled());
    user.TypeText("tab");
    user.Click("B_Cancela");
  });
  // Open returns only after the queued script has cancelled, so the second script sees the text
  // and button state the first one left.
  Open();
  script_->ExpectForm("F_PesquisaGlobal5", [this](vcl::TScriptedUser& user) {
    EXPECT_TRUE(dialog_->B_Localiza->Enabled()) << "the text and the button's state carry over";
    EXPECT_EQ(dialog_->Word_Search->Text(), "tab");
    EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 3, 4})) << "the list opens unfiltered";
    user.Click("B_Cancela");
  });
  Open();
  script_->VerifyDone();
}

// "var" matches one row, so Localizar closes the dialog by itself and Open returns that row's
// Número, 1. The wait cursor is shown during the search, and the query is closed once the dialog
// returns.
TEST_F(PesquisaGlobal5Test, ASingleMatchIsTakenAtOnce) {
  script_->ExpectForm("F_PesquisaGlobal5", [](vcl::TScriptedUser& user) {
    user.Type("Word_Search", "var");
    user.Click("B_Localiza");
    EXPECT_TRUE(user.Closed());
  });
  EXPECT_EQ(Open().AsInteger(), 1);
  script_->VerifyDone();
  EXPECT_EQ(script_->CursorHistory(), (std::vector<vcl::TCursor>{vcl::crSQLWait, vcl::crDefault}));
  EXPECT_FALSE(dialog_->Query->Active());
}

// Enter in the search box runs the search, and three matches keep the dialog open with the grid
// focused on its first row. Picking row 2 of the filtered list 2, 3, 4 and pressing Enter returns
// 3.
TEST_F(PesquisaGlobal5Test, SeveralMatchesKeepTheDialogOpenOnTheFirstRow) {
  script_->ExpectForm("F_PesquisaGlobal5", [this](vcl::TScriptedUser& user) {
    user.Type("Word_Search", "tabela");
    user.Press(vcl::VK_RETURN);
    EXPECT_FALSE(user.Closed());
    EXPECT_EQ(Listed(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(dialog_->Query->RecNo(), 1);
    EXPECT_EQ(user.Form().ActiveControl(), dialog_->DBGrid1);
    user.PickRow("DBGrid1", 2);
    user.Press(vcl::VK_RETURN);
  });
  EXPECT_EQ(Open().AsInteger(), 3);
  script_->VerifyDone();
  EXPECT_EQ(script_->CursorHistory(), (std::vector<vcl::TCursor>{vcl::crSQLWait, vcl::crDefault}))
      << "the cursor is set back when the search stops silently";
}

// With "=" the whole description must equal the text and none does, so the grid is left empty and
// the dialog stays open; Escape then returns null.
TEST_F(PesquisaGlobal5Test, NoMatchLeavesAnEmptyList) {
  script_->ExpectForm("F_PesquisaGlobal5", [this](vcl::TScriptedUser& user) {
    user.Choose("ComboBox2", "=");
    user.Type("Word_Search", "tabela");
    user.Click("B_Localiza");
    EXPECT_FALSE(user.Closed());
    EXPECT_TRUE(Listed().empty());
    user.Press(vcl::VK_ESCAPE);
  });
  EXPECT_TRUE(Open().IsNull());
  script_->VerifyDone();
}

// The quote is doubled inside the LIKE literal, and index 4 is the line right after the WHERE
// marker. Only row 2 holds a quote, so it is taken at once.
TEST_F(PesquisaGlobal5Test, AQuoteInTheSearchTextFindsTheRowsThatHoldIt) {
  script_->ExpectForm("F_PesquisaGlobal5", [this](vcl::TScriptedUser& user) {
    user.Choose("ComboBox2", "Contendo");
    user.Type("Word_Search", "'");
    user.Click("B_Localiza");
    EXPECT_EQ(Statement().at(4), "WHERE Upper(\"Descrição\") LIKE '%''%' ");
  });
  EXPECT_EQ(Open().AsInteger(), 2);
  script_->VerifyDone();
}

// With ROWID first, search column 3 maps to Descrição because ROWID leaves the combo's list. The
// ROWID grid column is hidden again after each requery, and result field 1 returns the ROWID
// itself.
TEST_F(PesquisaGlobal5Test, TheRowidColumnIsNeitherShownNorOffered) {
  script_->ExpectForm("F_PesquisaGlobal5", [this](vcl::TScriptedUser& user) {
    const vcl::TDBGrid& grid = *dialog_->DBGrid1;
    EXPECT_EQ(dialog_->ComboBox1->Items().Strings(), (std::vector<std::string>{"Número", "Descrição"}));
    EXPECT_EQ(dialog_->ComboBox1->Text(), "Descrição") << "the third column stays chosen once ROWID is gone";
    EXPECT_FALSE(grid.Columns(0).Visible());
    EXPECT_TRUE(grid.Columns(1).Visible());
    user.Type("Word_Search", "tabela");
    user.Click("B_Localiza");
    EXPECT_FALSE(grid.Columns(0).Visible()) << "hidden again after the search";
    // Sorting by the second grid column lists the filtered rows as 3, 2, 4; the third of these is
    // table 4, whose ROWID the probe reads back.
    user.ClickTitle("DBGrid1", 2);
    EXPECT_EQ(Listed(1), (std::vector<int>{3, 2, 4}));
    EXPECT_FALSE(grid.Columns(0).Visible()) << "hidden again after the re-sort";
    user.PickRow("DBGrid1", 3);
    user.DblClick("DBGrid1");
  });
  const vcl::Variant rowid = dialog_->Open(kSqlRowid, 1, 3, 1, pgStyle::pgWordSearch, "");
  script_->VerifyDone();

  // A separate query fetches the ROWID of table 4 straight from the database, to compare with what
  // the dialog returned.
  vcl::TQuery probe;
  probe.SetDatabaseName("Data_Base");
  probe.SQL().SetText("SELECT ROWID FROM KOVRA_VEN.TABELA_PRECO WHERE NUMERO_TABELA = 4");
  probe.Open();
  EXPECT_EQ(rowid.AsString(), probe.Fields(0).AsString());

  script_->ExpectForm("F_PesquisaGlobal5", [this](vcl::TScriptedUser& user) {
    EXPECT_EQ(dialog_->ComboBox1->Text(), "Número") << "a choice of ROWID passes to the column after it";
    user.Click("B_Cancela");
  });
  // Search column 1 names ROWID, so the combo falls on the column after it.
  dialog_->Open(kSqlRowid, 1, 1, 1, pgStyle::pgWordSearch, "");
  script_->VerifyDone();
}

// With pgSingle the search panel, Localizar and its menu item are out of use and the grid takes
// the focus. Result field 2 returns the description of grid row 4.
TEST_F(PesquisaGlobal5Test, TheSingleStyleShowsOnlyTheGridAndFocusesIt) {
  script_->ExpectForm("F_PesquisaGlobal5", [this](vcl::TScriptedUser& user) {
    EXPECT_EQ(user.Form().Tag(), 0);
    EXPECT_FALSE(dialog_->Panel1->Visible());
    EXPECT_FALSE(dialog_->B_Localiza->Visible());
    EXPECT_FALSE(user.Get<vcl::TMenuItem>("Localizar1").Enabled());
    EXPECT_EQ(user.Form().ActiveControl(), dialog_->DBGrid1);
    user.PickRow("DBGrid1", 4);
    user.Press(vcl::VK_RETURN);
  });
  EXPECT_EQ(dialog_->Open(kSql, 2, 1, 1, pgStyle::pgSingle, "").AsString(), "tabela ação");
  script_->VerifyDone();
}

}  // namespace
}  // namespace kovra::test
