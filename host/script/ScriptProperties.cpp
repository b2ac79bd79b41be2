/*
 * Reads a named property of a form's component, or of a dataset its controls show, as text for a
 * script's check. ReadProperty finds the component by name and hands the property to a helper per
 * kind. Each helper tries the control classes it knows with dynamic_cast, the first that fits
 * deciding, and gives std::nullopt when none fits so the caller reports the mismatch. Every
 * failure is raised as EWindowSystemError "expected X, found Y". The check's arguments hold the
 * property at index 1, then a field name, or a row and a column, at 2 and 3.
 */
#include "host/script/ScriptProperties.h"

#include <cstdio>
#include <functional>
#include <vector>

#include "platform/core/StrUtils.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/cxGrid.h"

namespace kovra::host {
namespace {

using vcl::TComponent;

[[noreturn]] void Mismatch(const std::string& expected, const std::string& found) {
  throw vcl::EWindowSystemError("expected " + expected + ", found " + found);
}

std::string Bool(bool value) { return value ? "true" : "false"; }

// Known system colours are named; any other colour is given as "#RRGGBB" after ColorToRGB.
std::string ColorKind(vcl::TColor color) {
  switch (color) {
    case vcl::clWindow: return "window";
    case vcl::clMenu: return "menu";
    case vcl::clBtnFace: return "buttonface";
    case vcl::clWindowText: return "windowtext";
    case vcl::clHighlight: return "highlight";
    case vcl::clGrayText: return "graytext";
    default: break;
  }
  const vcl::TColor rgb = vcl::ColorToRGB(color);
  char text[8];
  // Red sits in the lowest byte, so an RGB value of 0x0000FF prints as "#FF0000".
  std::snprintf(text, sizeof text, "#%02X%02X%02X", rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
  return text;
}

// The data source of a data-aware control, grid or grid view; nullptr for anything else.
vcl::TDataSource* DataSourceOf(TComponent* component) {
  if (auto* c = dynamic_cast<vcl::TFieldControl<vcl::TCustomEdit>*>(component)) return c->DataSource();
  if (auto* c = dynamic_cast<vcl::TFieldControl<vcl::TGraphicControl>*>(component)) return c->DataSource();
  if (auto* c = dynamic_cast<vcl::TFieldControl<vcl::TCheckBox>*>(component)) return c->DataSource();
  if (auto* c = dynamic_cast<vcl::TFieldControl<vcl::TRadioGroup>*>(component)) return c->DataSource();
  if (auto* c = dynamic_cast<vcl::TFieldControl<vcl::TComboBox>*>(component)) return c->DataSource();
  if (auto* c = dynamic_cast<vcl::TFieldControl<vcl::TWinControl>*>(component)) return c->DataSource();
  if (auto* c = dynamic_cast<vcl::TDBGrid*>(component)) return c->DataSource();
  if (auto* c = dynamic_cast<vcl::TcxGridDBTableView*>(component)) return c->DataSource();
  return nullptr;
}

vcl::TDataSet* FindDataSet(const vcl::TForm& form, const std::string& name) {
  for (int i = 0; i < form.ComponentCount(); ++i) {
    TComponent* component = form.Components(i);
    // A lookup combo contributes its list source as well, so a dataset shown only as a lookup's
    // list is found too. Names compare without case, and the first component in the form's order
    // wins.
    std::vector<vcl::TDataSource*> sources{DataSourceOf(component)};
    if (auto* lookup = dynamic_cast<vcl::TDBLookupComboBox*>(component)) sources.push_back(lookup->ListSource());
    for (vcl::TDataSource* source : sources)
      if (source && source->DataSet() && vcl::SameText(source->DataSet()->Name(), name)) return source->DataSet();
  }
  return nullptr;
}

std::string StateName(vcl::TDataSetState state) {
  switch (state) {
    case vcl::dsInactive: return "inactive";
    case vcl::dsBrowse: return "browse";
    case vcl::dsEdit: return "edit";
    case vcl::dsInsert: return "insert";
  }
  // A state not listed above reads as empty text.
  return {};
}

std::optional<std::string> ReadDataSet(const vcl::TDataSet& dataSet, const std::string& property,
                                       const TScriptStep& check) {
  // State and row count are read even on a closed dataset, which counts 0 rows; a field needs it
  // open.
  if (property == "state") return StateName(dataSet.State());
  if (property == "rows") return std::to_string(dataSet.Active() ? dataSet.RecordCount() : 0);
  const std::string& fieldName = check.Args[2].Text;
  if (!dataSet.Active()) Mismatch("dataset " + dataSet.Name() + " open", "it closed");
  const vcl::TField* field = dataSet.FindField(fieldName);
  if (!field) Mismatch("a field " + fieldName + " in dataset " + dataSet.Name(), "none");
  // A null field gives no value, which differs from an empty string.
  if (field->IsNull()) return std::nullopt;
  return field->AsString();
}

std::optional<std::string> ItemOf(TComponent* component) {
  const auto item = [](const vcl::TItems& items, int index) {
    // No selection (-1) or an index past the list reads as empty text, not as a missing property.
    return index >= 0 && index < items.Count() ? items[index] : std::string();
  };
  if (auto* c = dynamic_cast<vcl::TComboBox*>(component)) return item(c->Items(), c->ItemIndex());
  if (auto* c = dynamic_cast<vcl::TListBox*>(component)) return item(c->Items(), c->ItemIndex());
  if (auto* c = dynamic_cast<vcl::TRadioGroup*>(component)) return item(c->Items(), c->ItemIndex());
  if (auto* c = dynamic_cast<vcl::TDBLookupComboBox*>(component)) {
    const std::vector<std::string> items = c->ListItems();
    const int index = c->ItemIndex();
    return index >= 0 && index < static_cast<int>(items.size()) ? items[index] : std::string();
  }
  return std::nullopt;
}

std::optional<std::string> ReadOnlyOf(TComponent* component) {
  // The first cast that fits decides: data-aware controls answer by whether they can modify their
  // field, plain edits and grids by their own ReadOnly flag.
  if (auto* c = dynamic_cast<vcl::TDBEdit*>(component)) return Bool(!c->CanModify());
  if (auto* c = dynamic_cast<vcl::TFieldEditControl<vcl::TCheckBox>*>(component)) return Bool(!c->CanModify());
  if (auto* c = dynamic_cast<vcl::TFieldEditControl<vcl::TRadioGroup>*>(component)) return Bool(!c->CanModify());
  if (auto* c = dynamic_cast<vcl::TFieldEditControl<vcl::TComboBox>*>(component)) return Bool(!c->CanModify());
  if (auto* c = dynamic_cast<vcl::TFieldEditControl<vcl::TWinControl>*>(component)) return Bool(!c->CanModify());
  if (auto* c = dynamic_cast<vcl::TCustomEdit*>(component)) return Bool(c->ReadOnly());
  if (auto* c = dynamic_cast<vcl::TDBGrid*>(component)) return Bool(c->ReadOnly());
  if (auto* c = dynamic_cast<vcl::TcxGridDBColumn*>(component))
    return Bool(!c->Editing() || c->Properties().ReadOnly || (c->GridView() && !c->GridView()->Editing()));
  if (auto* c = dynamic_cast<vcl::TcxGridDBTableView*>(component)) return Bool(!c->Editing());
  return std::nullopt;
}

std::optional<std::string> CheckedOf(TComponent* component) {
  if (auto* c = dynamic_cast<vcl::TCheckBox*>(component))
    return c->State() == vcl::TCheckBoxState::cbGrayed ? "grayed" : Bool(c->Checked());
  if (auto* c = dynamic_cast<vcl::TRadioButton*>(component)) return Bool(c->Checked());
  if (auto* c = dynamic_cast<vcl::TMenuItem*>(component)) return Bool(c->Checked());
  return std::nullopt;
}

// The view a grid shows its rows in: a data grid, or the grid pack's grid or view.
vcl::TcxGridDBTableView* ViewOf(TComponent* component) {
  // A grid pack's grid answers through its active view; a null view gives no rows and no cells.
  if (auto* grid = dynamic_cast<vcl::TcxGrid*>(component)) return grid->ActiveView();
  return dynamic_cast<vcl::TcxGridDBTableView*>(component);
}

std::optional<std::string> RowsOf(TComponent* component) {
  if (auto* grid = dynamic_cast<vcl::TDBGrid*>(component)) return std::to_string(grid->RowCount());
  if (auto* view = ViewOf(component)) return std::to_string(view->RowCount());
  return std::nullopt;
}

// A column given by its position (from 1) or by its title.
int ColumnIndex(const TScriptToken& column, int count, const std::function<std::string(int)>& title,
                const std::string& grid) {
  // An unquoted token is a position from 1: "3" gives index 2, and std::stoi raises on text that
  // is not a number. A quoted token matches a title exactly, the first equal title winning.
  if (!column.Quoted) {
    const int index = std::stoi(column.Text) - 1;
    if (index < 0 || index >= count) Mismatch("a column " + column.Text + " in " + grid, std::to_string(count) + " columns");
    return index;
  }
  for (int i = 0; i < count; ++i)
    if (title(i) == column.Text) return i;
  Mismatch("a column titled \"" + column.Text + "\" in " + grid, "none");
}

std::optional<std::string> CellOf(TComponent* component, const TScriptStep& check) {
  // Rows count from 1 and are checked against the row count before the cell is read; the row goes
  // to CellText as given.
  const int row = std::stoi(check.Args[2].Text);
  const TScriptToken& column = check.Args[3];
  const auto requireRow = [&](int rows) {
    if (row < 1 || row > rows)
      Mismatch("a row " + std::to_string(row) + " in " + component->Name(), std::to_string(rows) + " rows");
  };
  if (auto* grid = dynamic_cast<vcl::TDBGrid*>(component)) {
    requireRow(grid->RowCount());
    return grid->CellText(row, GridColumn(*grid, column));
  }
  if (auto* view = ViewOf(component)) {
    requireRow(view->RowCount());
    const int index = ColumnIndex(column, view->ColumnCount(),
                                  [view](int i) { return view->Columns(i).Caption(); }, component->Name());
    return view->CellText(row, view->Columns(index));
  }
  return std::nullopt;
}

// An empty outer value means the property does not apply to this kind of component; the caller
// then names the component's class.
std::optional<std::optional<std::string>> ReadComponent(TComponent* component, const std::string& property,
                                                       const TScriptStep& check) {
  auto* control = dynamic_cast<vcl::TControl*>(component);
  auto* item = dynamic_cast<vcl::TMenuItem*>(component);
  auto* column = dynamic_cast<vcl::TcxGridDBColumn*>(component);
  // "text" and "caption" read the same value.
  if (property == "text" || property == "caption") {
    if (control) return control->Text();
    if (item) return item->Caption();
    if (column) return column->Caption();
  } else if (property == "hint") {
    if (control) return control->Hint();
    if (item) return item->Hint();
  } else if (property == "enabled") {
    if (control) return Bool(control->EffectivelyEnabled());
    if (item) return Bool(item->Enabled());
  } else if (property == "visible") {
    // Controls answer whether they are showing; menu items and columns answer by their own Visible
    // flag.
    if (control) return Bool(control->Showing());
    if (item) return Bool(item->Visible());
    if (column) return Bool(column->Visible());
  } else if (property == "readonly") {
    if (auto value = ReadOnlyOf(component)) return value;
  } else if (property == "checked") {
    if (auto value = CheckedOf(component)) return value;
  } else if (property == "color") {
    if (control) return ColorKind(control->Color());
    if (column) return ColorKind(column->ContentColor());
  } else if (property == "item") {
    if (auto value = ItemOf(component)) return value;
  } else if (property == "page") {
    if (auto* pages = dynamic_cast<vcl::TPageControl*>(component))
      return pages->ActivePage() ? pages->ActivePage()->Name() : "none";
  } else if (property == "rows") {
    if (auto value = RowsOf(component)) return value;
  } else if (property == "cell") {
    if (auto value = CellOf(component, check)) return value;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ReadProperty(vcl::TForm& form, const std::string& name, const TScriptStep& check) {
  const std::string& property = check.Args[1].Text;
  // The form itself answers to its own name, compared without case; otherwise the name is looked
  // up among its components.
  TComponent* component = vcl::SameText(form.Name(), name) ? &form : form.FindComponent(name);
  if (!component) {
    // A dataset is reached only when no component has that name, and only for field, state and
    // rows.
    if (property == "field" || property == "state" || property == "rows")
      if (const vcl::TDataSet* dataSet = FindDataSet(form, name)) return ReadDataSet(*dataSet, property, check);
    Mismatch("a component " + name + " on form " + form.Name(), "none");
  }
  // A component found under the name cannot answer field or state, even when it shows a dataset.
  if (property == "field" || property == "state")
    Mismatch("a dataset " + name + " shown on form " + form.Name(), "a " + component->ClassName());
  // Unwraps only the outer value; an inner empty value, a null, is returned as it is.
  if (auto value = ReadComponent(component, property, check)) return *value;
  Mismatch(name + " of form " + form.Name() + " with a " + property, "a " + component->ClassName());
}

int GridColumn(const vcl::TDBGrid& grid, const TScriptToken& column) {
  // Columns are named by their title captions or by their position from 1.
  return ColumnIndex(column, grid.ColumnCount(), [&grid](int i) { return grid.Columns(i).TitleCaption(); },
                     grid.Name());
}

std::string FocusedName(const vcl::TForm& form) {
  // With no focused control the answer is "none".
  return form.ActiveControl() ? form.ActiveControl()->Name() : "none";
}

}  // namespace kovra::host
