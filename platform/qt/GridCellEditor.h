#pragma once

#include <QStyledItemDelegate>

namespace vcl {
class TcxGridDBTableView;
}

namespace vcl::qt {

class TGridControlModel;

// Edits a cell of a column of the grid pack's view in place: a lookup column by a list of its items' texts (the
// chosen item's key goes into the field), any other editable column by its text. What is chosen or typed goes back
// through the model, as the user's change of the cell. Cells that the view's draw handler coloured keep their colours
// on a selected row.
class TGridCellEditor : public QStyledItemDelegate {
 public:
  TGridCellEditor(const TcxGridDBTableView& view, const TGridControlModel& model, QObject* parent);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  bool IsLookup(const QModelIndex& index) const;

  const TcxGridDBTableView& view_;
  const TGridControlModel& model_;
};

}  // namespace vcl::qt
