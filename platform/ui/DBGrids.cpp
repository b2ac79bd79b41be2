/*
 * Implements grid columns, the list of selected rows and the grid's reactions to clicks, keys and
 * dataset events. A column finds its field by name in the grid's active dataset, and each of its
 * setters reports "Columns" through the grid. The bookmark list keeps selected records sorted with
 * CompareBookmarks. The grid turns user input into record moves (SetRecNo, Next, MoveBy) and
 * selection changes, then reports "Selection". The link's callbacks rebuild default columns and
 * clear the selection when the dataset opens or closes, and drop stale bookmarks when the dataset
 * changes.
 */
#include "platform/ui/DBGrids.h"

#include <algorithm>

#include "platform/data/DataSet.h"

namespace vcl {

// --- TColumn

void TColumn::Changed() { grid_.ColumnChanged(); }

void TColumn::SetFieldName(const std::string& name) {
  field_name_ = name;
  Changed();
}

// Null when the grid has no active dataset or the column has no field name; otherwise whatever
// FindField returns for the name.
TField* TColumn::Field() const {
  TDataSet* dataSet = grid_.DataSet();
  return dataSet && !field_name_.empty() ? dataSet->FindField(field_name_) : nullptr;
}

void TColumn::SetTitleCaption(const std::string& caption) {
  title_caption_ = caption;
  Changed();
}

void TColumn::SetTitleAlignment(TAlignment alignment) {
  title_alignment_ = alignment;
  Changed();
}

void TColumn::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  Changed();
}

void TColumn::SetWidth(int width) {
  width_ = width;
  Changed();
}

void TColumn::SetVisible(bool visible) {
  visible_ = visible;
  Changed();
}

void TColumn::SetReadOnly(bool readOnly) {
  read_only_ = readOnly;
  Changed();
}

// Finds the column by address with a linear search, so the result is -1 for a column the grid does
// not hold.
int TColumn::Index() const {
  for (int i = 0; i < grid_.ColumnCount(); ++i)
    if (&grid_.Columns(i) == this) return i;
  return -1;
}

// --- TBookmarkList

TDataSet* TBookmarkList::DataSet() const { return grid_.DataSet(); }

bool TBookmarkList::CurrentRowSelected() const {
  TDataSet* dataSet = DataSet();
  // An empty dataset has no current row to bookmark, so nothing counts as selected.
  if (!dataSet || dataSet->IsEmpty()) return false;
  const TBookmark current = dataSet->GetBookmark();
  return std::find(bookmarks_.begin(), bookmarks_.end(), current) != bookmarks_.end();
}

void TBookmarkList::SetCurrentRowSelected(bool selected) {
  TDataSet* dataSet = DataSet();
  // Returning when the row is already in the wanted state keeps duplicates out of the list and
  // avoids an empty "Selection" notice.
  if (!dataSet || dataSet->IsEmpty() || selected == CurrentRowSelected()) return;
  const TBookmark current = dataSet->GetBookmark();
  if (selected) {
    // Inserts in dataset order: with rows 2 and 7 selected, selecting row 5 puts its bookmark
    // between them, whatever order the clicks came in.
    auto at = std::lower_bound(bookmarks_.begin(), bookmarks_.end(), current, [dataSet](const TBookmark& a, const TBookmark& b) {
      return dataSet->CompareBookmarks(a, b) < 0;
    });
    bookmarks_.insert(at, current);
  } else {
    std::erase(bookmarks_, current);
  }
  grid_.Changed("Selection");
}

void TBookmarkList::Clear() {
  // Reports "Selection" only when something was removed.
  if (bookmarks_.empty()) return;
  bookmarks_.clear();
  grid_.Changed("Selection");
}

void TBookmarkList::Refresh() {
  TDataSet* dataSet = DataSet();
  // Without an active dataset every bookmark is dropped. This sends no notice of its own; the
  // caller reports the change.
  std::erase_if(bookmarks_, [dataSet](const TBookmark& b) { return !dataSet || !dataSet->BookmarkValid(b); });
}

