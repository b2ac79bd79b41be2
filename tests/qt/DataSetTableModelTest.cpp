/*
 * Checks that the table model over a dataset shows the query's rows and fields as cells, reads
 * tick boxes and background colours from the record, and writes ticks back into it. It also checks
 * that the grid view and the dataset's current record follow each other. Each test starts from a
 * fixture that creates a three-row table and opens a cached-updates query over it, ordered by
 * number. A data source is tied to that query, and the model or grid is built on that source.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTest>

#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/qt/DBGridView.h"
#include "tests/support/TestDatabase.h"

namespace vcl::qt::test {
namespace {

using vcl::test::TestDatabase;

class DataSetTableModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    database.Exec("CREATE TABLE KOVRA_PEC.CTRC (NUMERO NUMBER(10) PRIMARY KEY, CLIENTE VARCHAR2(40), "
                  "VALOR NUMBER(12,2), IMPRIMIR NUMBER(1))");
    database.Exec("INSERT INTO KOVRA_PEC.CTRC VALUES (101, 'FRIGORIFICO SUL', 1234.5, 1)");
    database.Exec("INSERT INTO KOVRA_PEC.CTRC VALUES (102, 'ATACADO NORTE', 80, 0)");
    // The NULL VALOR of record 103 is what the test without columns expects to read back as an
    // empty display string.
    database.Exec("INSERT INTO KOVRA_PEC.CTRC VALUES (103, 'MERCADO OESTE', NULL, 0)");
    query.SetDatabaseName("Data_Base");
    // Ordering by NUMERO makes model rows 0, 1 and 2 hold records 101, 102 and 103, with RecNo 1,
    // 2 and 3.
    query.SQL().Add("SELECT NUMERO, CLIENTE, VALOR, IMPRIMIR FROM KOVRA_PEC.CTRC ORDER BY NUMERO");
    query.SetCachedUpdates(true);
    source.SetDataSet(&query);
    // The query is opened only after its SQL and its data source are set, so the models built in
    // the tests find it already open.
    query.Open();
  }

  // VALOR is left out, so column 2 of the model is IMPRIMIR, which is shown as a tick box.
  static std::vector<TGridColumn> Columns() {
    TGridColumn numero{"NUMERO", "Número"};
    TGridColumn cliente{"CLIENTE", "Cliente"};
    TGridColumn imprimir{"IMPRIMIR", "Imprimir"};
    imprimir.CheckBox = true;
    return {numero, cliente, imprimir};
  }

  TestDatabase database{"qt"};
  TQuery query;
  TDataSource source;
};

TEST_F(DataSetTableModelTest, RowsAndCellsComeFromTheQuery) {
  TDataSetTableModel model(source, Columns());
  ASSERT_EQ(model.rowCount(), 3);
  ASSERT_EQ(model.columnCount(), 3);
  EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Número");
  EXPECT_EQ(model.data(model.index(1, 1), Qt::DisplayRole).toString(), "ATACADO NORTE");
  // An IMPRIMIR of 1 (record 101) reads as Checked, and a 0 (record 102) reads as Unchecked.
  EXPECT_EQ(model.data(model.index(0, 2), Qt::CheckStateRole).toInt(), Qt::Checked);
  EXPECT_EQ(model.data(model.index(1, 2), Qt::CheckStateRole).toInt(), Qt::Unchecked);
  EXPECT_TRUE(model.flags(model.index(0, 2)) & Qt::ItemIsUserCheckable);
  // RecNo counts from 1. The query stays on its first record even though row 1 was read.
  EXPECT_EQ(query.RecNo(), 1) << "reading cells does not move the dataset";
}

TEST_F(DataSetTableModelTest, WithoutColumnsEveryFieldIsShown) {
  // With an empty column list, all four selected fields become columns, and each field name is
  // used as its header.
  TDataSetTableModel model(source, {});
  ASSERT_EQ(model.columnCount(), 4);
  EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "VALOR");
  EXPECT_EQ(model.data(model.index(2, 2), Qt::DisplayRole).toString(), "");
}

TEST_F(DataSetTableModelTest, CellColoursComeFromTheHandler) {
  TDataSetTableModel model(source, Columns());
  // The handler receives the dataset's 1-based RecNo, while model rows start at 0, so recNo 2 with
  // column 1 is index(1, 1). A colour left unset makes the role return an invalid QVariant.
  model.CellColors = [](int recNo, int column) {
    TCellColors colors;
    if (recNo == 2 && column == 1) colors.Background = clYellow;
    return colors;
  };
  EXPECT_EQ(model.data(model.index(1, 1), Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 255, 0));
  EXPECT_FALSE(model.data(model.index(0, 1), Qt::BackgroundRole).isValid());
}

TEST_F(DataSetTableModelTest, TickingWritesTheFieldAndFollowsTheDataSet) {
  TDataSetTableModel model(source, Columns());
  // Row 1 is RecNo 2. Ticking it moves the dataset there, puts it in edit state and writes 1 into
  // IMPRIMIR.
  ASSERT_TRUE(model.setData(model.index(1, 2), Qt::Checked, Qt::CheckStateRole));
  EXPECT_EQ(query.RecNo(), 2);
  EXPECT_EQ(query.State(), dsEdit);
  EXPECT_EQ(query.FieldByName("IMPRIMIR").AsString(), "1");
  query.Post();
  EXPECT_EQ(model.data(model.index(1, 2), Qt::CheckStateRole).toInt(), Qt::Checked);

  // Closing the query empties the model, and reopening it brings back all three rows.
  query.Close();
  EXPECT_EQ(model.rowCount(), 0);
  query.Open();
  EXPECT_EQ(model.rowCount(), 3);
}

TEST_F(DataSetTableModelTest, GridMovesTheDataSetAndFollowsIt) {
  TDBGridView grid(source, Columns());
  grid.resize(400, 200);
  int titleClicked = -1;
  grid.OnTitleClick = [&](int column) { titleClicked = column; };
  grid.SetMultiSelect(true);

  // Model row 2 is RecNo 3. Calling First then moves the grid's current row back to 0.
  grid.setCurrentIndex(grid.Model().index(2, 1));
  EXPECT_EQ(query.RecNo(), 3);
  query.First();
  EXPECT_EQ(grid.currentIndex().row(), 0);

  // With multi-select on, whole rows 0 and 2 are selected, which map to RecNo 1 and 3.
  grid.selectionModel()->select(grid.Model().index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  grid.selectionModel()->select(grid.Model().index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  EXPECT_EQ(grid.SelectedRecNos(), (std::vector<int>{1, 3}));

  // Emitting the header's signal directly runs OnTitleClick with the column index.
  emit grid.horizontalHeader()->sectionClicked(1);
  EXPECT_EQ(titleClicked, 1);
}

}  // namespace
}  // namespace vcl::qt::test
