/*
 * Drives the TF_PesquisaGlobal dialog through the scripted window system. Each test first
 * registers what the user does with ExpectForm, then calls Open, which runs that script while the
 * form is shown and returns the result column of the confirmed row, or null on cancel. VerifyDone
 * then checks that every expected form and message was used. The caller's statement lives in
 * Query's SQL, and the dialog rewrites it while sorting, so several tests compare that text after
 * title clicks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/C_PesquisaGlobal.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedWindowSystem.h"
#include "tests/module/PesquisaFixture.h"

// The search dialog whose caller writes the statement, over a list of price tables, with a scripted user.
namespace kovra::test {
namespace {

// The dialog binds :wordsearch from the typed text and the chosen match mode, so the statement
// must contain that parameter whenever WordSearch is on.
constexpr const char* kSql =
    "SELECT /*PRG#4746*/ NUMERO_TABELA \"Número\", DESCRICAO \"Descrição\" FROM KOVRA_VEN.TABELA_PRECO"
    " WHERE UPPER(DESCRICAO) LIKE :wordsearch";
// Has no parameter, for callers that open the dialog with WordSearch off.
constexpr const char* kSqlSemPalavra =
    "SELECT NUMERO_TABELA \"Número\", DESCRICAO \"Descrição\" FROM KOVRA_VEN.TABELA_PRECO ORDER BY NUMERO_TABELA";

class PesquisaGlobal1Test : public PesquisaFixture<TF_PesquisaGlobal> {
 protected:
  // As the commission forms call it.
  vcl::Variant Open(const std::string& sql = kSql, int resultField = 1, bool wordSearch = true) {
    // Clearing before Add makes each Open replace the earlier statement, and Text() then returns
    // it followed by "\r\n".
    dialog_->Query->SQL().Clear();
    dialog_->Query->SQL().Add(sql);
    dialog_->ResultField = resultField;
    dialog_->WordSearch = wordSearch;
    return dialog_->Open();
  }

  std::string Statement() const { return dialog_->Query->SQL().Text(); }

  // The statement with each run of blanks as one: a re-sort keeps the blank before its "where".
  std::string CompactStatement() const {
    // Example: "PRECO  where" becomes "PRECO where", so the expectations do not depend on how many
    // blanks a re-sort leaves before its clause.
    std::string compact;
    for (char c : Statement())
      if (c != ' ' || compact.empty() || compact.back() != ' ') compact += c;
    return compact;
  }
};

// With ResultField 1 the result is the first column, so confirming row 3 returns number 3.
// GetResults counts columns from 1, and this statement has two, so 0 and 3 both throw.
TEST_F(PesquisaGlobal1Test, OpensOnEveryRowAndReturnsTheChosenRowWithAllItsColumns) {
  EXPECT_EQ(dialog_->Word_Search->Text(), "%");
  script_->ExpectForm("F_PesquisaGlobal", [this](vcl::TScriptedUser& user) {
    EXPECT_EQ(user.Form().Caption(), "Pesquisa ");
    EXPECT_EQ(dialog_->Word_Search->Text(), "");
    EXPECT_TRUE(dialog_->Panel1->Visible());
    EXPECT_TRUE(user.Get<vcl::TMenuItem>("Pesquisar1").Enabled());
    EXPECT_EQ(user.Form().ActiveControl(), dialog_->Word_Search);
    EXPECT_TRUE(dialog_->RadioButton1->Checked());
    EXPECT_EQ(dialog_->RadioButton2->Hint(), "Considera o início do campo para executar a pesquisa");
    // An empty text under RadioButton1 is wrapped in % on both sides, giving "%%", which matches
    // every row.
    EXPECT_EQ(dialog_->Query->ParamByName("wordsearch").AsString(), "%%");
    EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 3, 4}));
    user.PickRow("DBGrid1", 3);
    user.DblClick("DBGrid1");
  });
  EXPECT_EQ(Open().AsInteger(), 3);
  script_->VerifyDone();
  EXPECT_EQ(dialog_->GetResults(1).AsInteger(), 3);
  EXPECT_EQ(dialog_->GetResults(2).AsString(), "Tabela AB Atacado");
  EXPECT_THROW(dialog_->GetResults(3), vcl::Exception);
  EXPECT_THROW(dialog_->GetResults(0), vcl::Exception);
  EXPECT_FALSE(dialog_->Query->Active());
  EXPECT_EQ(Statement(), std::string(kSql) + "\r\n") << "the caller's statement stays for the next caller";
}

