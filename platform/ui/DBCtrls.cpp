/*
 * Binds data-aware controls to dataset fields through their links. Each control sets
 * link_.OnDataChange to redisplay the field. Edits write their text back through OnUpdateData when
 * UpdateRecord runs on exit. Choice controls write the field on a change only after
 * link_.EditField succeeds, and their display then follows the field. A loading_ flag tells apart
 * changes the control makes while showing the field from changes made by the user or the program.
 * Numeric edits filter keys, strip thousands separators before writing and format their display
 * with masks; the calc edit opens a modal calculator.
 */
#include "platform/ui/DBCtrls.h"

#include "platform/core/FormatFloat.h"
#include "platform/core/StrUtils.h"
#include "platform/core/StrToNumber.h"
#include "platform/data/DataSet.h"
#include "platform/ui/CalculatorForm.h"
#include "platform/ui/Form.h"

namespace vcl {

// --- TDBEdit

TDBEdit::TDBEdit(TComponent* AOwner) : TFieldControl(AOwner) {
  link_.OnDataChange = [this] { ShowField(); };
  link_.OnUpdateData = [this] {
    // Runs when the link updates the record, so the field gets the text as typed.
    if (TField* field = link_.Field()) WriteText(*field, Text());
  };
  link_.OnStateChange = [this] { Changed("DataState"); };
}

void TDBEdit::ShowField() {
  // With loading_ set, the Change this triggers does not mark the link modified.
  loading_ = true;
  TField* field = link_.Field();
  // While focused and modifiable, the edit shows the field's edit text; otherwise it shows the
  // display text.
  SetText(!field ? std::string() : has_focus_ && link_.CanModify() ? EditTextOf(*field) : DisplayTextOf(*field));
  loading_ = false;
}

// False when read-only or when the field cannot be put into editing.
bool TDBEdit::BeginUserEdit() { return !ReadOnly() && link_.EditField(); }

void TDBEdit::Change() {
  if (!loading_) link_.Modified(true);
  TCustomEdit::Change();
}

void TDBEdit::DoEnter() {
  has_focus_ = true;
  // Text typed but not yet written is kept instead of being reloaded.
  if (!link_.Modified()) ShowField();
  TCustomEdit::DoEnter();
}

void TDBEdit::DoExit() {
  try {
    link_.UpdateRecord();
  } catch (...) {
    // A failed write leaves has_focus_ set, selects the text and rethrows, so the focus stays
    // here.
    SelectAll();
    throw;
  }
  // Cleared before ShowField, so the display text replaces the edit text.
  has_focus_ = false;
  ShowField();
  TCustomEdit::DoExit();
}

// --- TDBText

TDBText::TDBText(TComponent* AOwner) : TFieldControl(AOwner) {
  link_.OnDataChange = [this] {
    TField* field = link_.Field();
    SetCaption(field ? field->DisplayText() : std::string());
  };
}

// --- numeric edits

namespace {

std::string FormatNumber(const TField& field, const std::string& mask) {
  // A null field shows as empty, not as 0.
  if (field.IsNull()) return {};
  return FormatFloat(mask, field.AsFloat(), field.DataSet().FormatSettings());
}

}  // namespace

const TFormatSettings& TCustomDBNumEdit::Settings() const {
  // Used when no field is linked.
  static const TFormatSettings standard;
  TField* field = link_.Field();
  return field ? field->DataSet().FormatSettings() : standard;
}

void TCustomDBNumEdit::DefaultKeyPress(char& key) {
  const auto code = static_cast<unsigned char>(key);
  // Control characters and digits go to the normal edit handling.
  if (code < ' ' || (key >= '0' && key <= '9')) {
    TDBEdit::DefaultKeyPress(key);
    return;
  }
  const std::string& text = Text();
  // The typed character replaces the selection, so only the text outside it counts.
  const std::string before = text.substr(0, static_cast<std::size_t>(SelStart()));
  const std::string after = text.substr(static_cast<std::size_t>(SelStart() + SelLength()));
  const std::string& decimal = Settings().DecimalSeparator;
  // With "12" and the caret at 0, '-' is accepted. With the caret after "1", it is dropped because
  // before is not empty.
  if (key == '-' && before.empty() && after.find('-') == std::string::npos)
    ReplaceSelection("-");
  else if ((key == '.' || key == ',') && (before + after).find(decimal) == std::string::npos)
    ReplaceSelection(decimal);
  // Every other character is swallowed.
  key = 0;
}

void TCustomDBNumEdit::WriteText(TField& field, const std::string& text) const {
  const std::string& thousands = Settings().ThousandSeparator;
  std::string plain = text;
  // With "." as thousands separator, "1.234.567,5" becomes "1234567,5"; each search restarts where
  // the erase happened.
  if (!thousands.empty())
    for (std::size_t at = plain.find(thousands); at != std::string::npos; at = plain.find(thousands, at))
      plain.erase(at, thousands.size());
  field.SetAsString(plain);
}

void TDBNumEdit::SetDecimals(int decimals) {
  SetProperty(decimals_, decimals, "Decimals");
  // Runs even when the value did not change, so the field is redisplayed at once.
  ShowField();
}

void TDBNumEdit::SetShowSeparator(bool show) {
  SetProperty(show_separator_, show, "ShowSeparator");
  ShowField();
}

std::string TDBNumEdit::DisplayTextOf(const TField& field) const {
  // Decimals 2 with the separator shown gives the mask ",0.00"; decimals 0 without it gives "0".
  std::string mask = show_separator_ ? ",0" : "0";
  if (decimals_ > 0) mask += "." + std::string(static_cast<std::size_t>(decimals_), '0');
  return FormatNumber(field, mask);
}

void TRxDBCalcEdit::SetDisplayFormat(const std::string& format) {
  SetProperty(display_format_, format, "DisplayFormat");
  ShowField();
}

std::string TRxDBCalcEdit::DisplayTextOf(const TField& field) const {
  // An empty format falls back to the field's own display text.
  return display_format_.empty() ? field.DisplayText() : FormatNumber(field, display_format_);
}

void TRxDBCalcEdit::DropDown() {
  TForm* form = ParentForm();
  // Returns when the button is hidden, the field cannot be modified or the edit has no form.
  if (!button_visible_ || !CanModify() || !form) return;
  // The result goes in as typed, so the edit must have the focus to write it into the field when it is left.
  if (form->ActiveControl() != this) {
    if (!CanFocus()) return;
    SetFocus();
    // Focusing may still leave the focus elsewhere, and then no calculator opens.
    if (form->ActiveControl() != this) return;
  }
  // The calculator starts from the current text, or from 0 when the text does not convert.
  TCalculatorForm calculator(form, StrToFloatDef(Text(), 0, Settings()), Settings());
  calculator.SetDropDownFrom(this);
  // On Cancel, or when the field cannot be edited, the text stays as it was.
  if (calculator.ShowModal() != mrOk || !BeginUserEdit()) return;
  SelectAll();
  // The result replaces the text as if typed, so Change marks the link modified and leaving the
  // edit writes it.
  ReplaceSelection(calculator.ValueText());
}

void TRxDBCalcEdit::DefaultKeyDown(Word& key, TShiftState shift) {
  // F4 alone or Alt+Down opens the calculator; the key is zeroed so nothing else handles it.
  if ((key == VK_F4 && shift == ssNone) || (key == VK_DOWN && shift == ssAlt)) {
    key = 0;
    DropDown();
    return;
  }
  TCustomDBNumEdit::DefaultKeyDown(key, shift);
}

// --- TDBCheckBox

TDBCheckBox::TDBCheckBox(TComponent* AOwner) : TFieldEditControl(AOwner) {
  link_.OnDataChange = [this] { ShowField(); };
}

void TDBCheckBox::SetValueChecked(const std::string& v) {
  SetProperty(value_checked_, v, "ValueChecked");
  ShowField();
}

void TDBCheckBox::SetValueUnchecked(const std::string& v) {
  SetProperty(value_unchecked_, v, "ValueUnchecked");
  ShowField();
}

void TDBCheckBox::ShowField() {
  TField* field = link_.Field();
  TCheckBoxState state = TCheckBoxState::cbUnchecked;
  if (field) {
    const std::string text = field->AsString();
    // Compared without regard to case; a value matching neither string shows the box grayed.
    state = SameText(text, value_checked_)     ? TCheckBoxState::cbChecked
            : SameText(text, value_unchecked_) ? TCheckBoxState::cbUnchecked
                                               : TCheckBoxState::cbGrayed;
  }
  // loading_ makes the SetState override below only show the state.
  loading_ = true;
  TCheckBox::SetState(state);
  loading_ = false;
}

void TDBCheckBox::SetState(TCheckBoxState state) {
  if (loading_ || state == State()) {
    TCheckBox::SetState(state);
    return;
  }
  // A tick by the program or the user reaches the field when the field can take it.
  if (link_.EditField() && state != TCheckBoxState::cbGrayed)
    link_.Field()->SetAsString(state == TCheckBoxState::cbChecked ? value_checked_ : value_unchecked_);
  TCheckBox::SetState(state);
}

void TDBCheckBox::Click() {
  // A linked box whose field cannot be modified ignores clicks; an unlinked box toggles freely.
  if (link_.Field() && !CanModify()) return;
  SetChecked(!Checked());
}

// --- TDBRadioGroup

TDBRadioGroup::TDBRadioGroup(TComponent* AOwner)
    : TFieldEditControl(AOwner), values_([this] { ShowField(); }) {
  link_.OnDataChange = [this] { ShowField(); };
}

std::string TDBRadioGroup::ValueOf(int index) const {
  if (index < 0) return {};
  // Items beyond the Values list use their caption. With Items {"Sim","Não"} and Values {"S"},
  // index 0 gives "S" and index 1 gives "Não".
  return index < values_.Count() ? values_[index] : Items()[index];
}

std::string TDBRadioGroup::Value() const { return ValueOf(ItemIndex()); }

void TDBRadioGroup::ShowField() {
  TField* field = link_.Field();
  int index = -1;
  if (field) {
    const std::string text = field->AsString();
    // The first matching item wins; no match leaves -1, which selects nothing.
    for (int i = 0; i < Items().Count() && index < 0; ++i)
      if (ValueOf(i) == text) index = i;
  }
  SetItemIndex(index);
}

void TDBRadioGroup::Select(int index) {
  if (index == ItemIndex()) return;
  if (link_.Field()) {
    // When the field cannot be edited, the selection does not move.
    if (!CanModify() || !link_.EditField()) return;
    // The field shows itself at once, choosing the item already; the user's choice still clicks.
    link_.Field()->SetAsString(ValueOf(index));
  }
  SetItemIndex(index);
  Click();
}

// --- TDBComboBox

TDBComboBox::TDBComboBox(TComponent* AOwner) : TFieldEditControl(AOwner), values_([this] { ShowField(); }) {
  link_.OnDataChange = [this] { ShowField(); };
}

void TDBComboBox::ShowField() {
  TField* field = link_.Field();
  const std::string text = field ? field->AsString() : std::string();
  // Values are the keys when any are given; otherwise the captions are.
  const TItems& keys = values_.Count() > 0 ? values_ : Items();
  int index = -1;
  for (int i = 0; i < keys.Count() && index < 0; ++i)
    if (keys[i] == text) index = i;
  SetItemIndex(index);
  // An unmatched value is shown as text, except in drop-down-list style, which shows nothing.
  if (index < 0) TWinControl::SetText(Style() == TComboBoxStyle::csDropDownList ? std::string() : text);
}

void TDBComboBox::Select(int index) {
  if (link_.Field()) {
    if (!CanModify() || !link_.EditField()) return;
    const TItems& keys = values_.Count() > 0 ? values_ : Items();
    // An index outside the keys writes an empty string.
    link_.Field()->SetAsString(index >= 0 && index < keys.Count() ? keys[index] : std::string());
  }
  TComboBox::Select(index);
}

// --- TDBLookupComboBox

TDBLookupComboBox::TDBLookupComboBox(TComponent* AOwner) : TFieldEditControl(AOwner) {
  SetTabStop(true);
  SetColor(clWindow);
  link_.OnDataChange = [this] { ShowField(); };
}

void TDBLookupComboBox::SetListSource(TDataSource* listSource) {
  list_link_.SetDataSource(listSource);
  ShowField();
}

void TDBLookupComboBox::SetKeyField(const std::string& name) {
  SetProperty(key_field_, name, "KeyField");
  ShowField();
}

void TDBLookupComboBox::SetListField(const std::string& name) {
  SetProperty(list_field_, name, "ListField");
  ShowField();
}

TField* TDBLookupComboBox::ListFieldOf(const std::string& name) const {
  // No field while the list source is inactive or the name is empty.
  if (!list_link_.Active() || name.empty()) return nullptr;
  return list_link_.DataSet()->FindField(name);
}

Variant TDBLookupComboBox::KeyValue() const {
  // When linked, the field holds the key; otherwise key_value_ does.
  if (TField* field = link_.Field()) return field->Value();
  return key_value_;
}

void TDBLookupComboBox::SetKeyValue(const Variant& key) {
  if (TField* field = link_.Field()) {
    // Only the field is written; the display follows through OnDataChange.
    if (link_.EditField()) field->SetValue(key);
    return;
  }
  key_value_ = key;
  ShowField();
}

std::vector<std::string> TDBLookupComboBox::ListItems() const {
  std::vector<std::string> items;
  TField* list = ListFieldOf(list_field_);
  if (!list) return items;
  TDataSet& dataSet = *list_link_.DataSet();
  // Dataset rows are 1-based, so item i comes from row i + 1.
  for (int row = 1; row <= dataSet.RecordCount(); ++row) items.push_back(list->DisplayTextOf(dataSet.ValueAt(row, list->Index())));
  return items;
}

int TDBLookupComboBox::ItemIndex() const {
  TField* key = ListFieldOf(key_field_);
  const Variant value = KeyValue();
  // A null or empty key selects nothing.
  if (!key || value.IsNullOrEmpty()) return -1;
  TDataSet& dataSet = *list_link_.DataSet();
  const Variant wanted = key->Normalize(value);
  for (int row = 1; row <= dataSet.RecordCount(); ++row)
    if (dataSet.ValueAt(row, key->Index()) == wanted) return row - 1;
  return -1;
}

void TDBLookupComboBox::ShowField() {
  const int index = ItemIndex();
  const std::vector<std::string> items = ListItems();
  SetText(index >= 0 ? items[static_cast<std::size_t>(index)] : std::string());
  // ItemIndex is computed, not stored, so its change is announced here.
  Changed("ItemIndex");
}

void TDBLookupComboBox::Select(int index) {
  TField* key = ListFieldOf(key_field_);
  // Returns without effect when there is no key field or the index falls outside the list rows.
  if (!key || index < 0 || index >= list_link_.DataSet()->RecordCount()) return;
  if (link_.Field() && !CanModify()) return;
  SetKeyValue(list_link_.DataSet()->ValueAt(index + 1, key->Index()));
  Click();
  Change();
}

void TDBLookupComboBox::DefaultKeyDown(Word& key, TShiftState shift) {
  if (shift != ssNone) return;
  const int index = ItemIndex();
  // Down from no selection picks the first row; past the last row Select ignores it, and Up stops
  // at the first row.
  if (key == VK_DOWN) Select(index + 1);
  if (key == VK_UP && index > 0) Select(index - 1);
}

void TDBLookupComboBox::DefaultKeyPress(char& key) {
  // Control characters and space do not search.
  if (static_cast<unsigned char>(key) <= ' ') return;
  const int index = ItemStartingWith(ListItems(), ItemIndex(), key);
  if (index >= 0 && index != ItemIndex()) Select(index);
}

}  // namespace vcl
