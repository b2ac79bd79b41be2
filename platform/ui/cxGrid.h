#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/DataSource.h"
#include "platform/ui/Control.h"
#include "platform/ui/Graphics.h"

namespace vcl {

class TcxGridDBTableView;

// How a column of the grid pack shows and edits its values.
enum class TcxEditKind {
  Text,            // the field's display text, or DisplayFormat applied to a number
  CheckBox,        // ticked when the value's text is ValueChecked
  LookupComboBox,  // the text of the lookup item whose key is the value
  ColorComboBox,   // a colour number, drawn as that colour (ColorItems lists the colours offered)
  SpinEdit,        // a number between MinValue and MaxValue
};

struct TcxEditProperties {
  TcxEditKind Kind = TcxEditKind::Text;
  std::string DisplayFormat;  // FormatFloat mask for numbers (",0.00 %")
  std::string ValueChecked = "1";
  std::string ValueUnchecked = "0";
  std::vector<std::pair<std::string, std::string>> LookupItems;  // key text, shown text
  bool ShowLookupHeader = true;
  std::vector<TColor> ColorItems;
  bool ShowColorNames = true;
  double MinValue = 0;
  double MaxValue = 0;  // MinValue == MaxValue: no range
  bool ReadOnly = false;
};

enum class TcxSummaryKind { skNone, skSum, skMin, skMax, skCount, skAverage };

// One column of a table view; a component of the form, so that code finds it by name.
class TcxGridDBColumn : public TComponent {
 public:
  explicit TcxGridDBColumn(TComponent* AOwner) : TComponent(AOwner) {}
  ~TcxGridDBColumn() override;
  std::string ClassName() const override { return "TcxGridDBColumn"; }

  TcxGridDBTableView* GridView() const { return view_; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& v) { SetProperty(caption_, v, "Caption"); }
  const std::string& FieldName() const { return field_name_; }
  void SetFieldName(const std::string& v) { SetProperty(field_name_, v, "FieldName"); }
  TField* Field() const;
  int Width() const { return width_; }
  void SetWidth(int v) { SetProperty(width_, v, "Width"); }
  bool Visible() const { return visible_; }
  void SetVisible(bool v) { SetProperty(visible_, v, "Visible"); }
  // Options.Editing of the column.
  bool Editing() const { return editing_; }
  void SetEditing(bool v) { SetProperty(editing_, v, "Editing"); }
  const TcxEditProperties& Properties() const { return properties_; }
  void SetProperties(TcxEditProperties v);
  // Background of the column's cells (Styles.Content), clWindow by default.
  TColor ContentColor() const { return content_color_; }
  void SetContentColor(TColor v) { SetProperty(content_color_, v, "ContentColor"); }
  // Alignment of the column's title in the header (Options.HeaderAlignmentHorz).
  TAlignment HeaderAlignmentHorz() const { return header_alignment_; }
  void SetHeaderAlignmentHorz(TAlignment v) { SetProperty(header_alignment_, v, "HeaderAlignmentHorz"); }
  TcxSummaryKind FooterKind() const { return footer_kind_; }
  std::string FooterFormat() const { return footer_format_; }
  void SetFooterSummary(TcxSummaryKind kind, const std::string& format);
  // The band of a banded view the column sits in.
  int BandIndex() const { return band_index_; }
  void SetBandIndex(int v) { SetProperty(band_index_, v, "BandIndex"); }

 private:
  friend class TcxGridDBTableView;
  TcxGridDBTableView* view_ = nullptr;
  std::string caption_;
  std::string field_name_;
  int width_ = 64;
  bool visible_ = true;
  bool editing_ = true;
  TcxEditProperties properties_;
  TColor content_color_ = clWindow;
  TAlignment header_alignment_ = TAlignment::taLeftJustify;
  TcxSummaryKind footer_kind_ = TcxSummaryKind::skNone;
  std::string footer_format_;
  int band_index_ = 0;
};

// What a cell is drawn with; a per-cell draw handler may change it.
struct TcxCellStyle {
  TColor Color = clWindow;
  TColor FontColor = clWindowText;
  std::string Text;
};

using TcxCustomDrawCellEvent =
    std::function<void(TcxGridDBTableView& Sender, TcxGridDBColumn& Column, int Row, TcxCellStyle& Style)>;

// A table view of the grid pack over the records of its data controller's data source: one row per record (Row is
// 1-based, as RecNo), columns in order. Told to listeners: "Data" for records or the current record, "Columns".
class TcxGridDBTableView : public TComponent {
 public:
  explicit TcxGridDBTableView(TComponent* AOwner);
  ~TcxGridDBTableView() override;
  std::string ClassName() const override { return "TcxGridDBTableView"; }

