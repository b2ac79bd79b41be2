/*
 * Presents a TDBGrid or a TcxGridDBTableView as a Qt table model. The constructor subscribes to
 * the source's change notices. Follow then either rebuilds the visible-column list and row count
 * (Reset) or signals a repaint of every cell. Cells are read from the source on demand, per role.
 * A source row is the table row plus one. In place edits and ticks go through setData. setData
 * moves the source to the row, then writes the cell inside RunUserAction. After a "Destroying"
 * notice both source pointers are null, and every method then answers empty.
 */
#include "platform/qt/GridControlModels.h"

#include <QBrush>

#include <algorithm>

#include "platform/core/FormatFloat.h"
#include "platform/qt/QtConversions.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/cxGrid.h"

namespace vcl::qt {

namespace {

// Left alignment, and anything else not listed, gives an empty value, so the view keeps its
// default.
QVariant QtAlignment(TAlignment alignment) {
  return alignment == TAlignment::taRightJustify ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
         : alignment == TAlignment::taCenter     ? QVariant(Qt::AlignCenter)
                                                 : QVariant();
}

}  // namespace

TGridControlModel::TGridControlModel(TComponent& source, QObject* parent)
    : QAbstractTableModel(parent),
      source_(source),
      grid_(dynamic_cast<TDBGrid*>(&source)),
      view_(dynamic_cast<TcxGridDBTableView*>(&source)) {
  listener_ = source_.SubscribeChanges([this](TComponent&, std::string_view property) { Follow(property); });
  Reset();
}

TGridControlModel::~TGridControlModel() {
  // After "Destroying" both pointers are null, so the model does not unsubscribe from a source
  // that is being destroyed.
  if (grid_ || view_) source_.UnsubscribeChanges(listener_);
}

void TGridControlModel::Follow(std::string_view property) {
  if (property == "Destroying") {
    beginResetModel();
    grid_ = nullptr;
    view_ = nullptr;
    // The reset runs between begin and end, so attached views drop every index before the source
    // goes away.
    rows_ = 0;
    columns_.clear();
    endResetModel();
  } else if (property == "Columns" || property == "Data" || property == "ContentColor" ||
             property == "ColumnAutoWidth" || property == "Editing") {
    // A new column set or a new record count changes the table's shape and needs a reset.
    // Otherwise the shape holds and only the cell contents are refreshed.
    if (property == "Columns" || SourceRowCount() != rows_)
      Reset();
    else if (rows_ > 0 && !columns_.empty())
      emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
    // Runs after either kind of refresh, so the listener sees the updated table.
    if (OnDataChanged) OnDataChanged();
  }
}

int TGridControlModel::SourceRowCount() const {
  return grid_ ? grid_->RowCount() : view_ ? view_->RowCount() : 0;
}

void TGridControlModel::Reset() {
  beginResetModel();
  columns_.clear();
  // Only visible columns are kept, by source index and in source order. Example: with columns 0, 1
  // and 2 and column 1 hidden, columns_ is {0, 2}.
  if (grid_)
    for (int i = 0; i < grid_->ColumnCount(); ++i) {
      if (grid_->Columns(i).Visible()) columns_.push_back(i);
    }
  if (view_)
    for (int i = 0; i < view_->ColumnCount(); ++i) {
      if (view_->Columns(i).Visible()) columns_.push_back(i);
    }
  rows_ = SourceRowCount();
  endResetModel();
}

int TGridControlModel::TableColumn(int sourceColumn) const {
  auto it = std::find(columns_.begin(), columns_.end(), sourceColumn);
  // With columns_ {0, 2}, source column 2 gives table column 1 and hidden column 1 gives -1.
  return it == columns_.end() ? -1 : static_cast<int>(it - columns_.begin());
}

int TGridControlModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int TGridControlModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant TGridControlModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_) return {};
  // The source's rows are counted one higher than the table's: table row 0 is read as source row
  // 1.
  const int row = index.row() + 1;
  const int column = SourceColumn(index.column());
  if (grid_) {
    if (role == Qt::DisplayRole) return ToQString(grid_->CellText(row, column));
    if (role == Qt::TextAlignmentRole) return QtAlignment(grid_->Columns(column).Alignment());
    // A TDBGrid cell answers only text and alignment.
    return {};
  }
  if (!view_) return {};
  TcxGridDBColumn& source = view_->Columns(column);
  const TcxEditKind kind = source.Properties().Kind;
  const bool checkBox = kind == TcxEditKind::CheckBox;
  switch (role) {
    // A check box shows only its tick, so it gets no display text.
    case Qt::DisplayRole: return checkBox ? QVariant() : ToQString(view_->CellStyle(row, source).Text);
    case Qt::EditRole: return ToQString(EditText(row, source));
    case Qt::DecorationRole: {
      // A colour cell shows its colour as a box.
      const Variant value = view_->CellValue(row, source);
      if (kind != TcxEditKind::ColorComboBox || value.IsNullOrEmpty()) return {};
      // The stored value is taken as a TColor and converted through ToQColor.
      return ToQColor(static_cast<TColor>(value.AsInteger()));
    }
    case Qt::CheckStateRole: {
      if (!checkBox) return {};
      // A check-box column shows no text of its own; the tick compares the value's text.
      const Variant value = view_->CellValue(row, source);
      const TField* field = source.Field();
      const bool checked =
          field && !value.IsNullOrEmpty() && field->DisplayTextOf(value) == source.Properties().ValueChecked;
      return checked ? Qt::Checked : Qt::Unchecked;
    }
    case Qt::BackgroundRole: return QBrush(ToQColor(view_->CellStyle(row, source).Color));
    case Qt::ForegroundRole: return QBrush(ToQColor(view_->CellStyle(row, source).FontColor));
    case kHandlerColoursRole: {
      const TcxCellStyle style = view_->CellStyle(row, source);
      // True when the background differs from the column's content colour, or the font colour
      // differs from a default cell style's colour.
      return style.Color != source.ContentColor() || style.FontColor != TcxCellStyle{}.FontColor;
    }
    default: return {};
  }
}

