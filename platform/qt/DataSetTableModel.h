#pragma once

#include <QAbstractTableModel>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/DataSource.h"
#include "platform/ui/Graphics.h"

namespace vcl::qt {

// One column of a data-aware grid.
struct TGridColumn {
  std::string FieldName;
  std::string Title;  // empty: the field's name
  int Width = 0;      // pixels; 0 leaves the view's default
  // A check-box column shows a tick where the field's text is CheckedValue; ticking writes CheckedValue or
  // UncheckedValue into the field.
  bool CheckBox = false;
  std::string CheckedValue = "1";
  std::string UncheckedValue = "0";
};

// The colours of one cell; an empty one keeps the view's own.
struct TCellColors {
  std::optional<TColor> Background;
  std::optional<TColor> Text;
};

// The records of a data source's dataset as a Qt table: one row per record, read on demand through the dataset's
// record access (TDataSet::ValueAt), so that a grid over a very large result costs what its visible cells cost.
// Follows the dataset through a data link: opening, closing and changes of the record set reset the table, a change
// of the current record repaints its row.
class TDataSetTableModel : public QAbstractTableModel {
 public:
  // No columns: one per field of the dataset, in field order.
  TDataSetTableModel(TDataSource& source, std::vector<TGridColumn> columns, QObject* parent = nullptr);
  ~TDataSetTableModel() override;

  TDataSet* DataSet() const;
  const std::vector<TGridColumn>& Columns() const { return columns_; }
  const TGridColumn& Column(int index) const { return columns_.at(static_cast<std::size_t>(index)); }

  // Per-cell colours: the record (RecNo, 1-based) and the column.
  std::function<TCellColors(int recNo, int column)> CellColors;
  // Told after the dataset moved to another record.
  std::function<void()> OnScrolled;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 private:
  class TLink;
  // The last number a tick column read and whether its text is the column's CheckedValue.
  struct LastTick {
    bool known = false;
    std::uint64_t bits = 0;
    bool ticked = false;
  };
  void Reset();
  void CurrentRecordChanged();
  bool Ticked(int column, const TStoredValue& value) const;

  std::unique_ptr<TLink> link_;
  std::vector<TGridColumn> declared_;
  std::vector<TGridColumn> columns_;
  std::vector<int> field_indexes_;  // per column; -1 when the dataset has no such field
  mutable std::vector<LastTick> lastTicks_;  // per column
  int rows_ = 0;
};

}  // namespace vcl::qt