// --- TDBGrid

TDBGrid::TDBGrid(TComponent* AOwner) : TWinControl(AOwner) {
  SetTabStop(true);
  SetColor(clWindow);
}

TDBGrid::~TDBGrid() = default;

void TDBGrid::SetDataSource(TDataSource* dataSource) {
  link_.SetDataSource(dataSource);
  BuildDefaultColumns();
  Changed("Data");
}

void TDBGrid::BuildDefaultColumns() {
  // Once AddColumn has been called, the grid keeps its own columns across dataset changes.
  if (!default_columns_) return;
  columns_.clear();
  if (TDataSet* dataSet = DataSet())
    for (int i = 0; i < dataSet->FieldCount(); ++i) {
      auto column = std::make_unique<TColumn>(*this);
      // Each setter here reports "Columns" once more through TColumn::Changed, so a rebuild sends
      // several notices.
      column->SetFieldName(dataSet->Fields(i).FieldName());
      column->SetTitleCaption(dataSet->Fields(i).FieldName());
      columns_.push_back(std::move(column));
    }
  // With no fields this stays 0 while ColumnCount is 0, which SelectedField and ClickRow guard
  // against.
  selected_index_ = 0;
  Changed("Columns");
}

TColumn& TDBGrid::AddColumn() {
  // The first own column discards the field-made columns, and BuildDefaultColumns stops rebuilding
  // from then on.
  if (default_columns_) {
    default_columns_ = false;
    columns_.clear();
  }
  columns_.push_back(std::make_unique<TColumn>(*this));
  Changed("Columns");
  return *columns_.back();
}

void TDBGrid::SetSelectedIndex(int index) {
  // Out-of-range indexes are ignored, so Left at column 0 (index -1) does nothing.
  if (index < 0 || index >= ColumnCount()) return;
  SetProperty(selected_index_, index, "SelectedIndex");
}

TField* TDBGrid::SelectedField() const {
  return selected_index_ < ColumnCount() ? Columns(selected_index_).Field() : nullptr;
}

int TDBGrid::RowCount() const { return DataSet() ? DataSet()->RecordCount() : 0; }

std::string TDBGrid::CellText(int row, int column) const {
  TField* field = Columns(column).Field();
  // Rows are 1-based like RecNo. A missing field or an out-of-range row gives an empty text.
  if (!field || row < 1 || row > RowCount()) return {};
  // The current record is read through the field itself. Other rows are read from their stored
  // value at the field's index, formatted by the field.
  if (row == DataSet()->RecNo()) return field->DisplayText();
  return field->DisplayTextOf(DataSet()->ValueAt(row, field->Index()));
}

void TDBGrid::ClickRow(int row, TShiftState shift) {
  TDataSet* dataSet = DataSet();
  if (!dataSet || row < 1 || row > dataSet->RecordCount()) return;
  // Captured before the move, so a Shift range starts at the previously current row.
  const int from = dataSet->RecNo();
  dataSet->SetRecNo(row);
  if (!(options_ & dgMultiSelect)) return;
  if (shift & ssCtrl) {
    selected_rows_.SetCurrentRowSelected(!selected_rows_.CurrentRowSelected());
  } else if (shift & ssShift) {
    // Clicking row 6 from row 3 selects rows 3, 4, 5 and 6 and leaves row 6 current.
    SelectRange(from, row);
  } else {
    selected_rows_.Clear();
    selected_rows_.SetCurrentRowSelected(true);
  }
  Changed("Selection");
  if (OnCellClick && selected_index_ < ColumnCount()) OnCellClick(&Columns(selected_index_));
}

void TDBGrid::ClickTitle(int column) {
  if (column < 0 || column >= ColumnCount()) return;
  if (OnTitleClick) OnTitleClick(&Columns(column));
}