TEST_F(PesquisaGlobal1Test, EachMatchModeFillsTheParameterFromTheUpperCasedText) {
  struct TCase {
    const char* radio;
    const char* text;
    const char* parameter;
    std::vector<int> listed;
  };
  // RadioButton1 wraps the text as %X%, RadioButton2 as X% and RadioButton3 as %X. Example: "o"
  // gives "%O", which matches Varejo, Atacado and AÇÃO (rows 1, 3 and 4) but not D'ÁVILA.
  const TCase cases[] = {
      {"RadioButton1", " atac ", "%ATAC%", {3}},         // trimmed
      {"RadioButton2", "tabela", "TABELA%", {2, 3, 4}},  // raised
      {"RadioButton3", "ação", "%AçãO", {}},             // only a to z are raised; UPPER raises the column's ã
      {"RadioButton3", "AÇÃO", "%AÇÃO", {4}},
      {"RadioButton3", "o", "%O", {1, 3, 4}},
      {"RadioButton1", "d'á", "%D'á%", {}},  // a quote is a value like any other
  };
  // All cases run inside one showing, so each search replaces the parameter left by the previous
  // one.
  script_->ExpectForm("F_PesquisaGlobal", [&](vcl::TScriptedUser& user) {
    for (const TCase& c : cases) {
      user.Click(c.radio);
      user.Type("Word_Search", c.text);
      user.Click("B_Pesquisa");
      EXPECT_EQ(dialog_->Query->ParamByName("WordSearch").AsString(), c.parameter) << c.text;
      EXPECT_EQ(Listed(), c.listed) << c.text;
    }
    user.Click("B_Cancela");
  });
  Open();
  script_->VerifyDone();
}

// Enter in the search panel runs the search and moves focus to the grid, and Enter in the grid
// confirms. With ResultField 2 the returned value is the description of the second listed row,
// number 3.
TEST_F(PesquisaGlobal1Test, EnterInTheSearchPanelSearchesAndMovesToTheGrid) {
  script_->ExpectForm("F_PesquisaGlobal", [this](vcl::TScriptedUser& user) {
    user.Click("RadioButton2");
    user.Type("Word_Search", "tab");
    user.Press(vcl::VK_RETURN);
    EXPECT_EQ(Listed(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(user.Form().ActiveControl(), dialog_->DBGrid1);
    user.PickRow("DBGrid1", 2);
    user.Press(vcl::VK_RETURN);
  });
  EXPECT_EQ(Open(kSql, 2).AsString(), "Tabela AB Atacado");
  script_->VerifyDone();
}

// The second Open is cancelled, yet GetResults still answers from row 1, the last row confirmed.
TEST_F(PesquisaGlobal1Test, CancelGivesNullAndKeepsTheLastConfirmedRow) {
  script_->ExpectForm("F_PesquisaGlobal", [](vcl::TScriptedUser& user) {
    user.PickRow("DBGrid1", 1);
    user.Click("B_OK");
  });
  EXPECT_EQ(Open().AsInteger(), 1);
  script_->ExpectForm("F_PesquisaGlobal", [](vcl::TScriptedUser& user) {
    user.PickRow("DBGrid1", 4);
    user.Press(vcl::VK_ESCAPE);
  });
  EXPECT_TRUE(Open().IsNull());
  script_->VerifyDone();
  EXPECT_EQ(dialog_->GetResults(2).AsString(), "Varejo");
  EXPECT_FALSE(dialog_->Query->Active());
}

TEST_F(PesquisaGlobal1Test, WithoutWordSearchOnlyTheGridIsOffered) {
  // The match mode is set before Open to show that it survives the showing.
  dialog_->RadioButton3->SetChecked(true);
  script_->ExpectForm("F_PesquisaGlobal", [this](vcl::TScriptedUser& user) {
    EXPECT_FALSE(dialog_->Panel1->Visible());
    EXPECT_FALSE(user.Get<vcl::TMenuItem>("Pesquisar1").Enabled());
    EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 3, 4}));
    user.Click("B_Pesquisa");
    EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 3, 4})) << "the statement is read again as it is";
    user.PickRow("DBGrid1", 2);
    user.Click("B_OK");
  });
  // With wordSearch false the search panel is hidden and B_Pesquisa simply reopens the statement.
  EXPECT_EQ(Open(kSqlSemPalavra, 1, false).AsInteger(), 2);
  script_->VerifyDone();
  EXPECT_TRUE(dialog_->RadioButton3->Checked()) << "the match mode carries over";
}