QVariant TGridControlModel::headerData(int section, Qt::Orientation orientation, int role) const {
  const bool titled = role == Qt::DisplayRole || role == Qt::TextAlignmentRole;
  if (orientation != Qt::Horizontal || !titled || section < 0 || section >= columnCount())
    return QAbstractTableModel::headerData(section, orientation, role);
  const int column = SourceColumn(section);
  if (role == Qt::TextAlignmentRole) {
    if (!view_) return {};
    const TAlignment alignment = view_->Columns(column).HeaderAlignmentHorz();
    // A left-aligned header gets vertical centring too, since QtAlignment gives nothing for left.
    return alignment == TAlignment::taLeftJustify ? QVariant(Qt::AlignLeft | Qt::AlignVCenter) : QtAlignment(alignment);
  }
  // TDBGrid headers answer only the caption; alignment was already returned empty above for them.
  if (grid_) return ToQString(grid_->Columns(column).TitleCaption());
  if (view_) return ToQString(view_->Columns(column).Caption());
  return {};
}

std::string TGridControlModel::EditText(int row, const TcxGridDBColumn& column) const {
  const Variant value = view_->CellValue(row, column);
  const TField* field = column.Field();
  if (!field || value.IsNullOrEmpty()) return {};
  // For a lookup column the field's display text of the value is returned. The editor matches this
  // against its items' key data.
  if (column.Properties().Kind == TcxEditKind::LookupComboBox) return field->DisplayTextOf(value);
  // Floats are formatted with the dataset's own format settings, the same settings Normalize reads
  // the typed text back with.
  if (field->DataType() == TFieldType::ftFloat) return FloatToStr(value.AsFloat(), view_->DataSet()->FormatSettings());
  return value.AsString();
}

bool TGridControlModel::CellEditable(const TcxGridDBColumn& column) const {
  const TcxEditKind kind = column.Properties().Kind;
  // Check boxes and colour combos are left out: a check box changes through the check-state role,
  // and a colour combo is not edited in place.
  return view_->Editing() && column.Editing() && !column.Properties().ReadOnly && kind != TcxEditKind::CheckBox &&
         kind != TcxEditKind::ColorComboBox;
}

Qt::ItemFlags TGridControlModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags result = QAbstractTableModel::flags(index);
  if (!index.isValid() || !view_) return result;
  const TcxGridDBColumn& column = view_->Columns(SourceColumn(index.column()));
  // Makes a check-box cell tickable even when it is not editable as text.
  if (column.Properties().Kind == TcxEditKind::CheckBox) result |= Qt::ItemIsUserCheckable;
  if (CellEditable(column)) result |= Qt::ItemIsEditable;
  return result;
}

bool TGridControlModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!view_ || !index.isValid() || (role != Qt::CheckStateRole && role != Qt::EditRole)) return false;
  TcxGridDBColumn& column = view_->Columns(SourceColumn(index.column()));
  const TcxEditProperties& properties = column.Properties();
  bool written = false;
  RunUserAction(&source_, [&] {
    // Moves the view to the edited row first, so EditCell changes that record and not the current
    // one. The table row plus one is the source row, as in data.
    view_->ClickRow(index.row() + 1);
    if (role == Qt::CheckStateRole) {
      written = view_->EditCell(column, Variant(value.toInt() == Qt::Checked ? properties.ValueChecked
                                                                             : properties.ValueUnchecked));
      return;
    }
    // The typed text becomes the field's kind of value by the dataset's format settings; a text that is no number
    // fails here, as the user's action, and reaches the application's error handling.
    const TField* field = column.Field();
    const std::string text = FromQString(value.toString());
    // Without a field nothing is written and setData returns false.
    written = field && view_->EditCell(column, field->Normalize(Variant(text)));
  });
  return written;
}

}  // namespace vcl::qt