bool TDBGrid::EditCell(int column, const std::string& text) {
  if (read_only_ || !(options_ & dgEditing) || column < 0 || column >= ColumnCount()) return false;
  TColumn& target = Columns(column);
  TField* field = target.Field();
  // A non-null field implies an active dataset, so DataSet() is valid here. Edit is called last,
  // so the dataset enters editing only when every other check passes.
  if (target.ReadOnly() || !field || field->ReadOnly() || !DataSet()->CanModify() || !link_.Edit()) return false;
  field->SetAsString(text);
  return true;
}

// Leaves the last row of the range current.
void TDBGrid::SelectRange(int from, int to) {
  // Callers pass only when a dataset is active.
  TDataSet& dataSet = *DataSet();
  const int step = from <= to ? 1 : -1;
  // Inclusive in both directions: from 5 to 2 the step is -1, rows 5, 4, 3 and 2 are visited, and
  // the loop stops at 1.
  for (int row = from; row != to + step; row += step) {
    dataSet.SetRecNo(row);
    selected_rows_.SetCurrentRowSelected(true);
  }
}

void TDBGrid::DefaultKeyDown(Word& key, TShiftState shift) {
  TDataSet* dataSet = DataSet();
  if (!dataSet) return;
  const bool multiSelect = options_ & dgMultiSelect;
  if (multiSelect && shift == ssCtrl && key == 'A') {
    const int current = dataSet->RecNo();
    // SelectRange leaves the last row current, so the earlier current record is restored unless
    // its number was below 1.
    if (dataSet->RecordCount() > 0) SelectRange(1, dataSet->RecordCount());
    if (current >= 1) dataSet->SetRecNo(current);
    Changed("Selection");
    key = 0;
    return;
  }
  // Other Ctrl or Alt combinations are left unhandled and keep their key code.
  if (shift & (ssCtrl | ssAlt)) return;
  if (multiSelect && key == VK_SPACE && shift == ssNone) {
    // The current row is toggled only when there are records; the notice is sent either way.
    if (dataSet->RecordCount() > 0) selected_rows_.SetCurrentRowSelected(!selected_rows_.CurrentRowSelected());
    Changed("Selection");
    key = 0;
    return;
  }
  const int from = dataSet->RecNo();
  switch (key) {
    case VK_DOWN: dataSet->Next(); break;
    case VK_UP: dataSet->Prior(); break;
    case VK_NEXT: dataSet->MoveBy(visible_row_count_); break;
    case VK_PRIOR: dataSet->MoveBy(-visible_row_count_); break;
    case VK_HOME: dataSet->First(); break;
    case VK_END: dataSet->Last(); break;
    case VK_LEFT: SetSelectedIndex(selected_index_ - 1); break;
    case VK_RIGHT: SetSelectedIndex(selected_index_ + 1); break;
    // Keys not handled here keep their code for other handlers.
    default: return;
  }
  // Left and Right change the column, not the record. A vertical key at the first or last row also
  // counts as no move.
  const bool moved = key != VK_LEFT && key != VK_RIGHT && dataSet->RecNo() != from;
  key = 0;
  // Shift+Down from row 4 to row 5 selects rows 4 and 5. Requiring from >= 1 skips the case where
  // there was no current record before the move.
  if (multiSelect && (shift & ssShift) && moved && from >= 1) {
    SelectRange(from, dataSet->RecNo());
    Changed("Selection");
  }
}

void TDBGrid::TGridLink::ActiveChanged() {
  // The bookmarks belong to the previous opening, and the field set may differ, so the columns are
  // rebuilt.
  grid_.selected_rows_.Clear();
  grid_.BuildDefaultColumns();
  grid_.Changed("Data");
}

void TDBGrid::TGridLink::DataSetChanged() {
  // Drops bookmarks of deleted records before listeners redraw.
  grid_.selected_rows_.Refresh();
  grid_.Changed("Data");
}

void TDBGrid::TGridLink::RecordChanged(TField*) { grid_.Changed("Data"); }

void TDBGrid::TGridLink::DataSetScrolled() { grid_.Changed("Data"); }

void TDBGrid::TGridLink::StateChanged() { grid_.Changed("Data"); }

}  // namespace vcl
