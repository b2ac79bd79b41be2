#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/FormatSettings.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/StdCtrls.h"

namespace vcl {

// Data-aware controls show one field of the current record of their data source's dataset and write the user's
// changes back. They follow the dataset: opening, closing, scrolling and state changes show the field again, and
// a control cannot be changed by the user while its field or dataset is read-only (CanModify).

// The link to the data source and the field that every data-aware control has, on top of the plain control it
// extends (TBase: an edit box, a check box ...).
template <class TBase>
class TFieldControl : public TBase {
 public:
  using TBase::TBase;
  // The link lets go of its data source when it goes, which is after the derived control's members are gone: it
  // must not call back into them then.
  ~TFieldControl() override {
    link_.OnDataChange = nullptr;
    link_.OnUpdateData = nullptr;
    link_.OnStateChange = nullptr;
  }

  TDataSource* DataSource() const { return link_.DataSource(); }
  // Shows the field of the new data source at once.
  void SetDataSource(TDataSource* dataSource) {
    link_.SetDataSource(dataSource);
    link_.Reset();
  }
  const std::string& DataField() const { return link_.FieldName(); }
  void SetDataField(const std::string& name) { link_.SetFieldName(name); }
  TField* Field() const { return link_.Field(); }

 protected:
  TFieldDataLink link_;
};

// A data-aware control the user changes, on a plain control without a read-only setting of its own; whether it
// looks read-only follows the dataset's state, so a state change is a change of the control.
template <class TBase>
class TFieldEditControl : public TFieldControl<TBase> {
 public:
  explicit TFieldEditControl(TComponent* AOwner) : TFieldControl<TBase>(AOwner) {
    this->link_.OnStateChange = [this] { this->Changed("DataState"); };
  }

  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool v) { this->SetProperty(read_only_, v, "ReadOnly"); }
  // Whether the user may change the value now (own ReadOnly, field and dataset).
  bool CanModify() const { return !read_only_ && this->link_.CanModify(); }

 private:
  bool read_only_ = false;
};

// An edit box on a field: the field's display text (with its display format) while it does not have the focus,
// its plain text while it has; typing puts the dataset into editing; the text is written into the field when the
// box is left (before its exit handler runs) and before a post. A text the field cannot take keeps the focus in the
// box and raises.
class TDBEdit : public TFieldControl<TCustomEdit> {
 public:
  explicit TDBEdit(TComponent* AOwner);
  std::string ClassName() const override { return "TDBEdit"; }
  // Whether the user may change the value now (own ReadOnly, field and dataset).
  bool CanModify() const { return !ReadOnly() && link_.CanModify(); }

  void DoEnter() override;
  void DoExit() override;

 protected:
  bool BeginUserEdit() override;
  void Change() override;
  // The text shown for the field outside editing; numeric edits format it their way.
  virtual std::string DisplayTextOf(const TField& field) const { return field.DisplayText(); }
  virtual std::string EditTextOf(const TField& field) const { return field.AsString(); }
  // Writes the text typed into the field.
  virtual void WriteText(TField& field, const std::string& text) const { field.SetAsString(text); }
  void ShowField();

 private:
  bool loading_ = false;
  bool has_focus_ = false;
};

// A read-only text on a field (its display text).
class TDBText : public TFieldControl<TGraphicControl> {
 public:
  explicit TDBText(TComponent* AOwner);
  std::string ClassName() const override { return "TDBText"; }
};

// A multi-line edit on a text or memo field.
class TDBMemo : public TDBEdit {
 public:
  using TDBEdit::TDBEdit;
  std::string ClassName() const override { return "TDBMemo"; }

 protected:
  bool AcceptsReturn() const override { return true; }
  std::string DisplayTextOf(const TField& field) const override { return field.AsString(); }
};

// What the numeric edits share: the field's number while the box has the focus; typing takes digits, one decimal
// separator ('.' and ',' both type the one of the format settings) and a leading minus, and drops any other
// character; thousands separators (in a pasted text) are dropped before the text reaches the field.
class TCustomDBNumEdit : public TDBEdit {
 public:
  using TDBEdit::TDBEdit;
  std::string ClassName() const override { return "TCustomDBNumEdit"; }
  void DefaultKeyPress(char& key) override;
  // A character beyond ASCII is never part of a number.
  void DefaultTextInput(const std::string&) override {}

 protected:
  void WriteText(TField& field, const std::string& text) const override;
  const TFormatSettings& Settings() const;
};

// A numeric edit: shows the number with Decimals places and, with ShowSeparator, grouped by thousands.
class TDBNumEdit : public TCustomDBNumEdit {
 public:
  using TCustomDBNumEdit::TCustomDBNumEdit;
  std::string ClassName() const override { return "TDBNumEdit"; }
  int Decimals() const { return decimals_; }
  void SetDecimals(int decimals);
  bool ShowSeparator() const { return show_separator_; }
  void SetShowSeparator(bool show);

 protected:
  std::string DisplayTextOf(const TField& field) const override;

 private:
  int decimals_ = 2;
  bool show_separator_ = false;
};

