/*
 * Checks the Qt table views behind TDBGrid and TcxGrid against a query on a five-row test table.
 * The fixture fills NUMERO 101 to 105, CLIENTE 'CLIENTE 1' to 'CLIENTE 5' and IMPRIMIR as i modulo
 * 2, so rows hold 1, 0, 1, 0, 1. It opens the query through a data source that each grid binds to.
 * Tests click and type on the tables and check that the query's current record and the grid's
 * selection follow. They also read cell text, check states, colours, flags and editors back
 * through the Qt model.
 */
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QTableView>
#include <QTest>

#include <memory>
#include <vector>

#include "platform/data/DataSource.h"
#include "platform/qt/FooterTableView.h"
#include "platform/qt/QtConversions.h"
#include "platform/data/Query.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/cxGrid.h"
#include "tests/qt/QtFixture.h"
#include "tests/support/TestDatabase.h"

namespace vcl::qt::test {
namespace {

using vcl::test::TestDatabase;

class GridControlTest : public QtFixture {
 protected:
  void SetUp() override {
    QtFixture::SetUp();
    database = std::make_unique<TestDatabase>("qt");
    database->Exec("CREATE TABLE KOVRA_PEC.CTRC (NUMERO NUMBER(10) PRIMARY KEY, CLIENTE VARCHAR2(40), "
                   "IMPRIMIR NUMBER(1))");
    for (int i = 1; i <= 5; ++i)
      database->Exec("INSERT INTO KOVRA_PEC.CTRC VALUES (" + std::to_string(100 + i) + ", 'CLIENTE " +
                     std::to_string(i) + "', " + std::to_string(i % 2) + ")");
    query.SetDatabaseName("Data_Base");
    // Rows come back ordered by NUMERO, so model row r is query record r+1 in every test below.
    query.SQL().Add("SELECT NUMERO, CLIENTE, IMPRIMIR FROM KOVRA_PEC.CTRC ORDER BY NUMERO");
    query.SetCachedUpdates(true);
    source.SetDataSet(&query);
    query.Open();
  }

  void TearDown() override {
    // The form and its grids are freed first, while the query and data source they are bound to
    // still exist; the query is closed before the database goes.
    delete form;
    form = nullptr;
    QtFixture::TearDown();
    query.Close();
    database.reset();
  }

  QTableView* Table(TControl& control) { return WidgetOf<QTableView>(control); }
  // Clicks the middle of the row's first cell; visualRect is in viewport coordinates, so the click
  // goes to the viewport, not the table.
  void ClickRow(QTableView& table, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QRect cell = table.visualRect(table.model()->index(row, 0));
    QTest::mouseClick(table.viewport(), Qt::LeftButton, modifiers, cell.center());
  }

  std::unique_ptr<TestDatabase> database;
  TQuery query;
  TDataSource source;
};

TEST_F(GridControlTest, DataGridShowsTheRecordsAndMovesTheDataSet) {
  auto* grid = Make<TDBGrid>("G_Fretes");
  grid->SetBounds(0, 0, 400, 200);
  grid->SetOptions(grid->Options() | dgMultiSelect | dgRowSelect);
  grid->SetDataSource(&source);
  int titleClicked = -1;
  grid->OnTitleClick = [&](TColumn* column) { titleClicked = column->Index(); };
  ShowForm();
  QTableView* table = Table(*grid);
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->model()->rowCount(), 5);
  EXPECT_EQ(table->model()->headerData(1, Qt::Horizontal).toString(), "CLIENTE");
  EXPECT_EQ(table->model()->index(2, 1).data().toString(), "CLIENTE 3");

  // Clicking model row 3 moves the data set to record 4 and gives the grid the form's focus.
  ClickRow(*table, 3);
  EXPECT_EQ(query.RecNo(), 4);
  EXPECT_EQ(form->ActiveControl(), grid);
  ClickRow(*table, 1, Qt::ControlModifier);
  EXPECT_EQ(grid->SelectedRows().Count(), 2) << "the plainly clicked row and the one Ctrl adds";

  // The current row is 1 after the Ctrl click, so Down goes to row 2, record 3; Right then moves
  // the selected column to 1.
  QTest::keyClick(table, Qt::Key_Down);
  EXPECT_EQ(query.RecNo(), 3);
  EXPECT_EQ(table->currentIndex().row(), 2);
  QTest::keyClick(table, Qt::Key_Right);
  EXPECT_EQ(grid->SelectedIndex(), 1);
  EXPECT_EQ(table->currentIndex().column(), 1);
  // Moving the data set from code moves the table too: Last lands on row 4 of 5.
  query.Last();
  EXPECT_EQ(table->currentIndex().row(), 4);

