#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/DataSource.h"
#include "platform/ui/Control.h"

namespace vcl {

class TDBGrid;

// One column of a data grid: the field it shows, its title, width, alignment and visibility. A change is told to
// the grid's listeners as "Columns".
class TColumn {
 public:
  explicit TColumn(TDBGrid& grid) : grid_(grid) {}

  const std::string& FieldName() const { return field_name_; }
  void SetFieldName(const std::string& name);
  // The field of the grid's open dataset, or nullptr.
  TField* Field() const;
  const std::string& TitleCaption() const { return title_caption_; }
  void SetTitleCaption(const std::string& caption);
  TAlignment TitleAlignment() const { return title_alignment_; }
  void SetTitleAlignment(TAlignment alignment);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  int Width() const { return width_; }
  void SetWidth(int width);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool readOnly);
  int Index() const;
  TDBGrid& Grid() const { return grid_; }

 private:
  void Changed();
  TDBGrid& grid_;
  std::string field_name_;
  std::string title_caption_;
  TAlignment title_alignment_ = TAlignment::taLeftJustify;
  TAlignment alignment_ = TAlignment::taLeftJustify;
  int width_ = 64;
  bool visible_ = true;
  bool read_only_ = false;
};

// The rows a user selected in a grid with multiple selection, kept in dataset order whatever the order of the
// clicks.
class TBookmarkList {
 public:
  explicit TBookmarkList(TDBGrid& grid) : grid_(grid) {}
  int Count() const { return static_cast<int>(bookmarks_.size()); }
  const TBookmark& Items(int index) const { return bookmarks_.at(static_cast<std::size_t>(index)); }
  const std::vector<TBookmark>& Bookmarks() const { return bookmarks_; }
  // Whether the dataset's current row is selected; setting it selects or deselects that row.
  bool CurrentRowSelected() const;
  void SetCurrentRowSelected(bool selected);
  void Clear();
  // Drops the bookmarks that no longer mark a record (after a reopening, a deletion).
  void Refresh();

 private:
  TDataSet* DataSet() const;
  TDBGrid& grid_;
  std::vector<TBookmark> bookmarks_;
};

enum TDBGridOption : unsigned {
  dgEditing = 1,
  dgTitles = 2,
  dgIndicator = 4,
  dgColumnResize = 8,
  dgColLines = 16,
  dgRowLines = 32,
  dgTabs = 64,
  dgRowSelect = 128,
  dgAlwaysShowSelection = 256,
  dgConfirmDelete = 512,
  dgCancelOnExit = 1024,
  dgMultiSelect = 2048,
};
using TDBGridOptions = unsigned;

using TDBGridClickEvent = std::function<void(TColumn* Column)>;

// A grid over the records of its data source's dataset. Without columns of its own it shows one column per field,
// titled with the field name (rebuilt whenever the dataset opens). A renderer reads RowCount and CellText and is
// told "Data" when the records or the current record change, "Columns" when the columns do.
class TDBGrid : public TWinControl {
 public:
  explicit TDBGrid(TComponent* AOwner);
  ~TDBGrid() override;
  std::string ClassName() const override { return "TDBGrid"; }

  TDataSource* DataSource() const { return link_.DataSource(); }
  void SetDataSource(TDataSource* dataSource);
  TDataSet* DataSet() const { return link_.Active() ? link_.DataSet() : nullptr; }

  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  TColumn& Columns(int index) const { return *columns_.at(static_cast<std::size_t>(index)); }
  // Adds a column of the grid's own; the first one replaces the columns made from the fields.
  TColumn& AddColumn();
  bool DefaultColumns() const { return default_columns_; }

  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool v) { SetProperty(read_only_, v, "ReadOnly"); }
  TDBGridOptions Options() const { return options_; }
  void SetOptions(TDBGridOptions v) { SetProperty(options_, v, "Options"); }
  const TFont& TitleFont() const { return title_font_; }
  void SetTitleFont(const TFont& font) { SetProperty(title_font_, font, "TitleFont"); }

  int SelectedIndex() const { return selected_index_; }
  void SetSelectedIndex(int index);
  TField* SelectedField() const;
  TBookmarkList& SelectedRows() { return selected_rows_; }
  const TBookmarkList& SelectedRows() const { return selected_rows_; }

  int RowCount() const;
  // The display text of the field of `column` in the record at `row` (1-based, as RecNo).
  std::string CellText(int row, int column) const;

  // A user's click on a row (1-based): it becomes the current record; with multiple selection Ctrl adds or removes
  // it, Shift selects the rows from the current one to it, a plain click selects that row alone.
  void ClickRow(int row, TShiftState shift = ssNone);
  // A user's click on a column title.
  void ClickTitle(int column);
  // A user's change of a cell of the current record: refused on a read-only grid, column or field.
  bool EditCell(int column, const std::string& text);
  // The keys of a desktop list: arrows, Page Up/Down (by VisibleRowCount), Home and End move; with multiple
  // selection Shift and a moving key selects the rows passed over, Space selects or deselects the current row and
  // Ctrl+A selects every row.
  void DefaultKeyDown(Word& key, TShiftState shift) override;
  // How many rows the window shows at once; the window system sets it as the grid is drawn.
  int VisibleRowCount() const { return visible_row_count_; }
  void SetVisibleRowCount(int rows) { visible_row_count_ = std::max(rows, 1); }

  TDBGridClickEvent OnTitleClick;
  TDBGridClickEvent OnCellClick;

 private:
  friend class TColumn;
  friend class TBookmarkList;
  class TGridLink : public TDataLink {
   public:
    explicit TGridLink(TDBGrid& grid) : grid_(grid) {}

   protected:
    void ActiveChanged() override;
    void DataSetChanged() override;
    void RecordChanged(TField*) override;
    void DataSetScrolled() override;
    void StateChanged() override;

   private:
    TDBGrid& grid_;
  };
  void BuildDefaultColumns();
  void ColumnChanged() { Changed("Columns"); }
  void SelectRange(int from, int to);

  TGridLink link_{*this};
  std::vector<std::unique_ptr<TColumn>> columns_;
  bool default_columns_ = true;
  bool read_only_ = false;
  TDBGridOptions options_ = dgEditing | dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs |
                            dgConfirmDelete | dgCancelOnExit;
  TFont title_font_;
  int selected_index_ = 0;
  int visible_row_count_ = 10;
  TBookmarkList selected_rows_{*this};
};

}  // namespace vcl
