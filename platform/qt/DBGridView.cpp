/*
 * Keeps a table view over a TDataSetTableModel and its dataset on the same record in both
 * directions. A move of the view's current cell sets the dataset's RecNo in CurrentChanged, and a
 * reset or scroll of the model brings the view back to the dataset's record in FollowDataSet. The
 * following_ flag stops the view's own moves made by FollowDataSet from being sent back to the
 * dataset. Title clicks, double clicks and column changes reach the user handlers through
 * RunUserAction.
 */
#include "platform/qt/DBGridView.h"

#include <QHeaderView>
#include <QItemSelectionModel>

#include <algorithm>

#include "platform/ui/Application.h"

namespace vcl::qt {

TDBGridView::TDBGridView(TDataSource& source, std::vector<TGridColumn> columns, QWidget* parent)
    : QTableView(parent), model_(new TDataSetTableModel(source, std::move(columns), this)) {
  setModel(model_);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  verticalHeader()->hide();
  horizontalHeader()->setSectionsClickable(true);
  for (int i = 0; i < model_->columnCount(); ++i)
    if (model_->Column(i).Width > 0) setColumnWidth(i, model_->Column(i).Width);

  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
    if (OnTitleClick) RunUserAction(nullptr, [this, column] { OnTitleClick(column); });
  });
  connect(this, &QTableView::doubleClicked, this, [this] {
    if (OnDblClick) RunUserAction(nullptr, [this] { OnDblClick(); });
  });
  connect(model_, &QAbstractItemModel::modelReset, this, [this] { FollowDataSet(); });
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current, const QModelIndex& previous) { CurrentChanged(current, previous); });
  // A move the dataset makes on its own does not reset the model, so the grid follows it through
  // this hook.
  model_->OnScrolled = [this] { FollowDataSet(); };
  // Puts the current cell on the dataset's record from the start.
  FollowDataSet();
}

void TDBGridView::SetMultiSelect(bool multiSelect) {
  setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

std::vector<int> TDBGridView::SelectedRecNos() const {
  std::vector<int> recNos;
  // View row r is record r + 1; the list is sorted so callers get ascending records whatever order
  // the selection model returns.
  for (const QModelIndex& row : selectionModel()->selectedRows()) recNos.push_back(row.row() + 1);
  std::sort(recNos.begin(), recNos.end());
  return recNos;
}

void TDBGridView::CurrentChanged(const QModelIndex& current, const QModelIndex& previous) {
  // While FollowDataSet moves the cell, the change came from the dataset and must not be sent back
  // to it.
  if (following_ || !current.isValid()) return;
  TDataSet* dataSet = model_->DataSet();
  // The dataset moves only when the row changed and it is not already there; e.g. current row 4
  // sets RecNo 5.
  if (dataSet && dataSet->Active() && current.row() != previous.row() && dataSet->RecNo() != current.row() + 1)
    RunUserAction(nullptr, [dataSet, &current] { dataSet->SetRecNo(current.row() + 1); });
  if (current.column() != previous.column() && OnColEnter)
    RunUserAction(nullptr, [this, &current] { OnColEnter(current.column()); });
  // A move the dataset refused (a post that failed) leaves the grid on the dataset's record.
  FollowDataSet();
}

void TDBGridView::FollowDataSet() {
  TDataSet* dataSet = model_->DataSet();
  // A RecNo below 1 gives no record to follow, so the view stays as it is.
  if (!dataSet || !dataSet->Active() || dataSet->RecNo() < 1) return;
  const int row = dataSet->RecNo() - 1;
  const QModelIndex current = currentIndex();
  if (current.isValid() && current.row() == row) return;
  following_ = true;
  // Keeps the column the user is in, or column 0 when there is no current cell.
  const QModelIndex target = model_->index(row, current.isValid() ? current.column() : 0);
  // In single selection the row also becomes the selection; with multiple selection only the
  // current index moves, so the rows the user picked stay selected.
  if (selectionMode() == QAbstractItemView::SingleSelection)
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  else
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::NoUpdate);
  scrollTo(target);
  following_ = false;
}

}  // namespace vcl::qt
