/*
 * Drives the TF_PesquisaGlobal5Report dialog, which takes its statement and options from the
 * parametrosPesquisa fields and returns a list of strings from Open, or null on cancel or error. A
 * column named ATIVO shows the situation boxes that filter active and inactive rows, and a SEL
 * column turns on multiple selection with a mark per row. Whenever the list comes down to one row,
 * the dialog closes and returns that row without waiting for the user. After each Open the dialog
 * resets its parameters, so every call sets them again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "framework/C_PesquisaGlobal5Report.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedWindowSystem.h"
#include "tests/module/RoutineFixture.h"

// The search dialog that returns a list, over price tables of which the third is inactive, with a scripted user.
namespace kovra::test {
namespace {

// Here 1 - CANCELADO is 1 for an active row and 0 for a cancelled one, and the dialog uses the
// column named ATIVO as the situation field.
constexpr const char* kSqlAtivo =
    "SELECT NUMERO_TABELA \"Número\", DESCRICAO \"Descrição\", 1 - CANCELADO ATIVO FROM KOVRA_VEN.TABELA_PRECO"
    " ORDER BY NUMERO_TABELA";
// SEL starts at 0 on every row and holds each row's mark in multiple selection.
constexpr const char* kSqlSel =
    "SELECT 0 SEL, NUMERO_TABELA \"Número\", DESCRICAO \"Descrição\" FROM KOVRA_VEN.TABELA_PRECO"
    " ORDER BY NUMERO_TABELA";

class PesquisaGlobal5ReportTest : public RoutineFixture {
 protected:
  // Row 3 is inserted as cancelled, which makes it the one inactive row.
  PesquisaGlobal5ReportTest() {
    for (auto [number, description, cancelled] :
         {std::tuple{1, "Varejo", 0}, {2, "Tabela D'Ávila", 0}, {3, "Tabela AB Atacado", 1}, {4, "tabela ação", 0}})
      database_.Exec(
          "INSERT INTO KOVRA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, CANCELADO)"
          " VALUES (:s, :n, :d, :c)",
          {{"s", number}, {"n", number}, {"d", description}, {"c", cancelled}});
    script_ = &vcl::TScriptedWindowSystem::Install();
    dialog_ = new TF_PesquisaGlobal5Report(&application_);
  }
  ~PesquisaGlobal5ReportTest() override {
    delete dialog_;
    vcl::SetWindowSystem(nullptr);
  }

  // Only the statement and the selection mode are set here. Tests set ResultField themselves
  // before calling this helper, since the dialog resets it after each Open.
  std::unique_ptr<vcl::TStringList> Open(const std::string& sql, bool multiple = false) {
    dialog_->parametrosPesquisa.Sql = sql;
    dialog_->parametrosPesquisa.utilizaMultiplasSelecao = multiple;
    return dialog_->Open();
  }

  static std::vector<std::string> Lines(const std::unique_ptr<vcl::TStringList>& list) {
    return {list->begin(), list->end()};
  }

  // The numbers of the price tables the grid lists, in its order.
  std::vector<int> Listed() const {
    std::vector<int> numbers;
    vcl::TQuery& query = *dialog_->Query;
    // The column is found by name because SEL, when present, takes index 0.
    const int number = query.FieldByName("Número").Index();
    for (int row = 1; row <= dialog_->cxGrid1DBTableView1->RowCount(); ++row)
      numbers.push_back(static_cast<int>(query.ValueAt(row, number).AsInteger()));
    return numbers;
  }

  vcl::TcxGridDBColumn& Column(int index) const { return dialog_->cxGrid1DBTableView1->Columns(index); }

  // Editing the selection column with 1 marks the picked row. It runs through user.Do so the edit
  // happens while the form is shown.
  void Mark(vcl::TScriptedUser& user, int row) {
    user.PickRow("cxGrid1", row);
    user.Do([this] { EXPECT_TRUE(dialog_->cxGrid1DBTableView1->EditCell(*dialog_->grdColunSelecionado, 1)); });
  }

  std::vector<int> Marks() const {
    std::vector<int> marks;
    for (int row = 1; row <= dialog_->cxGrid1DBTableView1->RowCount(); ++row)
      marks.push_back(static_cast<int>(dialog_->Query->ValueAt(row, 0).AsInteger()));
    return marks;
  }

  vcl::TApplication application_;
  vcl::TScriptedWindowSystem* script_ = nullptr;
  TF_PesquisaGlobal5Report* dialog_ = nullptr;
};

// Of rows 1 and 3 only row 1 is active, so the form closes at once and returns its second column.
// Afterwards Sql is empty and ResultField is back to 1.
TEST_F(PesquisaGlobal5ReportTest, AListWithOneActiveRowReturnsItWithoutTheUser) {
  script_->ExpectForm("F_PesquisaGlobal5Report", [](vcl::TScriptedUser& user) { EXPECT_TRUE(user.Closed()); });
  dialog_->parametrosPesquisa.ResultField = 2;
  const auto chosen = Open(
      "SELECT NUMERO_TABELA \"Número\", DESCRICAO \"Descrição\", 1 - CANCELADO ATIVO FROM KOVRA_VEN.TABELA_PRECO"
      " WHERE NUMERO_TABELA IN (1, 3)");
  script_->VerifyDone();
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(Lines(chosen), (std::vector<std::string>{"Varejo"}));
  EXPECT_EQ(dialog_->parametrosPesquisa.Sql, "");
  EXPECT_EQ(dialog_->parametrosPesquisa.ResultField.AsInteger(), 1);
  EXPECT_FALSE(dialog_->Query->Active());
}

TEST_F(PesquisaGlobal5ReportTest, TheSituationBoxesFilterTheListAndInactiveRowsAreRed) {
  script_->ExpectForm("F_PesquisaGlobal5Report", [this](vcl::TScriptedUser& user) {
    EXPECT_EQ(user.Form().Caption(), "Pesquisa ");
    EXPECT_EQ(dialog_->parametrosPesquisa.nomeCampoAtivo, "ATIVO");
    EXPECT_TRUE(dialog_->pnlAtivo->Visible());
    EXPECT_FALSE(dialog_->pnlMultiplasSelecao->Visible());
    EXPECT_FALSE(dialog_->grdColunSelecionado->Visible());
    EXPECT_EQ(dialog_->ComboBox1->Items().Strings(), (std::vector<std::string>{"Número", "Descrição"}));
    EXPECT_EQ(dialog_->ComboBox1->Text(), "Descrição");
    EXPECT_EQ(dialog_->ComboBox2->Text(), "Contendo");
    EXPECT_EQ(Column(1).FieldName(), "Número");
    EXPECT_EQ(Column(2).Caption(), "Descrição");
    // Only the number and description columns are visible; the rest of the grid's columns are
    // hidden.
    for (int i = 3; i < 10; ++i) EXPECT_FALSE(Column(i).Visible()) << i;
    EXPECT_EQ(dialog_->grdAtivo->FieldName(), "ATIVO");
    EXPECT_EQ(user.Form().ActiveControl(), dialog_->Word_Search);
    EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 4}));

    // Ticking the inactive box adds row 3. Row 3's description cell is drawn in red, while the
    // current row uses white text on its own background.
    user.Tick("chkInativos", true);
    EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 3, 4}));
    vcl::TcxGridDBTableView& view = *dialog_->cxGrid1DBTableView1;
    const vcl::TcxCellStyle current = view.CellStyle(1, Column(2));
    EXPECT_EQ(current.FontColor, vcl::clWhite);
    EXPECT_EQ(current.Color, vcl::TColor{10 + 36 * 0x100 + 106 * 0x10000});
    EXPECT_EQ(view.CellStyle(2, Column(2)).FontColor, vcl::clBlack);
    EXPECT_EQ(view.CellStyle(3, Column(2)).FontColor, vcl::clRed);

    user.Tick("chkInativos", false);
    EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 4}));
    // With neither box ticked the dialog warns and keeps the last list instead of searching.
    script_->ExpectMessage("Informe uma das situações, \"Ativo\" ou \"Inativo\" !");
    user.Tick("chkAtivos", false);
    EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 4})) << "nothing is searched";
    // Only inactive rows remain, which is just row 3, so the dialog returns "3" at once.
    user.Tick("chkInativos", true);
    EXPECT_TRUE(user.Closed()) << "the one inactive row is taken at once";
  });
  const auto chosen = Open(kSqlAtivo);
  script_->VerifyDone();
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(Lines(chosen), (std::vector<std::string>{"3"}));
}

// The default operator "Contendo" with "tabela" leaves rows 2 and 4. "Iniciado" with "var" then
// leaves only row 1, so Enter's search closes the dialog.
TEST_F(PesquisaGlobal5ReportTest, ASearchReplacesTheLastConditionAndKeepsTheSituation) {
  script_->ExpectForm("F_PesquisaGlobal5Report", [this](vcl::TScriptedUser& user) {
    user.Type("Word_Search", "tabela");
    user.Click("B_Localiza");
    EXPECT_EQ(Listed(), (std::vector<int>{2, 4})) << "the inactive third stays out";
    EXPECT_EQ(user.Form().ActiveControl(), dialog_->Word_Search);
    user.Choose("ComboBox2", "Iniciado");
    user.Type("Word_Search", "var");
    user.Press(vcl::VK_RETURN);
    EXPECT_TRUE(user.Closed());
  });
  const auto chosen = Open(kSqlAtivo);
  script_->VerifyDone();
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(Lines(chosen), (std::vector<std::string>{"1"}));
  const vcl::TStringList& sql = dialog_->Query->SQL();
  // The last condition replaces the earlier one after the WHERE marker, and the active filter is
  // added as the final line.
  EXPECT_EQ(std::vector<std::string>(sql.begin(), sql.end()),
            (std::vector<std::string>{"SELECT T.*  FROM (", kSqlAtivo, ") T ", "/* Clausula WHERE */",
                                      "WHERE Upper(\"Descrição\") LIKE 'VAR%' ", "/* Clausula ORDER BY */",
                                      "AND \"ATIVO\" = 1"}));
}

