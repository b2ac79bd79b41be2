/*
 * Edits grid cells in place and draws them for a TGridControlModel's table. Each table column is
 * mapped through the model to its source column. A lookup column gets a combo box whose items show
 * their texts and carry their keys as data. Every other column falls back to Qt's default editor.
 * On the way back, the chosen key is written through the model's setData in the edit role. When
 * painting, a cell the model marks with kHandlerColoursRole is drawn without the selected and
 * focus state, so the colours the model gives it are not covered by the selection highlight.
 */
#include "platform/qt/GridCellEditor.h"

#include <QComboBox>

#include "platform/qt/GridControlModels.h"
#include "platform/qt/QtConversions.h"
#include "platform/ui/cxGrid.h"

namespace vcl::qt {

TGridCellEditor::TGridCellEditor(const TcxGridDBTableView& view, const TGridControlModel& model, QObject* parent)
    : QStyledItemDelegate(parent), view_(view), model_(model) {}

bool TGridCellEditor::IsLookup(const QModelIndex& index) const {
  // The table column is first turned into the view's column, because hidden columns are left out
  // of the table.
  return view_.Columns(model_.SourceColumn(index.column())).Properties().Kind == TcxEditKind::LookupComboBox;
}

QWidget* TGridCellEditor::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
  if (!IsLookup(index)) return QStyledItemDelegate::createEditor(parent, option, index);
  auto* list = new QComboBox(parent);
  for (const auto& [key, text] : view_.Columns(model_.SourceColumn(index.column())).Properties().LookupItems)
    list->addItem(ToQString(text), ToQString(key));
  return list;
}

void TGridCellEditor::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* list = qobject_cast<QComboBox*>(editor);
  if (!list || !IsLookup(index)) return QStyledItemDelegate::setEditorData(editor, index);
  // Picks the item whose key equals the cell's edit value. When no key matches, findData gives -1
  // and the combo shows no item.
  list->setCurrentIndex(list->findData(index.data(Qt::EditRole)));
}

void TGridCellEditor::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  auto* list = qobject_cast<QComboBox*>(editor);
  if (!list || !IsLookup(index)) return QStyledItemDelegate::setModelData(editor, model, index);
  // When no item is chosen, nothing is written and the cell keeps its value.
  if (list->currentIndex() >= 0) model->setData(index, list->currentData(), Qt::EditRole);
}

void TGridCellEditor::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem drawn(option);
  // Only the copy of the option loses these flags, so the view's own selection is left as it is.
  if (index.data(kHandlerColoursRole).toBool()) drawn.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
  QStyledItemDelegate::paint(painter, drawn, index);
}

}  // namespace vcl::qt