TEST_F(PesquisaGlobal1Test, TitleClicksAlternateTheDirectionAndKeepTheSearch) {
  // The statement up to and including the blank before its WHERE, so the expectations below show
  // what a re-sort inserts: a lowercase where, the order by clause and a marker comment.
  const std::string head =
      "SELECT /*PRG#4746*/ NUMERO_TABELA \"Número\", DESCRICAO \"Descrição\" FROM KOVRA_VEN.TABELA_PRECO ";
  script_->ExpectForm("F_PesquisaGlobal", [&](vcl::TScriptedUser& user) {
    user.Click("RadioButton2");
    user.Type("Word_Search", "tab");
    user.Click("B_Pesquisa");
    // The first click on a column sorts ascending, and each later click on the same column
    // reverses the direction.
    user.ClickTitle("DBGrid1", 1);
    EXPECT_EQ(CompactStatement(),
              head + "where UPPER(DESCRICAO) LIKE :wordsearch order by \"Descrição\" ASC /* ORDER ASC */\r\n");
    EXPECT_EQ(Listed(), (std::vector<int>{3, 2, 4}));
    user.ClickTitle("DBGrid1", 1);
    EXPECT_EQ(CompactStatement(),
              head + "where UPPER(DESCRICAO) LIKE :wordsearch order by \"Descrição\" DESC /* ORDER DESC */\r\n");
    EXPECT_EQ(Listed(), (std::vector<int>{4, 2, 3}));
    user.ClickTitle("DBGrid1", 1);
    // A third click on the same column returns to ascending order.
    EXPECT_EQ(Listed(), (std::vector<int>{3, 2, 4}));
    user.ClickTitle("DBGrid1", 0);
    EXPECT_EQ(CompactStatement(),
              head + "where UPPER(DESCRICAO) LIKE :wordsearch order by \"Número\" ASC /* ORDER ASC */\r\n");
    EXPECT_EQ(Listed(), (std::vector<int>{2, 3, 4}));
    // The re-sorted statement still carries the condition, and its parameter keeps the value from
    // the last search.
    EXPECT_EQ(dialog_->Query->ParamByName("wordsearch").AsString(), "TAB%");
    user.Click("B_Cancela");
  });
  Open();
  script_->VerifyDone();
  // After each re-sort the cursor goes back to the default one.
  EXPECT_EQ(script_->CursorHistory().back(), vcl::crDefault);
}

// When the statement ends in ORDER BY the clicked column's alias, a click removes that clause
// instead of adding a new one, leaving the trailing blank.
TEST_F(PesquisaGlobal1Test, AStatementOrderedByExactlyTheClickedColumnLosesItsOrdering) {
  script_->ExpectForm("F_PesquisaGlobal", [this](vcl::TScriptedUser& user) {
    user.ClickTitle("DBGrid1", 0);
    EXPECT_EQ(Statement(), "SELECT NUMERO_TABELA \"Número\", DESCRICAO \"Descrição\" FROM KOVRA_VEN.TABELA_PRECO \r\n");
    EXPECT_EQ(Listed().size(), 4u);
    user.Click("B_Cancela");
  });
  Open("SELECT NUMERO_TABELA \"Número\", DESCRICAO \"Descrição\" FROM KOVRA_VEN.TABELA_PRECO ORDER BY \"Número\"", 1,
       false);
  script_->VerifyDone();
}

TEST_F(PesquisaGlobal1Test, AReSortThatBreaksTheStatementPutsItBack) {
  // "where" inside a column's alias cuts the statement in the wrong place.
  const std::string sql = "SELECT NUMERO_TABELA \"Número\", DESCRICAO \"Somewhere\" FROM KOVRA_VEN.TABELA_PRECO";
  script_->ExpectForm("F_PesquisaGlobal", [&](vcl::TScriptedUser& user) {
    // Registered before the click because the error message appears during it. The scripted answer
    // IDOK dismisses it.
    script_->ExpectMessageWithFlags("Erro no filtro!", vcl::MessageDlgFlags(vcl::TMsgDlgType::mtError, vcl::mbOK),
                                    vcl::IDOK);
    user.ClickTitle("DBGrid1", 0);
    // The statement that existed before the click is restored and reopened, so the list still
    // shows all four rows.
    EXPECT_EQ(Statement(), sql + "\r\n");
    EXPECT_TRUE(dialog_->Query->Active());
    EXPECT_EQ(Listed().size(), 4u);
    user.Click("B_Cancela");
  });
  Open(sql, 1, false);
  script_->VerifyDone();
  EXPECT_EQ(script_->CursorHistory().back(), vcl::crDefault);
}

// The free function returns without doing anything when the grid has no open query and also when
// the column is null.
TEST(OrdenaGridPelaColuna, DoesNothingWithoutAnOpenQuery) {
  vcl::TForm form(nullptr);
  auto* grid = new vcl::TDBGrid(&form);
  vcl::TColumn& column = grid->AddColumn();
  EXPECT_NO_THROW(OrdenaGridPelaColuna(grid, &column));
  EXPECT_NO_THROW(OrdenaGridPelaColuna(grid, nullptr));
}

}  // namespace
}  // namespace kovra::test
