/*
 * Presents a dataset as a Qt table model whose cells are read on demand by record number and
 * column. A private data link forwards the dataset's notifications: activation and record-set
 * changes rebuild the column-to-field map and the row count in Reset, state and record changes go
 * to CurrentRecordChanged, and scrolling goes to the OnScrolled hook. Check-box columns compare
 * the field's text with CheckedValue and write CheckedValue or UncheckedValue back, and a
 * per-column cache in Ticked avoids turning the same number into text on every row.
 */
#include "platform/qt/DataSetTableModel.h"

#include <QBrush>

#include <bit>

#include "platform/qt/QtConversions.h"
#include "platform/ui/Application.h"

namespace vcl::qt {

class TDataSetTableModel::TLink : public TDataLink {
 public:
  explicit TLink(TDataSetTableModel& model) : model_(model) {}

 protected:
  void ActiveChanged() override { model_.Reset(); }
  void DataSetChanged() override { model_.Reset(); }
  void StateChanged() override { model_.CurrentRecordChanged(); }
  void RecordChanged(TField*) override { model_.CurrentRecordChanged(); }
  // Scrolling changes no cell, so the model emits nothing and leaves the reaction to whoever set
  // OnScrolled.
  void DataSetScrolled() override {
    if (model_.OnScrolled) model_.OnScrolled();
  }

 private:
  TDataSetTableModel& model_;
};

TDataSetTableModel::TDataSetTableModel(TDataSource& source, std::vector<TGridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), link_(std::make_unique<TLink>(*this)), declared_(std::move(columns)) {
  // The source is attached before the first Reset, which reads the link's dataset to build the
  // columns.
  link_->SetDataSource(&source);
  Reset();
}

TDataSetTableModel::~TDataSetTableModel() = default;

TDataSet* TDataSetTableModel::DataSet() const { return link_->DataSet(); }

void TDataSetTableModel::Reset() {
  beginResetModel();
  // Columns are rebuilt from the declared list each time, so with none declared a dataset reopened
  // with other fields gets one column per new field.
  columns_ = declared_;
  field_indexes_.clear();
  TDataSet* dataSet = link_->Active() ? DataSet() : nullptr;
  if (columns_.empty() && dataSet)
    for (int i = 0; i < dataSet->FieldCount(); ++i) {
      TGridColumn column;
      column.FieldName = dataSet->Fields(i).FieldName();
      columns_.push_back(column);
    }
  for (const TGridColumn& column : columns_) {
    TField* field = dataSet ? dataSet->FindField(column.FieldName) : nullptr;
    // A column naming a field the dataset lacks maps to -1, and its cells come out empty.
    field_indexes_.push_back(field ? field->Index() : -1);
  }
  // The tick cache is cleared along with the columns, since a new record set may hold other
  // numbers behind any tick.
  lastTicks_.assign(columns_.size(), {});
  rows_ = dataSet ? dataSet->RecordCount() : 0;
  endResetModel();
}

void TDataSetTableModel::CurrentRecordChanged() {
  TDataSet* dataSet = DataSet();
  // With the link inactive or no dataset, the table empties through a full reset.
  if (!link_->Active() || !dataSet) return Reset();
  // An insertion or a deletion changes the number of rows: everything moves.
  if (dataSet->RecordCount() != rows_) return Reset();
  const int row = dataSet->RecNo() - 1;
  // Only the current record's row repaints; e.g. RecNo 3 repaints row 2 across all columns, and a
  // RecNo outside the counted rows is ignored.
  if (row >= 0 && row < rows_) emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int TDataSetTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int TDataSetTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant TDataSetTableModel::data(const QModelIndex& index, int role) const {
  // Rows at or past the counted rows, or an inactive link, give no data.
  if (!index.isValid() || index.row() >= rows_ || !link_->Active()) return {};
  const int fieldIndex = field_indexes_[static_cast<std::size_t>(index.column())];
  if (fieldIndex < 0) return {};
  const TGridColumn& column = columns_[static_cast<std::size_t>(index.column())];
  const int recNo = index.row() + 1;
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
      // A check-box column shows no text, only its tick.
      if (column.CheckBox) return {};
      const TDataSet& dataSet = *DataSet();
      const TField& field = dataSet.Fields(fieldIndex);
      const TStoredValue value = dataSet.StoredValueAt(recNo, fieldIndex);
      // A text field shows its text as it is stored (only TStringField has the type ftString).
      if (value.Type() == TVarType::varString && field.DataType() == TFieldType::ftString)
        return QString::fromUtf8(value.Bytes().data(), static_cast<qsizetype>(value.Bytes().size()));
      // Other values go through the field's display formatting.
      return ToQString(field.DisplayTextOf(value.ToVariant()));
    }
    case Qt::CheckStateRole: {
      if (!column.CheckBox) return {};
      return Ticked(index.column(), DataSet()->StoredValueAt(recNo, fieldIndex)) ? Qt::Checked : Qt::Unchecked;
    }
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
      if (!CellColors) return {};
      const TCellColors colors = CellColors(recNo, index.column());
      const std::optional<TColor>& color = role == Qt::BackgroundRole ? colors.Background : colors.Text;
      return color ? QVariant(QBrush(ToQColor(*color))) : QVariant();
    }
    case Qt::TextAlignmentRole: {
      // Only float fields are right-aligned; other types keep the view's default alignment.
      const bool number = DataSet()->Fields(fieldIndex).DataType() == TFieldType::ftFloat;
      return number ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    }
    default: return {};
  }
}

