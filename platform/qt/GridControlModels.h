#pragma once

#include <QAbstractTableModel>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {
class TDBGrid;
class TcxGridDBTableView;
class TcxGridDBColumn;
class TComponent;
}  // namespace vcl

namespace vcl::qt {

// True on a cell of the grid pack's view to which the view's draw handler gave colours of its own: they are drawn
// as given, on the current and on selected rows too, as the pack draws them.
inline constexpr int kHandlerColoursRole = Qt::UserRole + 1;

// What a form's grid shows, as a Qt table: the model's grid answers every cell (one row per record, read on demand,
// so a large result costs what its visible cells cost); its "Data" and "Columns" changes reach the view. A change of
// the records' number or of the columns resets the table, any other change repaints what is visible.
class TGridControlModel : public QAbstractTableModel {
 public:
  explicit TGridControlModel(TComponent& source, QObject* parent = nullptr);
  ~TGridControlModel() override;

  // The model's column index of a visible column of the table.
  int SourceColumn(int column) const { return columns_.at(static_cast<std::size_t>(column)); }
  // The table column showing the model's column, or -1 when it is hidden.
  int TableColumn(int sourceColumn) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  // Told after the records or the current record changed, so that the view can follow the current record.
  std::function<void()> OnDataChanged;

 private:
  void Follow(std::string_view property);
  // The value of a cell as its editor takes it: a lookup's key, a number in plain digits.
  std::string EditText(int row, const TcxGridDBColumn& column) const;
  // Whether the user may change the cells of a column of the pack's view in place (check boxes are ticked instead).
  bool CellEditable(const TcxGridDBColumn& column) const;
  void Reset();
  int SourceRowCount() const;

  TComponent& source_;
  TDBGrid* grid_ = nullptr;
  TcxGridDBTableView* view_ = nullptr;
  int listener_ = 0;
  int rows_ = 0;
  std::vector<int> columns_;
};

}  // namespace vcl::qt