  // Emitting the header signal plays a click on the CLIENTE title; OnTitleClick gets that column,
  // index 1.
  emit table->horizontalHeader()->sectionClicked(1);
  EXPECT_EQ(titleClicked, 1);
}

TEST_F(GridControlTest, MultipleSelectionDrawnIsTheModels) {
  auto* grid = Make<TDBGrid>("G_Fretes");
  grid->SetBounds(0, 0, 400, 200);
  grid->SetOptions(grid->Options() | dgMultiSelect | dgRowSelect);
  grid->SetDataSource(&source);
  // Records 2, 3 and 5 are selected through the model before the table exists; as model rows they
  // are 1, 2 and 4.
  for (int recNo : {2, 3, 5}) {
    query.SetRecNo(recNo);
    grid->SelectedRows().SetCurrentRowSelected(true);
  }
  ShowForm();
  QTableView* table = Table(*grid);
  ASSERT_NE(table, nullptr);
  // Reports selected rows plus one, so the list reads as record numbers and compares directly with
  // the RecNo values set above.
  auto selectedRows = [table] {
    std::vector<int> rows;
    for (int row = 0; row < table->model()->rowCount(); ++row)
      if (table->selectionModel()->isRowSelected(row, {})) rows.push_back(row + 1);
    return rows;
  };
  EXPECT_EQ(selectedRows(), (std::vector<int>{2, 3, 5})) << "selected by program before the window was drawn";

  // Row 2 is record 3, one of the three selected, so the Ctrl click removes it and leaves two.
  ClickRow(*table, 2, Qt::ControlModifier);
  EXPECT_EQ(grid->SelectedRows().Count(), 2);
  EXPECT_EQ(selectedRows(), (std::vector<int>{2, 5})) << "a Ctrl click on a selected row lets it go";
  grid->SelectedRows().Clear();
  EXPECT_TRUE(selectedRows().empty());

  ClickRow(*table, 3);
  EXPECT_EQ(selectedRows(), (std::vector<int>{4})) << "a plain click selects that row alone";
  table->setFocus();
  // Shift+Down from row 3 extends the selection to row 4, so records 4 and 5.
  QTest::keyClick(table, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(selectedRows(), (std::vector<int>{4, 5})) << "Shift+Down extends it";
  QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(grid->SelectedRows().Count(), 5) << "Ctrl+A selects every row";
  const QPalette palette = table->palette();
  EXPECT_EQ(palette.color(QPalette::Inactive, QPalette::Highlight), palette.color(QPalette::Active, QPalette::Highlight))
      << "the selection is as plain in a window that is not the active one";
}

TEST_F(GridControlTest, AMultipleSelectionGridSaysUnderItsRowsHowManyAreSelected) {
  auto* grid = Make<TDBGrid>("G_Fretes");
  grid->SetBounds(0, 0, 400, 200);
  grid->SetOptions(grid->Options() | dgMultiSelect | dgRowSelect);
  grid->SetDataSource(&source);
  // A second grid on the same source without dgMultiSelect, to check that it gets no count.
  auto* single = Make<TDBGrid>("G_Itens");
  single->SetBounds(0, 210, 400, 80);
  single->SetDataSource(&source);
  ShowForm();
  // The multiple selection grid's table is a TFooterTableView, which carries the count text and
  // where it is drawn.
  auto* table = dynamic_cast<TFooterTableView*>(Table(*grid));
  ASSERT_NE(table, nullptr);

  // The text has its own wording for none, the singular for one record and the plural from two on.
  EXPECT_EQ(table->StatusText(), "Nenhum registro selecionado");
  ClickRow(*table, 1);
  EXPECT_EQ(table->StatusText(), "1 registro selecionado");
  ClickRow(*table, 3, Qt::ControlModifier);
  EXPECT_EQ(table->StatusText(), "2 registros selecionados");
  table->setFocus();
  // Ctrl+A reaches the table only with the focus on it, hence setFocus.
  QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(table->StatusText(), "5 registros selecionados");
  grid->SelectedRows().Clear();
  EXPECT_EQ(table->StatusText(), "Nenhum registro selecionado") << "a selection cleared by the program";

  // The count sits in a strip below the viewport and within the table's own height.
  const QRect status = table->StatusGeometry();
  EXPECT_TRUE(status.isValid());
  EXPECT_GT(status.top(), table->viewport()->geometry().bottom()) << "under the rows, not over them";
  EXPECT_LE(status.bottom(), table->height());
  EXPECT_FALSE(dynamic_cast<TFooterTableView*>(Table(*single))->StatusGeometry().isValid())
      << "a grid without multiple selection has no count";
}

TEST_F(GridControlTest, AnEmptyListSaysSo) {
  auto* grid = Make<TDBGrid>("G_Fretes");
  grid->SetBounds(0, 0, 400, 200);
  grid->SetDataSource(&source);
  ShowForm();
  // The empty-list message is a QLabel inside the viewport, hidden while the query has rows.
  auto* empty = Table(*grid)->viewport()->findChild<QLabel*>();
  ASSERT_NE(empty, nullptr);
  EXPECT_FALSE(empty->isVisible());
  query.Close();
  query.SQL().Clear();
  // No NUMERO is negative, so this query opens empty and the label has to show without any other
  // call.
  query.SQL().Add("SELECT NUMERO, CLIENTE, IMPRIMIR FROM KOVRA_PEC.CTRC WHERE NUMERO < 0");
  query.Open();
  EXPECT_TRUE(empty->isVisible());
  EXPECT_EQ(empty->text(), "<Nenhum dado para exibir>");
}

TEST_F(GridControlTest, PackGridShowsCheckBoxesAndCellColours) {
  auto* cx = Make<TcxGrid>("cxGrid1");
  cx->SetBounds(0, 0, 400, 200);
  // The view shows only the columns created on it, so the model has two columns although the query
  // has three.
  auto* view = new TcxGridDBTableView(form);
  view->SetDataSource(&source);
  TcxGridDBColumn* numero = view->CreateColumn();
  numero->SetCaption("Número");
  numero->SetFieldName("NUMERO");
  TcxGridDBColumn* imprimir = view->CreateColumn();
  imprimir->SetCaption("Imprimir");
  imprimir->SetFieldName("IMPRIMIR");
  TcxEditProperties check;
  check.Kind = TcxEditKind::CheckBox;
  // With check box properties IMPRIMIR comes out through the check state role: row 0 holds 1 and
  // reads Checked, row 1 holds 0 and reads Unchecked.
  imprimir->SetProperties(check);
  // The handler's row counts from 1, so row 2 is model row 1, whose NUMERO cell is then expected
  // in yellow.
  view->OnCustomDrawCell = [](TcxGridDBTableView&, TcxGridDBColumn& column, int row, TcxCellStyle& style) {
    if (row == 2 && column.FieldName() == "NUMERO") style.Color = clYellow;
  };
  cx->SetActiveView(view);
  ShowForm();
  QTableView* table = Table(*cx);
  ASSERT_NE(table, nullptr);
  QAbstractItemModel& model = *table->model();
  ASSERT_EQ(model.columnCount(), 2);
  EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Número");
  EXPECT_EQ(model.index(0, 1).data(Qt::CheckStateRole).toInt(), Qt::Checked);
  EXPECT_EQ(model.index(1, 1).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
  EXPECT_EQ(model.index(1, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 255, 0));

  // Setting the check state on model row 1 moves the query to record 2 and writes 1 to IMPRIMIR,
  // which the model then reads back as Checked.
  EXPECT_TRUE(model.setData(model.index(1, 1), Qt::Checked, Qt::CheckStateRole));
  EXPECT_EQ(query.RecNo(), 2);
  EXPECT_EQ(query.FieldByName("IMPRIMIR").AsString(), "1");
  EXPECT_EQ(model.index(1, 1).data(Qt::CheckStateRole).toInt(), Qt::Checked);
}

// A handler that colours the current row, as the indicator list does, wins over the selection's highlight.
TEST_F(GridControlTest, PackGridPaintsTheDrawHandlersColoursOverTheSelection) {
  auto* cx = Make<TcxGrid>("cxGrid1");
  cx->SetBounds(0, 0, 400, 200);
  auto* view = new TcxGridDBTableView(form);
  view->SetDataSource(&source);
  view->CreateColumn()->SetFieldName("NUMERO");
  view->CreateColumn()->SetFieldName("CLIENTE");
  constexpr TColor kCurrentRow = 6956042;
  // The handler colours only the row equal to the query's current record, with a white font.
  view->OnCustomDrawCell = [this](TcxGridDBTableView&, TcxGridDBColumn&, int row, TcxCellStyle& style) {
    if (row != query.RecNo()) return;
    style.Color = kCurrentRow;
    style.FontColor = clWhite;
  };
  cx->SetActiveView(view);
  ShowForm();
  QTableView* table = Table(*cx);
  ASSERT_NE(table, nullptr);
  // Clicking model row 1 makes record 2 current and selects that row, so the same cell is both
  // selected and coloured by the handler.
  ClickRow(*table, 1);
  ASSERT_EQ(query.RecNo(), 2);
  ASSERT_TRUE(table->selectionModel()->isRowSelected(1, {}));

  // The viewport is grabbed and sampled just inside each row's first cell: the handler's colour
  // shows on the selected row, while row 0 keeps the plain window colour.
  const QImage picture = table->viewport()->grab().toImage();
  const QRect current = table->visualRect(table->model()->index(1, 0));
  const QRect other = table->visualRect(table->model()->index(0, 0));
  EXPECT_EQ(picture.pixelColor(current.left() + 2, current.center().y()), ToQColor(kCurrentRow));
  EXPECT_EQ(picture.pixelColor(other.left() + 2, other.center().y()), ToQColor(clWindow));
}

TEST_F(GridControlTest, PackGridEditsLookupCellsInPlaceAndShowsColours) {
  // Every CLIENTE becomes F, a key of the lookup below, and the query is reopened so the grid sees
  // the new values.
  database->Exec("UPDATE KOVRA_PEC.CTRC SET CLIENTE = 'F'");
  query.Close();
  query.Open();
  auto* cx = Make<TcxGrid>("cxGrid1");
  cx->SetBounds(0, 0, 400, 200);
  auto* view = new TcxGridDBTableView(form);
  view->SetDataSource(&source);
  TcxGridDBColumn* numero = view->CreateColumn();
  numero->SetFieldName("NUMERO");
  numero->SetEditing(false);
  TcxGridDBColumn* tipo = view->CreateColumn();
  tipo->SetFieldName("CLIENTE");
  TcxEditProperties lookup;
  lookup.Kind = TcxEditKind::LookupComboBox;
  lookup.LookupItems = {{"F", "Fixo"}, {"V", "Variável"}};
  tipo->SetProperties(lookup);
  // The content colour comes back as the background role of that column's cells.
  tipo->SetContentColor(8454143);
  TcxGridDBColumn* cor = view->CreateColumn();
  cor->SetFieldName("IMPRIMIR");
  TcxEditProperties color;
  color.Kind = TcxEditKind::ColorComboBox;
  cor->SetProperties(color);
  cx->SetActiveView(view);
  ShowForm();
  QTableView* table = Table(*cx);
  ASSERT_NE(table, nullptr);
  QAbstractItemModel& model = *table->model();
  EXPECT_EQ(model.index(0, 1).data().toString(), "Fixo");
  EXPECT_EQ(model.index(0, 1).data(Qt::EditRole).toString(), "F") << "the editor takes the key";
  EXPECT_EQ(model.index(0, 1).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 255, 128));
  EXPECT_EQ(model.index(0, 2).data(Qt::DecorationRole).value<QColor>(), QColor(1, 0, 0)) << "the colour number is red, green and blue bytes";
  EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
  EXPECT_TRUE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
  EXPECT_FALSE(model.flags(model.index(0, 2)) & Qt::ItemIsEditable) << "a colour is shown, not chosen";

  table->setCurrentIndex(model.index(2, 1));
  // Opening the editor on a lookup cell makes a QComboBox holding the two lookup items in their
  // given order.
  table->edit(model.index(2, 1));
  auto* editor = table->findChild<QComboBox*>();
  ASSERT_NE(editor, nullptr);
  ASSERT_EQ(editor->count(), 2);
  EXPECT_EQ(editor->itemText(1), "Variável");
  editor->setCurrentIndex(1);
  // Writing back from the editor stores the key V, not the shown text, in record 3, and the cell
  // then shows Variável.
  table->itemDelegate()->setModelData(editor, &model, model.index(2, 1));
  EXPECT_EQ(query.RecNo(), 3);
  EXPECT_EQ(query.FieldByName("CLIENTE").AsString(), "V");
  EXPECT_EQ(model.index(2, 1).data().toString(), "Variável");

  EXPECT_EQ(table->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
  // Turning on column auto width switches the live header from user-sized to stretched columns.
  view->SetColumnAutoWidth(true);
  EXPECT_EQ(table->horizontalHeader()->sectionResizeMode(0), QHeaderView::Stretch);
}

}  // namespace
}  // namespace vcl::qt::test