// A tick column holds one number or two over and over: the text of the last number read is kept, so that a screen
// of ticks turns a number into text once instead of once a row.
bool TDataSetTableModel::Ticked(int column, const TStoredValue& value) const {
  const std::string& checked = columns_[static_cast<std::size_t>(column)].CheckedValue;
  if (value.IsNullOrEmpty()) return false;
  // Text compares byte for byte with CheckedValue; other types that are not doubles compare
  // through their variant's text, with no caching.
  if (value.Type() == TVarType::varString) return value.Bytes() == checked;
  if (value.Type() != TVarType::varDouble) return value.ToVariant().AsString() == checked;
  LastTick& last = lastTicks_[static_cast<std::size_t>(column)];
  // The double's bit pattern is the cache key, and only the last value is kept: a run of rows all
  // holding 1.0 converts once, while rows alternating 1.0 and 0.0 convert on every row.
  const auto bits = std::bit_cast<std::uint64_t>(value.Number());
  if (!last.known || last.bits != bits) last = {true, bits, value.ToVariant().AsString() == checked};
  return last.ticked;
}

QVariant TDataSetTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= static_cast<int>(columns_.size()))
    return QAbstractTableModel::headerData(section, orientation, role);
  const TGridColumn& column = columns_[static_cast<std::size_t>(section)];
  // An empty title falls back to the field name.
  return ToQString(column.Title.empty() ? column.FieldName : column.Title);
}

Qt::ItemFlags TDataSetTableModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags result = QAbstractTableModel::flags(index);
  if (index.isValid() && columns_[static_cast<std::size_t>(index.column())].CheckBox)
    result |= Qt::ItemIsUserCheckable;
  return result;
}

bool TDataSetTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::CheckStateRole || !index.isValid() || !link_->Active()) return false;
  const TGridColumn& column = columns_[static_cast<std::size_t>(index.column())];
  const int fieldIndex = field_indexes_[static_cast<std::size_t>(index.column())];
  if (!column.CheckBox || fieldIndex < 0) return false;
  TDataSet& dataSet = *DataSet();
  // Any check state other than Qt::Checked writes UncheckedValue.
  const bool checked = value.toInt() == Qt::Checked;
  bool written = false;
  // A tick is a user's edit of the record: a dataset that cannot take it refuses through the usual error path.
  RunUserAction(nullptr, [&] {
    // The dataset moves to the ticked record first, since Edit and the field write act on the
    // current record.
    dataSet.SetRecNo(index.row() + 1);
    if (!link_->Edit()) return;
    dataSet.Fields(fieldIndex).SetAsString(checked ? column.CheckedValue : column.UncheckedValue);
    written = true;
  });
  if (written) emit dataChanged(index, index);
  return written;
}

}  // namespace vcl::qt