// F3 in the grid searches for "AÇÃO", which leaves only row 4. On the second showing the kept text
// is searched again at once, leaving one row, so the form closes without the user.
TEST_F(PesquisaGlobal5ReportTest, TheOldSearchTextRunsWhenTheDialogIsShownAgain) {
  script_->ExpectForm("F_PesquisaGlobal5Report", [](vcl::TScriptedUser& user) {
    user.Type("Word_Search", "AÇÃO");
    user.Focus("cxGrid1");
    user.Press(vcl::VK_F3);
  });
  EXPECT_EQ(Lines(Open(kSqlAtivo)), (std::vector<std::string>{"4"}));
  script_->ExpectForm("F_PesquisaGlobal5Report", [](vcl::TScriptedUser& user) { EXPECT_TRUE(user.Closed()); });
  EXPECT_EQ(Lines(Open(kSqlAtivo)), (std::vector<std::string>{"4"}));
  script_->VerifyDone();
}

// Marking rows 4 and 2 and then inverting gives {1,0,1,0}, and the current row returns to 2. Enter
// returns the marked rows 1 and 4 in grid order, not the current row 3.
TEST_F(PesquisaGlobal5ReportTest, MultipleSelectionReturnsTheMarkedRowsInGridOrder) {
  script_->ExpectForm("F_PesquisaGlobal5Report", [this](vcl::TScriptedUser& user) {
    EXPECT_TRUE(dialog_->pnlMultiplasSelecao->Visible());
    EXPECT_FALSE(dialog_->pnlAtivo->Visible());
    EXPECT_TRUE(dialog_->grdColunSelecionado->Visible());
    EXPECT_EQ(dialog_->grdColunSelecionado->Caption(), "");
    EXPECT_EQ(dialog_->grdColunSelecionado->FieldName(), "SEL");
    EXPECT_EQ(dialog_->ComboBox1->Items().Strings(), (std::vector<std::string>{"Número", "Descrição"}));
    EXPECT_EQ(Column(2).FieldName(), "Descrição");
    EXPECT_FALSE(Column(3).Visible());
    Mark(user, 4);
    Mark(user, 2);
    EXPECT_EQ(Marks(), (std::vector<int>{0, 1, 0, 1}));
    user.Click("b_InverterSelecao");
    EXPECT_EQ(Marks(), (std::vector<int>{1, 0, 1, 0}));
    EXPECT_EQ(dialog_->Query->RecNo(), 2) << "the current row comes back";
    user.Click("b_SelecionarTodos");
    EXPECT_EQ(Marks(), (std::vector<int>{1, 1, 1, 1}));
    user.Click("b_DesmarcarTodos");
    EXPECT_EQ(Marks(), (std::vector<int>{0, 0, 0, 0}));
    Mark(user, 4);
    Mark(user, 1);
    user.PickRow("cxGrid1", 3);
    user.Press(vcl::VK_RETURN);
  });
  const auto chosen = Open(kSqlSel, true);
  script_->VerifyDone();
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(Lines(chosen), (std::vector<std::string>{"1", "4"}));
}

