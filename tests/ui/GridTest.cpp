/*
 * Checks data-aware grids and editors against the fixture's query, which SetUp extends to three
 * records: PADRAO, MARGEM and REPASSE in record order. Plain TDBGrid tests cover generated and own
 * columns, title clicks, multiple selection, keyboard movement and read-only editing. Table view
 * tests cover display by editor kind, per-cell drawing, range checks, best fit, bands, and date
 * edits that follow their format settings. Each test builds its controls on the fixture's form
 * through Make and binds them to the shared source. Tests that need focus or typing show the form
 * first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/DBGrids.h"
#include "platform/ui/cxEditors.h"
#include "platform/ui/cxGrid.h"
#include "tests/ui/UiDataFixture.h"

namespace vcl::test {
namespace {

class GridTest : public UiDataFixture {
 protected:
  void SetUp() override {
    // The fixture's setup must run before Exec, and the insert must come before Open so the new
    // row is part of the result.
    UiDataFixture::SetUp();
    Exec("INSERT INTO KOVRA_FIN.TIPO_COMISSAO VALUES (3, 'REPASSE', 'R', 10, 90, 0, 1)");
    query.Open();
  }
};

TEST_F(GridTest, GridWithoutColumnsShowsEveryFieldTitledByName) {
  auto* grid = Make<TDBGrid>("DBGrid1");
  grid->SetDataSource(&source);
  // With no columns of its own, the grid builds one per field, titled by field name.
  ASSERT_EQ(query.FieldCount(), grid->ColumnCount());
  EXPECT_EQ("ID_TIPO_COMISSAO", grid->Columns(0).TitleCaption());
  EXPECT_EQ(3, grid->RowCount());
  // Row 2 of column 1 (DESCRICAO) is the second record, MARGEM.
  EXPECT_EQ("MARGEM", grid->CellText(2, 1));
  grid->Columns(0).SetVisible(false);
  query.Close();
  query.Open();
  // Columns built from the fields are rebuilt on each open, so the hidden flag on column 0 is
  // lost.
  EXPECT_TRUE(grid->Columns(0).Visible()) << "columns made from the fields are made again at each opening";
}

TEST_F(GridTest, OwnColumnsKeepTheirSettings) {
  auto* grid = Make<TDBGrid>("DBGrid1");
  grid->SetDataSource(&source);
  TColumn& descricao = grid->AddColumn();
  descricao.SetFieldName("DESCRICAO");
  descricao.SetTitleCaption("Descrição");
  descricao.SetWidth(200);
  TColumn& faturamento = grid->AddColumn();
  faturamento.SetFieldName("FATURAMENTO");
  faturamento.SetAlignment(TAlignment::taRightJustify);
  // Own columns replace the generated ones, so only two exist. They survive the reopen with their
  // settings, and Field() is rebound to the reopened query's field object.
  ASSERT_EQ(2, grid->ColumnCount());
  query.Close();
  query.Open();
  EXPECT_EQ("Descrição", grid->Columns(0).TitleCaption());
  EXPECT_EQ(&query.FieldByName("FATURAMENTO"), grid->Columns(1).Field());
  std::vector<std::string> clicked;
  grid->OnTitleClick = [&](TColumn* column) { clicked.push_back(column->FieldName()); };
  // The title click hands the handler the column at that index, here FATURAMENTO.
  grid->ClickTitle(1);
  EXPECT_EQ((std::vector<std::string>{"FATURAMENTO"}), clicked);
}

TEST_F(GridTest, MultipleSelectionIsKeptInDatasetOrder) {
  auto* grid = Make<TDBGrid>("DBGrid1");
  grid->SetDataSource(&source);
  grid->SetOptions(grid->Options() | dgMultiSelect);
  grid->ClickRow(3, ssCtrl);
  grid->ClickRow(1, ssCtrl);
  ASSERT_EQ(2, grid->SelectedRows().Count());
  std::vector<std::string> printed;
  // The bookmarks come back in dataset order, not click order. GotoBookmark moves the query, so
  // the loop leaves record 3 current.
  for (const TBookmark& bookmark : grid->SelectedRows().Bookmarks()) {
    query.GotoBookmark(bookmark);
    printed.push_back(query.FieldByName("DESCRICAO").AsString());
  }
  EXPECT_EQ((std::vector<std::string>{"PADRAO", "REPASSE"}), printed) << "clicked 3 then 1, listed 1 then 3";

  // Trace: Ctrl on row 3 deselects it, leaving {1}. Shift on row 1, counted from row 3, selects 1
  // to 3, three rows. A plain click on row 2 leaves {2} and makes it current.
  grid->ClickRow(3, ssCtrl);
  EXPECT_EQ(1, grid->SelectedRows().Count()) << "Ctrl on a selected row deselects it";
  grid->ClickRow(1, ssShift);
  EXPECT_EQ(3, grid->SelectedRows().Count()) << "Shift selects from the current row";
  grid->ClickRow(2);
  EXPECT_EQ(1, grid->SelectedRows().Count()) << "a plain click selects that row alone";
  EXPECT_TRUE(grid->SelectedRows().CurrentRowSelected());
  EXPECT_EQ(2, query.RecNo());
}

// The keys of any desktop list, on a grid of three rows with multiple selection.
TEST_F(GridTest, KeysMoveAndSelectAsInADesktopList) {
  auto* grid = Make<TDBGrid>("DBGrid1");
  grid->SetDataSource(&source);
  grid->SetOptions(grid->Options() | dgMultiSelect);
  // Two visible rows make Page Down and Page Up move by two, which the trace below relies on.
  grid->SetVisibleRowCount(2);
  form->Show();
  grid->SetFocus();
  // Keys go through the form's KeyDown and reach the grid because it has the focus; SetFocus needs
  // the form shown first.
  auto press = [&](Word key, TShiftState shift = ssNone) { form->KeyDown(key, shift); };
  grid->ClickRow(1);
  // Trace: the click selects row 1, and Space toggles it off and on. Shift+Down moves to row 2 and
  // selects it. Page Down from 2 stops at the last record, 3. Shift+Page Up back to 1 covers all
  // three. At End, Space deselects row 3, leaving two. Ctrl+A selects all three without moving.
  press(VK_SPACE);
  EXPECT_EQ(0, grid->SelectedRows().Count()) << "Space deselects the current row";
  press(VK_SPACE);
  EXPECT_EQ(1, grid->SelectedRows().Count()) << "and selects it again";
  press(VK_DOWN, ssShift);
  EXPECT_EQ(2, query.RecNo());
  EXPECT_EQ(2, grid->SelectedRows().Count()) << "Shift+Down extends the selection";
  press(VK_NEXT);
  EXPECT_EQ(3, query.RecNo()) << "Page Down moves by the rows shown";
  EXPECT_EQ(2, grid->SelectedRows().Count()) << "a plain move keeps the selection";
  press(VK_PRIOR, ssShift);
  EXPECT_EQ(3, grid->SelectedRows().Count()) << "Shift+Page Up selects the rows passed over";
  press(VK_HOME);
  EXPECT_EQ(1, query.RecNo());
  press(VK_END);
  EXPECT_EQ(query.RecordCount(), query.RecNo());
  press(VK_SPACE);
  EXPECT_EQ(query.RecordCount() - 1, grid->SelectedRows().Count());
  press('A', ssCtrl);
  EXPECT_EQ(query.RecordCount(), grid->SelectedRows().Count()) << "Ctrl+A selects every row";
  EXPECT_EQ(query.RecordCount(), query.RecNo()) << "and keeps the current one";
}

TEST_F(GridTest, ScriptedUserPicksRowsAndTitles) {
  auto* grid = Make<TDBGrid>("DBGrid1");
  grid->SetDataSource(&source);
  grid->SetOptions(grid->Options() | dgMultiSelect);
  std::vector<std::string> titles;
  grid->OnTitleClick = [&](TColumn* column) { titles.push_back(column->FieldName()); };
  form->Show();
  TScriptedUser user = script->User(*form);
  // Ctrl on row 2 selects it and makes it current; title index 1 reports DESCRICAO.
  user.PickRow("DBGrid1", 2, ssCtrl);
  user.ClickTitle("DBGrid1", 1);
  EXPECT_EQ(2, query.RecNo());
  EXPECT_EQ(1, grid->SelectedRows().Count());
  EXPECT_EQ((std::vector<std::string>{"DESCRICAO"}), titles);
  // Row 4 lies beyond the three records, so the scripted user raises instead of clicking nothing.
  EXPECT_THROW(user.PickRow("DBGrid1", 4), EWindowSystemError);
}

TEST_F(GridTest, ReadOnlyGridRefusesCellChanges) {
  auto* grid = Make<TDBGrid>("DBGrid1");
  grid->SetDataSource(&source);
  // EditCell puts the query into edit and writes the field; Cancel brings the query back to browse
  // before the read-only check.
  EXPECT_TRUE(grid->EditCell(1, "NOVO"));
  EXPECT_EQ("NOVO", query.FieldByName("DESCRICAO").AsString());
  query.Cancel();
  grid->SetReadOnly(true);
  // A read-only grid refuses the change without starting an edit, so the query stays in browse.
  EXPECT_FALSE(grid->EditCell(1, "OUTRO"));
  EXPECT_EQ(dsBrowse, query.State());
}

TEST_F(GridTest, TableViewColumnsShowByTheirKindAndDrawPerCell) {
  auto* grid = Make<TcxGrid>("cxGrid1");
  auto* view = new TcxGridDBTableView(form);
  view->SetName("cxGrid1DBTableView1");
  view->SetDataSource(&source);
  grid->SetActiveView(view);
  TcxGridDBColumn* valor = view->CreateColumn();
  valor->SetName("cxColValor");
  valor->SetFieldName("FATURAMENTO");
  TcxEditProperties number;
  number.Kind = TcxEditKind::SpinEdit;
  number.DisplayFormat = ",0.00 %";
  number.MaxValue = 100;
  valor->SetProperties(number);
  valor->SetContentColor(8454143);
  valor->SetFooterSummary(TcxSummaryKind::skSum, ",0.00");
  TcxGridDBColumn* tipo = view->CreateColumn();
  tipo->SetFieldName("COMPOSICAO");
  TcxEditProperties lookup;
  lookup.Kind = TcxEditKind::LookupComboBox;
  lookup.LookupItems = {{"A", "Padrão"}, {"M", "Margem"}};
  tipo->SetProperties(lookup);
  TcxGridDBColumn* boleto = view->CreateColumn();
  boleto->SetFieldName("EMITE_BOLETO_NOTA");
  TcxEditProperties check;
  check.Kind = TcxEditKind::CheckBox;
  boleto->SetProperties(check);

  EXPECT_EQ(valor, form->FindComponent("cxColValor"));
  // Row 2's value is shown through the spin edit's display format. The lookup column shows an
  // item's text for its stored key. The footer sums the column over all three records.
  EXPECT_EQ("1,234.50 %", view->CellText(2, *valor));
  EXPECT_EQ("Margem", view->CellText(2, *tipo));
  // Row 3's stored key matches no lookup item, so the cell is empty.
  EXPECT_EQ("", view->CellText(3, *tipo)) << "a key without an item shows nothing";
  EXPECT_EQ("1,274.50", view->FooterText(*valor));

  view->OnCustomDrawCell = [](TcxGridDBTableView& sender, TcxGridDBColumn& column, int row, TcxCellStyle& style) {
    // The handler runs for each cell when its style is asked for and turns values above 100 red.
    // Row 2 turns red, while row 1 keeps the default font colour over the column's content colour.
    if (sender.CellValue(row, column).AsFloat() > 100) style.FontColor = clRed;
  };
  EXPECT_EQ(8454143, view->CellStyle(1, *valor).Color);
  EXPECT_EQ(clWindowText, view->CellStyle(1, *valor).FontColor);
  EXPECT_EQ(clRed, view->CellStyle(2, *valor).FontColor);

  view->ClickRow(1);
  // MaxValue 100 refuses 100.01 and accepts 100.0. The check box column accepts 0. With editing
  // turned off, the column refuses any value. Post writes the accepted changes.
  EXPECT_FALSE(view->EditCell(*valor, 100.01)) << "outside the column's range";
  EXPECT_TRUE(view->EditCell(*valor, 100.0));
  EXPECT_TRUE(view->EditCell(*boleto, 0));
  EXPECT_EQ(0, query.FieldByName("EMITE_BOLETO_NOTA").AsInteger());
  valor->SetEditing(false);
  EXPECT_FALSE(view->EditCell(*valor, 50.0));
  query.Post();

  delete tipo;
  // Deleting a column removes it from its view, and deleting the view clears the grid's active
  // view.
  EXPECT_EQ(2, view->ColumnCount());
  delete view;
  EXPECT_EQ(nullptr, grid->ActiveView());
}

TEST_F(GridTest, BestFitSizesVisibleColumnsToTheirWidestTextAndAutoWidthIsAnOption) {
  auto* view = new TcxGridDBTableView(form);
  view->SetDataSource(&source);
  TcxGridDBColumn* codigo = view->CreateColumn();
  codigo->SetFieldName("ID_TIPO_COMISSAO");
  codigo->SetCaption("Código");
  TcxGridDBColumn* descricao = view->CreateColumn();
  descricao->SetFieldName("DESCRICAO");
  descricao->SetCaption("D");
  TcxGridDBColumn* cor = view->CreateColumn();
  cor->SetFieldName("CODIGO_EMPRESA");
  cor->SetCaption("");
  TcxEditProperties color;
  color.Kind = TcxEditKind::ColorComboBox;
  cor->SetProperties(color);
  TcxGridDBColumn* oculta = view->CreateColumn();
  oculta->SetFieldName("COMPOSICAO");
  oculta->SetVisible(false);
  oculta->SetWidth(5);
  EXPECT_FALSE(view->ColumnAutoWidth());
  int changes = 0;
  // Only notifications named ColumnAutoWidth are counted, so one setter call must give exactly
  // one.
  view->SubscribeChanges([&](TComponent&, std::string_view property) { changes += property == "ColumnAutoWidth"; });
  view->SetColumnAutoWidth(true);
  EXPECT_TRUE(view->ColumnAutoWidth());
  EXPECT_EQ(1, changes);

  // Best fit measures each visible column's caption and cell texts. Código's caption is wider than
  // its digits, and the hidden column keeps its width of 5.
  view->ApplyBestFit();
  EXPECT_GT(codigo->Width(), descricao->Width() / 2) << "a caption wider than its numbers decides";
  EXPECT_EQ(5, oculta->Width()) << "hidden columns keep their width";
  // The width is saved before the longer description arrives, so the next fit can be compared with
  // it.
  const int repasse = descricao->Width();
  Exec("INSERT INTO KOVRA_FIN.TIPO_COMISSAO VALUES (4, 'COMISSAO DE REPRESENTANTES', 'A', 1, 99, 0, 1)");
  query.Close();
  query.Open();
  view->ApplyBestFit();
  EXPECT_GT(descricao->Width(), repasse * 2) << "a longer text widens the column";
  // A colour box column gets the fixed width of a check box, whatever its values.
  EXPECT_EQ(cor->Width(), 24) << "a colour box is as wide as a check box";
  TFont larger = view->Font();
  larger.Size = 12;
  view->SetFont(larger);
  // The width is read after the font change but before the refit, so the comparison isolates the
  // effect of measuring in the larger font.
  const int normal = descricao->Width();
  view->ApplyBestFit();
  EXPECT_GT(descricao->Width(), normal) << "measured in the view's font";
}

TEST_F(GridTest, BandedViewKeepsItsBands) {
  auto* view = new TcxGridDBBandedTableView(form);
  view->SetBands({{"Faixa", 200, true}, {"Comissão", 100, true}});
  TcxGridDBColumn* column = view->CreateColumn();
  column->SetBandIndex(1);
  EXPECT_EQ("TcxGridDBBandedTableView", view->ClassName());
  // BandIndex indexes Bands(), so column 1 falls under the second band.
  EXPECT_EQ("Comissão", view->Bands()[static_cast<std::size_t>(column->BandIndex())].Caption);
}

TEST_F(GridTest, DateEditReadsAndShowsByTheFormatSettings) {
  auto* data = Make<TcxDateEdit>("cxDateEdit1");
  TFormatSettings settings;
  settings.ShortDateFormat = "dd/mm/yyyy";
  data->SetFormatSettings(settings);
  form->Show();
  // A no-op hook takes the invalid date's error, so it is handled without showing an error box.
  application.OnException = [](TComponent*, const Exception&) {};
  TScriptedUser user = script->User(*form);
  user.Type("cxDateEdit1", "05/03/2024");
  // Clearing the active control makes the date edit lose the focus, which is when its text is
  // parsed; an invalid date refuses the exit.
  user.Do([&] { form->SetActiveControl(nullptr); });
  EXPECT_EQ("05/03/2024", data->Text());
  EXPECT_FALSE(data->Date().IsNull());
  user.Type("cxDateEdit1", "31/02/2024");
  user.Do([&] { form->SetActiveControl(nullptr); });
  EXPECT_EQ(data, form->ActiveControl()) << "an invalid date keeps the focus";
}

TEST_F(GridTest, DateEditTypingFollowsTheFormatsMask) {
  auto* data = Make<TcxDateEdit>("cxDateEdit1");
  TFormatSettings settings;
  settings.ShortDateFormat = "dd/mm/yyyy";
  data->SetFormatSettings(settings);
  // A format of fixed-width parts gives a digit mask with the separators in place.
  EXPECT_EQ(data->EditMask(), "99/99/9999");
  form->Show();
  TScriptedUser user = script->User(*form);
  struct TCase {
    const char* typed;
    const char* shown;
  };
  // Each Type starts from fresh text. Traced cases: separators come in after two digits, and
  // non-digits are dropped. Digits past the mask are ignored, and a repeated separator is dropped.
  // A typed single-digit part with its own separators is kept as typed, and the accented character
  // is dropped.
  for (const TCase& c : {TCase{"05", "05/"}, TCase{"05032024", "05/03/2024"}, TCase{"05/03/2024", "05/03/2024"},
                         TCase{"05a-03.2024", "05/03/2024"}, TCase{"050320249", "05/03/2024"},
                         TCase{"5/3/2024", "5/3/2024"}, TCase{"05//03", "05/03/"}, TCase{"é05", "05/"}}) {
    user.Type("cxDateEdit1", c.typed);
    EXPECT_EQ(data->Text(), c.shown) << c.typed;
  }
  // After "05/", the first Backspace removes the separator and the second removes the 5, leaving
  // "0".
  user.Press(VK_BACK);
  user.Press(VK_BACK);
  EXPECT_EQ(data->Text(), "0") << "Backspace takes the separator and then the digit";

  settings.ShortDateFormat = "d/m/yy";
  data->SetFormatSettings(settings);
  // Single-letter parts have no fixed width, so there is no mask and the dashes are kept as typed.
  EXPECT_EQ(data->EditMask(), "") << "a format without fixed widths has no mask";
  user.Type("cxDateEdit1", "5-3-24");
  EXPECT_EQ(data->Text(), "5-3-24");
}

}  // namespace
}  // namespace vcl::test