  TDataSource* DataSource() const { return link_.DataSource(); }
  void SetDataSource(TDataSource* dataSource);
  TDataSet* DataSet() const { return link_.Active() ? link_.DataSet() : nullptr; }

  // Creates a column owned by the view's owner (the form), placed last.
  TcxGridDBColumn* CreateColumn();
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  TcxGridDBColumn& Columns(int index) const { return *columns_.at(static_cast<std::size_t>(index)); }

  bool Editing() const { return editing_; }  // OptionsData.Editing
  void SetEditing(bool v) { SetProperty(editing_, v, "Editing"); }
  bool Deleting() const { return deleting_; }
  void SetDeleting(bool v) { SetProperty(deleting_, v, "Deleting"); }
  bool GroupByBox() const { return group_by_box_; }
  void SetGroupByBox(bool v) { SetProperty(group_by_box_, v, "GroupByBox"); }
  bool Footer() const { return footer_; }
  void SetFooter(bool v) { SetProperty(footer_, v, "Footer"); }
  // OptionsView.ColumnAutoWidth: the visible columns fill the view's width together instead of keeping their widths.
  bool ColumnAutoWidth() const { return column_auto_width_; }
  void SetColumnAutoWidth(bool v) { SetProperty(column_auto_width_, v, "ColumnAutoWidth"); }
  // Gives every visible column the width of its widest text, the caption and the cells of the records there are now
  // (a check box or colour cell counts as a box), measured in the view's font.
  void ApplyBestFit();
  TFont Font() const { return font_; }
  void SetFont(const TFont& v) { SetProperty(font_, v, "Font"); }

  int RowCount() const;
  Variant CellValue(int row, const TcxGridDBColumn& column) const;
  // The text a cell shows, by the column's kind of editor.
  std::string CellText(int row, const TcxGridDBColumn& column) const;
  // The text, background and font colour of a cell, after the column's content colour and OnCustomDrawCell.
  TcxCellStyle CellStyle(int row, TcxGridDBColumn& column);
  // The footer summary of a column, formatted; empty without one.
  std::string FooterText(const TcxGridDBColumn& column) const;

  // A user's click on a row: it becomes the current record.
  void ClickRow(int row);
  // A user's change of a cell of the current record (a tick, a lookup key, a number): refused, returning false, on
  // a view, column or field that does not edit, or for a number outside the column's range.
  bool EditCell(TcxGridDBColumn& column, const Variant& value);

  TcxCustomDrawCellEvent OnCustomDrawCell;
  TNotifyEvent OnDblClick;

 private:
  friend class TcxGridDBColumn;
  class TViewLink : public TDataLink {
   public:
    explicit TViewLink(TcxGridDBTableView& view) : view_(view) {}

   protected:
    void ActiveChanged() override { view_.Changed("Data"); }
    void DataSetChanged() override { view_.Changed("Data"); }
    void RecordChanged(TField*) override { view_.Changed("Data"); }
    void DataSetScrolled() override { view_.Changed("Data"); }
    void StateChanged() override { view_.Changed("Data"); }

   private:
    TcxGridDBTableView& view_;
  };
  void RemoveColumn(TcxGridDBColumn* column);

  TViewLink link_{*this};
  std::vector<TcxGridDBColumn*> columns_;
  bool editing_ = true;
  bool deleting_ = true;
  bool group_by_box_ = true;
  bool footer_ = false;
  bool column_auto_width_ = false;
  TFont font_;
};

struct TcxGridBand {
  std::string Caption;
  int Width = 0;
  bool Visible = true;
};

// A table view whose columns sit under bands (BandIndex of each column).
class TcxGridDBBandedTableView : public TcxGridDBTableView {
 public:
  using TcxGridDBTableView::TcxGridDBTableView;
  std::string ClassName() const override { return "TcxGridDBBandedTableView"; }
  const std::vector<TcxGridBand>& Bands() const { return bands_; }
  void SetBands(std::vector<TcxGridBand> bands);

 private:
  std::vector<TcxGridBand> bands_;
};

// The grid control of the pack: shows its active view.
class TcxGrid : public TWinControl {
 public:
  explicit TcxGrid(TComponent* AOwner);
  std::string ClassName() const override { return "TcxGrid"; }
  TcxGridDBTableView* ActiveView() const { return view_; }
  void SetActiveView(TcxGridDBTableView* view);
  void DblClick() override;
  void DefaultKeyDown(Word& key, TShiftState shift) override;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  TcxGridDBTableView* view_ = nullptr;
};

}  // namespace vcl
