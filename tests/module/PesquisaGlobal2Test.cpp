/*
 * Drives the TF_PesquisaGlobal2 dialog, which receives the caller's statement, result column,
 * default search column, default operator and style through Open. It wraps the statement as
 * "SELECT * FROM (", statement, ")" followed by a WHERE marker line and an ORDER BY marker line. A
 * search puts its condition right after the first marker, at index 4, and a title click puts its
 * ordering after the second. The typed text goes into the condition as a quoted literal, compared
 * as the column, upper case, lower case or unchanged, according to the radio buttons. Each test
 * scripts the user with ExpectForm before calling Open.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/C_PesquisaGlobal2.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScriptedWindowSystem.h"
#include "tests/module/PesquisaFixture.h"

// The search dialog over a list of price tables, with a scripted user.
namespace kovra::test {
namespace {

// Its two aliases become the entries of ComboBox1 and the grid's column titles.
constexpr const char* kSql =
    "SELECT NUMERO_TABELA \"Número\", DESCRICAO \"Descrição\" FROM KOVRA_VEN.TABELA_PRECO ORDER BY NUMERO_TABELA";

class PesquisaGlobal2Test : public PesquisaFixture<TF_PesquisaGlobal2> {
 protected:
  // The default field and operator count from 1, so 2 selects "Descrição" in ComboBox1 and 1
  // selects "Contendo" in ComboBox2. Result column 1 returns the number.
  vcl::Variant Open(pgStyle style = pgStyle::pgWordSearch, int defaultField = 2, int defaultOperator = 1) {
    return dialog_->Open(kSql, 1, defaultField, defaultOperator, style);
  }

  // The SQL comes back as a list of lines so tests can check index 4, where the WHERE condition
  // goes.
  std::vector<std::string> Statement() const {
    const vcl::TStringList& sql = dialog_->Query->SQL();
    return {sql.begin(), sql.end()};
  }
};

TEST_F(PesquisaGlobal2Test, OpensTheWrappedStatementWithTheDefaultsChosen) {
  script_->ExpectForm("F_PesquisaGlobal2", [this](vcl::TScriptedUser& user) {
    EXPECT_EQ(user.Form().Caption(), "Pesquisa ");
    // On opening both markers have nothing after them, so every row is listed.
    EXPECT_EQ(Statement(), (std::vector<std::string>{"SELECT * FROM (", kSql, ")", "/* Clausula WHERE */",
                                                     "/* Clausula ORDER BY */"}));
    EXPECT_EQ(dialog_->ComboBox1->Items().Strings(), (std::vector<std::string>{"Número", "Descrição"}));
    EXPECT_EQ(dialog_->ComboBox1->Text(), "Descrição");
    EXPECT_EQ(dialog_->ComboBox2->Items().Strings(),
              (std::vector<std::string>{"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"}));
    EXPECT_EQ(dialog_->ComboBox2->Text(), "Contendo");
    EXPECT_TRUE(dialog_->RadioMaiuscula->Checked());
    EXPECT_EQ(dialog_->B_Pesquisa->Caption(), "&Pesquisar");
    EXPECT_FALSE(dialog_->B_Tabela->Visible());
    EXPECT_TRUE(dialog_->Panel1->Visible());
    EXPECT_TRUE(user.Get<vcl::TMenuItem>("Pesquisar1").Enabled());
    EXPECT_EQ(user.Form().ActiveControl(), dialog_->Word_Search);
    EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(dialog_->DBGrid1->Columns(1).TitleCaption(), "Descrição");
    user.PickRow("DBGrid1", 3);
    user.Click("B_OK");
  });
  EXPECT_EQ(Open().AsInteger(), 3);
  script_->VerifyDone();
  EXPECT_FALSE(dialog_->Query->Active());
}

TEST_F(PesquisaGlobal2Test, CancelGivesNullAndLeavesTheQueryClosed) {
  script_->ExpectForm("F_PesquisaGlobal2", [](vcl::TScriptedUser& user) { user.Click("B_Cancela"); });
  EXPECT_TRUE(Open().IsNull());
  script_->VerifyDone();
  EXPECT_FALSE(dialog_->Query->Active());
}