// SEL with two search columns fills the grid's width. SEL with three columns, four in all, sizes
// each column to its contents instead.
TEST_F(PesquisaGlobal5ReportTest, MoreThanThreeColumnsToSearchAreFittedToTheirContents) {
  script_->ExpectForm("F_PesquisaGlobal5Report", [this](vcl::TScriptedUser& user) {
    EXPECT_TRUE(dialog_->cxGrid1DBTableView1->ColumnAutoWidth()) << "SEL and two columns share the grid's width";
    user.Click("B_Cancela");
  });
  Open(kSqlSel, true);
  script_->ExpectForm("F_PesquisaGlobal5Report", [this](vcl::TScriptedUser& user) {
    EXPECT_FALSE(dialog_->cxGrid1DBTableView1->ColumnAutoWidth());
    EXPECT_GT(Column(2).Width(), Column(1).Width()) << "the descriptions are wider than the numbers";
    user.Click("B_Cancela");
  });
  Open("SELECT 0 SEL, NUMERO_TABELA \"Número\", DESCRICAO \"Descrição da tabela de preços\", CANCELADO \"C\""
       " FROM KOVRA_VEN.TABELA_PRECO",
       true);
  script_->VerifyDone();
}

// OK with no marks returns an empty list, not null. A search that leaves one row returns it even
// though it is unmarked, here with ResultField 2, giving "Varejo".
TEST_F(PesquisaGlobal5ReportTest, MultipleSelectionWithoutMarksGivesAnEmptyListAndOneRowComesUnmarked) {
  script_->ExpectForm("F_PesquisaGlobal5Report", [](vcl::TScriptedUser& user) { user.Click("B_OK"); });
  const auto none = Open(kSqlSel, true);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->Count(), 0);

  script_->ExpectForm("F_PesquisaGlobal5Report", [](vcl::TScriptedUser& user) {
    user.Type("Word_Search", "varejo");
    user.Click("B_Localiza");
    EXPECT_TRUE(user.Closed());
  });
  dialog_->parametrosPesquisa.ResultField = 2;
  EXPECT_EQ(Lines(Open(kSqlSel, true)), (std::vector<std::string>{"Varejo"}));
  script_->VerifyDone();
}

