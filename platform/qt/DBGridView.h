#pragma once

#include <QTableView>

#include <functional>
#include <vector>

#include "platform/qt/DataSetTableModel.h"

namespace vcl::qt {

// A data-aware grid: a table view over a TDataSetTableModel (no widget per row). Moving to another row moves the
// dataset there (and the grid follows the dataset when it moves on its own); a click on a column title, a double
// click and a move to another column are told to the handlers; with multiple selection the user picks several rows.
class TDBGridView : public QTableView {
 public:
  TDBGridView(TDataSource& source, std::vector<TGridColumn> columns, QWidget* parent = nullptr);

  TDataSetTableModel& Model() const { return *model_; }
  void SetMultiSelect(bool multiSelect);
  // The records (RecNo, ascending) of the selected rows.
  std::vector<int> SelectedRecNos() const;

  std::function<void(int column)> OnTitleClick;
  std::function<void()> OnDblClick;
  std::function<void(int column)> OnColEnter;

 private:
  void FollowDataSet();
  void CurrentChanged(const QModelIndex& current, const QModelIndex& previous);

  TDataSetTableModel* model_;
  bool following_ = false;
};

}  // namespace vcl::qt