// The calculator edit of the control pack: a numeric edit with a display mask (",0.00") and an optional button that
// opens a pop-up calculator on the edit's number; F4 or Alt+Down opens it from the keyboard. The result taken from
// the calculator replaces the edit's text, as if typed.
class TRxDBCalcEdit : public TCustomDBNumEdit {
 public:
  using TCustomDBNumEdit::TCustomDBNumEdit;
  std::string ClassName() const override { return "TRxDBCalcEdit"; }
  const std::string& DisplayFormat() const { return display_format_; }
  void SetDisplayFormat(const std::string& format);
  bool ButtonVisible() const { return button_visible_; }
  void SetButtonVisible(bool v) { SetProperty(button_visible_, v, "ButtonVisible"); }
  // The calculator, modal; nothing happens without the button or while the value cannot be changed.
  void DropDown();
  void DefaultKeyDown(Word& key, TShiftState shift) override;

 protected:
  std::string DisplayTextOf(const TField& field) const override;

 private:
  std::string display_format_;
  bool button_visible_ = true;
};

// A check box on a field: ticked when the field's text is ValueChecked, unticked when it is ValueUnchecked, grayed
// otherwise. Ticking writes the value into the field at once; a change the field cannot take is refused.
class TDBCheckBox : public TFieldEditControl<TCheckBox> {
 public:
  explicit TDBCheckBox(TComponent* AOwner);
  std::string ClassName() const override { return "TDBCheckBox"; }
  const std::string& ValueChecked() const { return value_checked_; }
  void SetValueChecked(const std::string& v);
  const std::string& ValueUnchecked() const { return value_unchecked_; }
  void SetValueUnchecked(const std::string& v);

  void SetState(TCheckBoxState state) override;
  void Click() override;

 private:
  void ShowField();
  std::string value_checked_ = "True";
  std::string value_unchecked_ = "False";
  bool loading_ = false;
};

// A radio group on a field: the item whose value (Values, or the item text when Values is empty) is the field's text
// is chosen; choosing an item writes its value.
class TDBRadioGroup : public TFieldEditControl<TRadioGroup> {
 public:
  explicit TDBRadioGroup(TComponent* AOwner);
  std::string ClassName() const override { return "TDBRadioGroup"; }
  TItems& Values() { return values_; }
  const TItems& Values() const { return values_; }
  // The value of the chosen item.
  std::string Value() const;

  void Select(int index) override;

 private:
  std::string ValueOf(int index) const;
  void ShowField();
  TItems values_;
};

// A combo box on a text field: its text is the field's text; choosing an item writes it. With Values (the combo box
// with stored values of the control pack) the field holds the value of the item instead of its text.
class TDBComboBox : public TFieldEditControl<TComboBox> {
 public:
  explicit TDBComboBox(TComponent* AOwner);
  std::string ClassName() const override { return "TDBComboBox"; }
  TItems& Values() { return values_; }
  const TItems& Values() const { return values_; }

  void Select(int index) override;

 protected:
  void ShowField();

 private:
  TItems values_;
};

class TRxDBComboBox : public TDBComboBox {
 public:
  using TDBComboBox::TDBComboBox;
  std::string ClassName() const override { return "TRxDBComboBox"; }
};

// A combo box that lists the rows of another dataset (ListSource): it shows ListField and stores KeyField's value
// in its own field.
class TDBLookupComboBox : public TFieldEditControl<TWinControl> {
 public:
  explicit TDBLookupComboBox(TComponent* AOwner);
  std::string ClassName() const override { return "TDBLookupComboBox"; }
  TDataSource* ListSource() const { return list_link_.DataSource(); }
  void SetListSource(TDataSource* listSource);
  const std::string& KeyField() const { return key_field_; }
  void SetKeyField(const std::string& name);
  const std::string& ListField() const { return list_field_; }
  void SetListField(const std::string& name);

  // The stored key (the field's value, or the chosen key when unbound).
  Variant KeyValue() const;
  void SetKeyValue(const Variant& key);
  // The list's texts, in list order, and the index of the row whose key is KeyValue (-1 for none).
  std::vector<std::string> ListItems() const;
  int ItemIndex() const;
  // A user's choice of a list row (0-based): writes its key.
  void Select(int index);
  // The arrows move to the row above or below; a typed character to the next row that starts with it.
  void DefaultKeyDown(Word& key, TShiftState shift) override;
  void DefaultKeyPress(char& key) override;

 private:
  class TListLink : public TDataLink {
   public:
    explicit TListLink(TDBLookupComboBox& owner) : owner_(owner) {}

   protected:
    void ActiveChanged() override { owner_.ShowField(); }
    void DataSetChanged() override { owner_.ShowField(); }
    void RecordChanged(TField*) override { owner_.ShowField(); }

   private:
    TDBLookupComboBox& owner_;
  };
  TField* ListFieldOf(const std::string& name) const;
  void ShowField();

  TListLink list_link_{*this};
  std::string key_field_;
  std::string list_field_;
  Variant key_value_;
};

}  // namespace vcl