// The dialog is opened once per case, and SCOPED_TRACE labels any failure with the case's text.
TEST_F(PesquisaGlobal2Test, EachCaseModeComparesTheColumnAsItSays) {
  struct TCase {
    const char* Radio;
    const char* Text;
    const char* Condition;
    std::vector<int> Listed;
  };
  const TCase cases[] = {
      {"RadioMaiuscula", "tabela", "WHERE Upper(\"Descrição\") LIKE '%TABELA%' ", {2, 3, 4}},
      {"RadioMaiuscula", "ação", "WHERE Upper(\"Descrição\") LIKE '%AçãO%' ", {}},  // UPPER raises the column's ç and ã
      {"RadioMaiuscula", "AÇÃO", "WHERE Upper(\"Descrição\") LIKE '%AÇÃO%' ", {4}},
      {"RadioMinuscula", "TABELA A", "WHERE Lower(\"Descrição\") LIKE '%tabela a%' ", {3, 4}},
      {"RadioIdentico", "tabela", "WHERE \"Descrição\" LIKE '%tabela%' ", {4}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    script_->ExpectForm("F_PesquisaGlobal2", [&](vcl::TScriptedUser& user) {
      user.Click(c.Radio);
      user.Type("Word_Search", c.Text);
      user.Click("B_Pesquisa");
      EXPECT_EQ(Statement().at(4), c.Condition);
      EXPECT_EQ(Listed(), c.Listed);
      user.Click("B_Cancela");
    });
    Open();
    script_->VerifyDone();
  }
}

// In a Brazilian session the case modes search a number as the user types it, with the decimal comma, since the
// database writes it so.
TEST_F(PesquisaGlobal2Test, ANumberIsSearchedWithTheSessionsDecimalComma) {
  database_.Exec("BEGIN KOVRA.SET_NLS_PARAMETERS; END;");
  // The halves of 1 to 4 are 0,5, 1, 1,5 and 2. So "1,5" matches only row 3, "1.5" matches nothing
  // and ",5" matches rows 1 and 3.
  const std::string halves = "SELECT NUMERO_TABELA \"Número\", NUMERO_TABELA / 2 \"Metade\" FROM KOVRA_VEN.TABELA_PRECO "
                             "ORDER BY NUMERO_TABELA";
  const std::pair<const char*, std::vector<int>> cases[] = {{"1,5", {3}}, {"1.5", {}}, {",5", {1, 3}}};
  for (const auto& [typed, listed] : cases) {
    SCOPED_TRACE(typed);
    script_->ExpectForm("F_PesquisaGlobal2", [&](vcl::TScriptedUser& user) {
      user.Type("Word_Search", typed);
      user.Click("B_Pesquisa");
      EXPECT_EQ(Listed(), listed);
      user.Click("B_Cancela");
    });
    // Called directly because the statement differs from kSql. Default field 2 is then "Metade".
    dialog_->Open(halves, 1, 2, 1, pgStyle::pgWordSearch);
    script_->VerifyDone();
  }
}

TEST_F(PesquisaGlobal2Test, EachOperatorSelectsItsRows) {
  struct TCase {
    const char* Field;
    const char* Operator;
    const char* Text;
    std::vector<int> Listed;
  };
  // The three word operators put the text in a LIKE pattern as contained, initial or final. The
  // symbols compare the column directly, so "<> 2" keeps rows 1, 3 and 4. An empty text with
  // "Contendo" keeps every row.
  const TCase cases[] = {
      {"Descrição", "Contendo", "atac", {3}},
      {"Descrição", "Iniciado", "tabela", {2, 3, 4}},
      {"Descrição", "Finalizado", "ejo", {1}},
      {"Número", "=", "2", {2}},
      {"Número", "<", "2", {1}},
      {"Número", "<=", "2", {1, 2}},
      {"Número", ">", "2", {3, 4}},
      {"Número", ">=", "2", {2, 3, 4}},
      {"Número", "<>", "2", {1, 3, 4}},
      {"Descrição", "Contendo", "", {1, 2, 3, 4}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Operator);
    // Cleared before each showing because the search text carries over between opens.
    dialog_->Word_Search->SetText("");
    script_->ExpectForm("F_PesquisaGlobal2", [&](vcl::TScriptedUser& user) {
      user.Choose("ComboBox1", c.Field);
      user.Choose("ComboBox2", c.Operator);
      user.Type("Word_Search", c.Text);
      user.Click("B_Pesquisa");
      EXPECT_EQ(Listed(), c.Listed);
      user.Click("B_Cancela");
    });
    Open();
    script_->VerifyDone();
  }
}

TEST_F(PesquisaGlobal2Test, AQuoteInTheSearchTextStaysInsideItsLiteral) {
  script_->ExpectForm("F_PesquisaGlobal2", [this](vcl::TScriptedUser& user) {
    user.Type("Word_Search", " d'Á ");
    user.Click("B_Pesquisa");
    // The text is trimmed and raised, and its quote is doubled, so " d'Á " becomes 'D''Á' inside
    // the literal and matches row 2.
    EXPECT_EQ(Statement().at(4), "WHERE Upper(\"Descrição\") LIKE '%D''Á%' ");
    EXPECT_EQ(Listed(), (std::vector<int>{2}));
    user.Click("B_OK");
  });
  EXPECT_EQ(Open().AsInteger(), 2);
  script_->VerifyDone();
}

TEST_F(PesquisaGlobal2Test, TitleClicksSortAscendingAndKeepTheCondition) {
  script_->ExpectForm("F_PesquisaGlobal2", [this](vcl::TScriptedUser& user) {
    user.ClickTitle("DBGrid1", 1);
    // A title click sorts by that column's alias in ascending order. A search keeps that ordering,
    // and a later click replaces it, so the final statement orders only by "Número".
    EXPECT_EQ(Listed(), (std::vector<int>{3, 2, 1, 4}));
    user.Choose("ComboBox2", "Iniciado");
    user.Type("Word_Search", "tabela");
    user.Click("B_Pesquisa");
    EXPECT_EQ(Listed(), (std::vector<int>{3, 2, 4})) << "a search keeps the ordering";
    user.ClickTitle("DBGrid1", 1);
    user.ClickTitle("DBGrid1", 0);
    EXPECT_EQ(Listed(), (std::vector<int>{2, 3, 4})) << "a title click keeps the condition";
    EXPECT_EQ(Statement(), (std::vector<std::string>{"SELECT * FROM (", kSql, ")", "/* Clausula WHERE */",
                                                     "WHERE Upper(\"Descrição\") LIKE 'TABELA%' ",
                                                     "/* Clausula ORDER BY */", "ORDER BY \"Número\""}));
    user.Click("B_Cancela");
  });
  Open();
  script_->VerifyDone();
  // Each of the four requeries (two title clicks, one search, another title click) shows the SQL
  // wait cursor and then the default one. Opening the dialog adds no pair.
  EXPECT_EQ(script_->CursorHistory(),
            (std::vector<vcl::TCursor>{vcl::crSQLWait, vcl::crDefault, vcl::crSQLWait, vcl::crDefault, vcl::crSQLWait,
                                       vcl::crDefault, vcl::crSQLWait, vcl::crDefault}));
}

// A default field of 0 and a default operator of 10 fall outside both lists and leave the combo
// boxes empty. The first search therefore asks for a column, and the second, with the column
// chosen, reports the operator as unknown with an empty name.
TEST_F(PesquisaGlobal2Test, DefaultsOutsideTheListsGiveAClearErrorUntilTheUserChooses) {
  script_->ExpectForm("F_PesquisaGlobal2", [this](vcl::TScriptedUser& user) {
    user.Click("B_Pesquisa");
    user.Choose("ComboBox1", "Número");
    user.Click("B_Pesquisa");
    user.Choose("ComboBox2", "=");
    user.Type("Word_Search", "3");
    user.Click("B_Pesquisa");
    EXPECT_EQ(Listed(), (std::vector<int>{3}));
    user.Click("B_Cancela");
  });
  // The messages are registered before Open in the order they appear.
  script_->ExpectMessage("Escolha a coluna da pesquisa.");
  script_->ExpectMessage("Operador de pesquisa desconhecido: \"\"");
  dialog_->Open(kSql, 1, 0, 10, pgStyle::pgWordSearch);
  script_->VerifyDone();
}

// Enter in the search panel searches and focuses the grid, F3 in the grid searches as well, and
// Enter in the grid confirms. Escape cancels, and a double click confirms the row under it.
TEST_F(PesquisaGlobal2Test, KeysAndMenusSearchConfirmAndCancel) {
  script_->ExpectForm("F_PesquisaGlobal2", [this](vcl::TScriptedUser& user) {
    user.Type("Word_Search", "tabela");
    user.Press(vcl::VK_RETURN);
    EXPECT_EQ(Listed(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(user.Form().ActiveControl(), dialog_->DBGrid1) << "Enter in the search panel moves to the grid";
    user.Type("Word_Search", "varejo");
    user.Focus("DBGrid1");
    user.Press(vcl::VK_F3);
    EXPECT_EQ(Listed(), (std::vector<int>{1}));
    user.Press(vcl::VK_RETURN);
  });
  EXPECT_EQ(Open().AsInteger(), 1);

  script_->ExpectForm("F_PesquisaGlobal2", [](vcl::TScriptedUser& user) {
    user.PickRow("DBGrid1", 2);
    user.Press(vcl::VK_ESCAPE);
  });
  EXPECT_TRUE(Open().IsNull());

  script_->ExpectForm("F_PesquisaGlobal2", [](vcl::TScriptedUser& user) {
    user.PickRow("DBGrid1", 4);
    user.DblClick("DBGrid1");
  });
  EXPECT_EQ(Open().AsInteger(), 4);
  script_->VerifyDone();
}

// The second showing keeps the text and the case mode, but lists all four rows because no
// condition is applied on opening.
TEST_F(PesquisaGlobal2Test, TheSearchTextAndCaseModeCarryOverButTheListOpensUnfiltered) {
  script_->ExpectForm("F_PesquisaGlobal2", [](vcl::TScriptedUser& user) {
    user.Click("RadioIdentico");
    user.Type("Word_Search", "Varejo");
    user.Click("B_Pesquisa");
    user.Click("B_Cancela");
  });
  Open();
  script_->ExpectForm("F_PesquisaGlobal2", [this](vcl::TScriptedUser& user) {
    EXPECT_EQ(dialog_->Word_Search->Text(), "Varejo");
    EXPECT_TRUE(dialog_->RadioIdentico->Checked());
    EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 3, 4}));
    user.Click("B_Cancela");
  });
  Open();
  script_->VerifyDone();
}

// pgSingle hides the search panel and button, so F3 adds no condition and the statement keeps its
// five lines. Result column 2 returns the description of row 2.
TEST_F(PesquisaGlobal2Test, TheSingleStyleShowsOnlyTheGrid) {
  script_->ExpectForm("F_PesquisaGlobal2", [this](vcl::TScriptedUser& user) {
    EXPECT_FALSE(dialog_->Panel1->Visible());
    EXPECT_FALSE(dialog_->B_Pesquisa->Visible());
    EXPECT_FALSE(user.Get<vcl::TMenuItem>("Pesquisar1").Enabled());
    EXPECT_EQ(user.Form().ActiveControl(), dialog_->DBGrid1);
    user.Press(vcl::VK_F3);
    EXPECT_EQ(Statement().size(), 5u) << "F3 searches nothing";
    user.PickRow("DBGrid1", 2);
    user.Press(vcl::VK_RETURN);
  });
  EXPECT_EQ(dialog_->Open(kSql, 2, 1, 1, pgStyle::pgSingle).AsString(), "Tabela D'Ávila");
  script_->VerifyDone();
}

}  // namespace
}  // namespace kovra::test
