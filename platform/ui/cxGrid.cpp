/*
 * A table view reads its rows from the data set behind its data link, which it exposes only while
 * the link is active. It turns each field value into cell text according to the column's editor
 * kind. Footers, best-fit widths and cell styles are all derived row by row from those values and
 * texts. Columns and view point at each other: the view lists the columns it created, a column
 * removes itself from the view when destroyed, and a view destroyed first clears every column's
 * back pointer. The grid control holds one active view and drops it through free notification.
 */
#include "platform/ui/cxGrid.h"

#include <algorithm>
#include <cmath>

#include "platform/core/FormatFloat.h"
#include "platform/core/Utf8Characters.h"
#include "platform/data/DataSet.h"

namespace vcl {

// --- TcxGridDBColumn

TcxGridDBColumn::~TcxGridDBColumn() {
  // Unregistering here keeps the view's list from holding a dangling column.
  if (view_) view_->RemoveColumn(this);
}

TField* TcxGridDBColumn::Field() const {
  TDataSet* dataSet = view_ ? view_->DataSet() : nullptr;
  // With no active data set or no field name there is no field, and every cell read then gives
  // Null.
  return dataSet && !field_name_.empty() ? dataSet->FindField(field_name_) : nullptr;
}

void TcxGridDBColumn::SetProperties(TcxEditProperties v) {
  properties_ = std::move(v);
  Changed("Properties");
}

void TcxGridDBColumn::SetFooterSummary(TcxSummaryKind kind, const std::string& format) {
  footer_kind_ = kind;
  footer_format_ = format;
  Changed("FooterSummary");
}

// --- TcxGridDBTableView

TcxGridDBTableView::TcxGridDBTableView(TComponent* AOwner) : TComponent(AOwner) {}

TcxGridDBTableView::~TcxGridDBTableView() {
  // The columns are owned elsewhere, so they are only detached here, and their destructors then
  // skip RemoveColumn.
  for (TcxGridDBColumn* column : columns_) column->view_ = nullptr;
}

void TcxGridDBTableView::SetDataSource(TDataSource* dataSource) {
  link_.SetDataSource(dataSource);
  Changed("Data");
}

TcxGridDBColumn* TcxGridDBTableView::CreateColumn() {
  // The column belongs to the view's owner, so the form finds it by name. A view without an owner
  // owns the column itself.
  auto* column = new TcxGridDBColumn(Owner() ? Owner() : this);
  column->view_ = this;
  columns_.push_back(column);
  Changed("Columns");
  return column;
}

void TcxGridDBTableView::RemoveColumn(TcxGridDBColumn* column) {
  std::erase(columns_, column);
  Changed("Columns");
}

int TcxGridDBTableView::RowCount() const { return DataSet() ? DataSet()->RecordCount() : 0; }

Variant TcxGridDBTableView::CellValue(int row, const TcxGridDBColumn& column) const {
  TField* field = column.Field();
  if (!field || row < 1 || row > RowCount()) return Variant::Null();
  // The current record is read through the field's own value; other rows come from the data set by
  // field index.
  return row == DataSet()->RecNo() ? field->Value() : DataSet()->ValueAt(row, field->Index());
}

std::string TcxGridDBTableView::CellText(int row, const TcxGridDBColumn& column) const {
  TField* field = column.Field();
  const Variant value = CellValue(row, column);
  if (!field || value.IsNullOrEmpty()) return {};
  const TcxEditProperties& p = column.Properties();
  switch (p.Kind) {
    case TcxEditKind::CheckBox:
    // These kinds are drawn as a box or a colour, not as text.
    case TcxEditKind::ColorComboBox: return {};
    case TcxEditKind::LookupComboBox: {
      // The value is compared, as its display text, with each lookup key; when no key matches, the
      // cell shows nothing.
      const std::string key = field->DisplayTextOf(value);
      for (const auto& [itemKey, text] : p.LookupItems)
        if (itemKey == key) return text;
      return {};
    }
    case TcxEditKind::Text:
    case TcxEditKind::SpinEdit:
      // DisplayFormat applies only to float fields and uses the data set's format settings; other
      // fields keep their display text.
      if (!p.DisplayFormat.empty() && field->DataType() == TFieldType::ftFloat)
        return FormatFloat(p.DisplayFormat, value.AsFloat(), DataSet()->FormatSettings());
      return field->DisplayTextOf(value);
  }
  return {};
}

TcxCellStyle TcxGridDBTableView::CellStyle(int row, TcxGridDBColumn& column) {
  TcxCellStyle style;
  style.Color = column.ContentColor();
  style.Text = CellText(row, column);
  // The handler gets the text and colour already filled in and may overwrite either.
  if (OnCustomDrawCell) OnCustomDrawCell(*this, column, row, style);
  return style;
}

std::string TcxGridDBTableView::FooterText(const TcxGridDBColumn& column) const {
  if (column.FooterKind() == TcxSummaryKind::skNone) return {};
  double result = 0;
  int count = 0;
  // Null and empty cells are skipped and not counted, so the average of 10, Null and 20 is 15.
  for (int row = 1; row <= RowCount(); ++row) {
    const Variant value = CellValue(row, column);
    if (value.IsNullOrEmpty()) continue;
    // Count needs no number, so no value is converted to float for it.
    const double number = column.FooterKind() == TcxSummaryKind::skCount ? 0 : value.AsFloat();
    switch (column.FooterKind()) {
      case TcxSummaryKind::skSum:
      case TcxSummaryKind::skAverage: result += number; break;
      // The first counted value seeds min and max, so a column holding 5 and 3 yields a minimum of
      // 3 rather than 0.
      case TcxSummaryKind::skMin: result = count == 0 ? number : std::min(result, number); break;
      case TcxSummaryKind::skMax: result = count == 0 ? number : std::max(result, number); break;
      case TcxSummaryKind::skCount:
      case TcxSummaryKind::skNone: break;
    }
    ++count;
  }
  if (column.FooterKind() == TcxSummaryKind::skCount) result = count;
  // An empty column averages to 0 instead of dividing by zero.
  if (column.FooterKind() == TcxSummaryKind::skAverage) result = count ? result / count : 0;
  // Without an active data set, the default format settings are used.
  const TFormatSettings settings = DataSet() ? DataSet()->FormatSettings() : TFormatSettings{};
  return FormatFloat(column.FooterFormat(), result, settings);
}

namespace {

// The width a text takes in a cell: an average character of the font (three fifths of its height, a size-8 font
// being 11 pixels high) and the cell's margins on both sides.
int CellTextWidth(const std::string& text, const TFont& font) {
  constexpr int kMargins = 12;
  // Points become pixels at 96 per inch, plus one. Size 8 gives 8*96/72+1 = 11 and a character of
  // (33+4)/5 = 7 pixels (8 in bold), so five characters take 5*7+12 = 47 pixels.
  const int height = font.Size * 96 / 72 + 1;
  const int character = (height * 3 + 4) / 5 + ((font.Style & fsBold) ? 1 : 0);
  return Utf8Length(text) * character + kMargins;
}

}  // namespace

void TcxGridDBTableView::ApplyBestFit() {
  constexpr int kBoxWidth = 24;
  for (TcxGridDBColumn* column : columns_) {
    if (!column->Visible()) continue;
    TFont title = font_;
    // The caption is measured bold, as a header title.
    title.Style |= fsBold;
    int width = CellTextWidth(column->Caption(), title);
    const TcxEditKind kind = column->Properties().Kind;
    // Check-box and colour cells take a fixed 24 pixels whatever their value.
    for (int row = 1; row <= RowCount(); ++row)
      width = std::max(width, kind == TcxEditKind::CheckBox || kind == TcxEditKind::ColorComboBox
                                  ? kBoxWidth
                                  : CellTextWidth(CellText(row, *column), font_));
    column->SetWidth(width);
  }
}

void TcxGridDBTableView::ClickRow(int row) {
  // A row outside 1 .. RecordCount is ignored.
  if (TDataSet* dataSet = DataSet(); dataSet && row >= 1 && row <= dataSet->RecordCount()) dataSet->SetRecNo(row);
}

bool TcxGridDBTableView::EditCell(TcxGridDBColumn& column, const Variant& value) {
  TField* field = column.Field();
  const TcxEditProperties& p = column.Properties();
  // Every level must allow editing: the view, the column, its properties, the field and the data
  // set.
  if (!editing_ || !column.Editing() || p.ReadOnly || !field || field->ReadOnly() || !DataSet()->CanModify())
    return false;
  // Equal MinValue and MaxValue mean no range, and a Null value skips the check. With a range of 0
  // .. 100, 150 is refused.
  if (p.Kind == TcxEditKind::SpinEdit && p.MinValue != p.MaxValue && !value.IsNullOrEmpty()) {
    const double number = value.AsFloat();
    if (number < p.MinValue || number > p.MaxValue) return false;
  }
  // The data set is put into edit state through the link; when that fails, nothing is written.
  if (!link_.Edit()) return false;
  field->SetValue(value);
  return true;
}

// --- TcxGridDBBandedTableView

void TcxGridDBBandedTableView::SetBands(std::vector<TcxGridBand> bands) {
  bands_ = std::move(bands);
  Changed("Bands");
}

// --- TcxGrid

TcxGrid::TcxGrid(TComponent* AOwner) : TWinControl(AOwner) {
  SetTabStop(true);
  SetColor(clWindow);
}

void TcxGrid::SetActiveView(TcxGridDBTableView* view) {
  if (view == view_) return;
  // The free notification moves with the view, so a freed view is reported to this grid.
  if (view_) RemoveFreeNotification(view_);
  view_ = view;
  if (view_) FreeNotification(view_);
  Changed("ActiveView");
}

void TcxGrid::Notification(TComponent* AComponent, TOperation Operation) {
  TWinControl::Notification(AComponent, Operation);
  if (Operation == TOperation::opRemove && AComponent == view_) {
    view_ = nullptr;
    Changed("ActiveView");
  }
}

void TcxGrid::DblClick() {
  TWinControl::DblClick();
  // The view's double-click handler runs after the control's own, with the view as sender.
  if (view_ && view_->OnDblClick) view_->OnDblClick(view_);
}

void TcxGrid::DefaultKeyDown(Word& key, TShiftState shift) {
  TDataSet* dataSet = view_ ? view_->DataSet() : nullptr;
  // Only unshifted Up and Down move the current record, and the key is then zeroed. Other keys
  // pass through untouched.
  if (!dataSet || shift != ssNone) return;
  if (key == VK_DOWN)
    dataSet->Next();
  else if (key == VK_UP)
    dataSet->Prior();
  else
    return;
  key = 0;
}

}  // namespace vcl
