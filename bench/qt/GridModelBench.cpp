// A data-aware grid over a 100,000-row query: building the table model on the open query and reading the cells of
// one screen of rows (what a view asks for when it opens and at each scroll), at rows spread over the whole result;
// directly over the dataset, through a form's grid control, and beside Qt's own QSqlQueryModel over the same file
// through Qt's SQLite driver.

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <QLocale>
#include <QSqlDatabase>
#include <QSqlQueryModel>
#include <QStyledItemDelegate>

#include <memory>
#include <stdexcept>
#include <string>

#include "bench/common/QtApplication.h"
#include "platform/data/Database.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/qt/DataSetTableModel.h"
#include "platform/qt/GridControlModels.h"
#include "platform/ui/DBGrids.h"
#include "tests/support/TestDatabase.h"

namespace vcl::qt {
namespace {

constexpr int kRows = 100000;
constexpr int kVisibleRows = 40;

// Writes the rows straight into the file, so that the benchmark measures the grid and not the inserts.
void FillDatabase(const std::string& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open " + path);
  const char* sql =
      "CREATE TABLE FRETES (NUMERO INTEGER PRIMARY KEY, CLIENTE VARCHAR2(40), VALOR NUMBER(12,2), EMISSAO DATE, "
      "IMPRIMIR NUMBER(1));"
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
      "INSERT INTO FRETES SELECT i, 'CLIENTE ' || i, i * 1.25, '2026-12-15 00:00:00', i % 2 FROM n;";
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
  std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  if (rc != SQLITE_OK) throw std::runtime_error(message);
}

const char* const kSql = "SELECT NUMERO, CLIENTE, VALOR, EMISSAO, IMPRIMIR FROM FRETES ORDER BY NUMERO";

class GridFixture {
 public:
  GridFixture() {
    FillDatabase(database_.Path().string());
    query.SetDatabaseName("Data_Base");
    query.SQL().Add(kSql);
    source.SetDataSet(&query);
    query.Open();
    if (query.RecordCount() != kRows) throw std::runtime_error("the query did not read every row");
    qt = QSqlDatabase::addDatabase("QSQLITE", "qt_grid_bench");
    qt.setDatabaseName(QString::fromStdString(database_.Path().string()));
    if (!qt.open()) throw std::runtime_error("Qt SQL cannot open the bench file");
  }
  ~GridFixture() {
    query.Close();
    qt.close();
  }

  TQuery query;
  TDataSource source;
  QSqlDatabase qt;

 private:
  test::TestDatabase database_{"qt_grid_bench"};
};

GridFixture& Grid() {
  kovra::bench::StartQtApplication("qt_bench");
  static GridFixture fixture;
  return fixture;
}

std::vector<TGridColumn> Columns() {
  std::vector<TGridColumn> columns(5);
  columns[0].FieldName = "NUMERO";
  columns[1].FieldName = "CLIENTE";
  columns[2].FieldName = "VALOR";
  columns[3].FieldName = "EMISSAO";
  columns[4].FieldName = "IMPRIMIR";
  columns[4].CheckBox = true;
  return columns;
}

// Every cell a view paints for one screen of rows starting at `top`: its value and its tick, and the text the
// view's delegate paints from the value (Qt's own model hands numbers over as numbers, which the delegate formats).
void ReadScreen(const QAbstractItemModel& model, int top) {
  static const QStyledItemDelegate delegate;
  const QLocale locale;
  for (int row = top; row < top + kVisibleRows; ++row)
    for (int column = 0; column < model.columnCount(); ++column) {
      const QModelIndex index = model.index(row, column);
      benchmark::DoNotOptimize(delegate.displayText(model.data(index, Qt::DisplayRole), locale));
      benchmark::DoNotOptimize(model.data(index, Qt::CheckStateRole));
    }
}

void BM_OpenGridOnTheQuery(benchmark::State& state) {
  GridFixture& grid = Grid();
  for (auto _ : state) {
    TDataSetTableModel model(grid.source, Columns());
    ReadScreen(model, 0);
  }
}
BENCHMARK(BM_OpenGridOnTheQuery)->Unit(benchmark::kMicrosecond);

void BM_ScrollThroughTheGrid(benchmark::State& state) {
  GridFixture& grid = Grid();
  TDataSetTableModel model(grid.source, Columns());
  int top = 0;
  for (auto _ : state) {
    ReadScreen(model, top);
    top = (top + 7919) % (kRows - kVisibleRows);
  }
}
BENCHMARK(BM_ScrollThroughTheGrid)->Unit(benchmark::kMicrosecond);

// Qt's own model over the same statement: executed and its first rows fetched when the model is built.
void BM_OpenQSqlQueryModel(benchmark::State& state) {
  GridFixture& grid = Grid();
  for (auto _ : state) {
    QSqlQueryModel model;
    model.setQuery(kSql, grid.qt);
    ReadScreen(model, 0);
  }
}
BENCHMARK(BM_OpenQSqlQueryModel)->Unit(benchmark::kMicrosecond);

// Scrolled as a view scrolls it, with every row fetched before the screens are read, as ours holds every row.
void BM_ScrollThroughQSqlQueryModel(benchmark::State& state) {
  GridFixture& grid = Grid();
  QSqlQueryModel model;
  model.setQuery(kSql, grid.qt);
  while (model.canFetchMore()) model.fetchMore();
  int top = 0;
  for (auto _ : state) {
    ReadScreen(model, top);
    top = (top + 7919) % (kRows - kVisibleRows);
  }
}
BENCHMARK(BM_ScrollThroughQSqlQueryModel)->Unit(benchmark::kMicrosecond);

// The same through a form's data grid control, the way a drawn form shows it.
void BM_OpenFormGridOnTheQuery(benchmark::State& state) {
  GridFixture& grid = Grid();
  TDBGrid control(nullptr);
  control.SetDataSource(&grid.source);
  for (auto _ : state) {
    TGridControlModel model(control);
    ReadScreen(model, 0);
  }
}
BENCHMARK(BM_OpenFormGridOnTheQuery)->Unit(benchmark::kMicrosecond);

void BM_ScrollThroughTheFormGrid(benchmark::State& state) {
  GridFixture& grid = Grid();
  TDBGrid control(nullptr);
  control.SetDataSource(&grid.source);
  TGridControlModel model(control);
  int top = 0;
  for (auto _ : state) {
    ReadScreen(model, top);
    top = (top + 7919) % (kRows - kVisibleRows);
  }
}
BENCHMARK(BM_ScrollThroughTheFormGrid)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vcl::qt