// The double-clicked row 3 is marked as well, so the result is the earlier mark on row 1 plus row
// 3.
TEST_F(PesquisaGlobal5ReportTest, ADoubleClickMarksTheCurrentRowAndConfirms) {
  script_->ExpectForm("F_PesquisaGlobal5Report", [this](vcl::TScriptedUser& user) {
    Mark(user, 1);
    user.PickRow("cxGrid1", 3);
    user.DblClick("cxGrid1");
  });
  EXPECT_EQ(Lines(Open(kSqlSel, true)), (std::vector<std::string>{"1", "3"}));
  script_->VerifyDone();
}

// Escape returns null and resets nomeCampoAtivo to empty and DefaultOperator to 3.
TEST_F(PesquisaGlobal5ReportTest, CancelAndErrorsGiveNothingAndResetTheParameters) {
  script_->ExpectForm("F_PesquisaGlobal5Report", [](vcl::TScriptedUser& user) { user.Press(vcl::VK_ESCAPE); });
  dialog_->parametrosPesquisa.nomeCampoAtivo = "ATIVO";
  EXPECT_EQ(Open(kSqlAtivo), nullptr);
  script_->VerifyDone();
  EXPECT_EQ(dialog_->parametrosPesquisa.nomeCampoAtivo, "");
  EXPECT_EQ(dialog_->parametrosPesquisa.DefaultOperator.AsInteger(), 3);

  std::vector<std::string> errors;
  // Errors reach the application's OnException instead of leaving Open, so the handler counts
  // them. No form is expected for either failing call.
  application_.OnException = [&errors](vcl::TComponent*, const vcl::Exception& e) { errors.push_back(e.Message()); };
  EXPECT_EQ(Open("SELECT NAO_EXISTE FROM KOVRA_VEN.TABELA_PRECO"), nullptr);
  // kSqlAtivo has no SEL column, so multiple selection fails and returns null.
  EXPECT_EQ(Open(kSqlAtivo, true), nullptr) << "multiple selection without SEL";
  EXPECT_EQ(errors.size(), 2u);
  EXPECT_EQ(dialog_->parametrosPesquisa.Sql, "");
  EXPECT_FALSE(dialog_->Query->Active());
  script_->VerifyDone();
}

}  // namespace
}  // namespace kovra::test
