#pragma once

#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/Form.h"
#include "platform/ui/Items.h"

namespace vcl {

class TLabel : public TGraphicControl {
 public:
  explicit TLabel(TComponent* AOwner);
  std::string ClassName() const override { return "TLabel"; }
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment v) { SetProperty(alignment_, v, "Alignment"); }
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v) { SetProperty(transparent_, v, "Transparent"); }
  bool WordWrap() const { return word_wrap_; }
  void SetWordWrap(bool v) { SetProperty(word_wrap_, v, "WordWrap"); }
  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool v) { SetProperty(auto_size_, v, "AutoSize"); }
  // The control whose focus the label's accelerator moves to.
  TWinControl* FocusControl() const { return focus_control_; }
  void SetFocusControl(TWinControl* control);

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  TAlignment alignment_ = TAlignment::taLeftJustify;
  bool transparent_ = false;
  bool word_wrap_ = false;
  bool auto_size_ = true;
  TWinControl* focus_control_ = nullptr;
};

enum class TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

// An edit box. Typing replaces the selection; every change of the text runs OnChange.
class TCustomEdit : public TWinControl {
 public:
  explicit TCustomEdit(TComponent* AOwner);
  std::string ClassName() const override { return "TCustomEdit"; }

  void SetText(const std::string& text) override;
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool v) { SetProperty(read_only_, v, "ReadOnly"); }
  int MaxLength() const { return max_length_; }  // characters; 0 for no limit
  void SetMaxLength(int v) { SetProperty(max_length_, v, "MaxLength"); }
  TEditCharCase CharCase() const { return char_case_; }
  void SetCharCase(TEditCharCase v) { SetProperty(char_case_, v, "CharCase"); }
  TBorderStyle BorderStyle() const { return border_style_; }
  void SetBorderStyle(TBorderStyle v) { SetProperty(border_style_, v, "BorderStyle"); }

  // Selection in bytes of the UTF-8 text.
  int SelStart() const { return sel_start_; }
  int SelLength() const { return sel_length_; }
  void SetSelection(int start, int length);
  void SelectAll() { SetSelection(0, static_cast<int>(Text().size())); }
  std::string SelText() const;
  // Replaces the selection with `text` as typing or pasting does (refused while read-only; cut to MaxLength).
  virtual void ReplaceSelection(const std::string& text);

  // Del deletes forward; Ctrl+A, Ctrl+C, Ctrl+X and Ctrl+V select all, copy, cut and paste through the window
  // system's clipboard.
  void DefaultKeyDown(Word& key, TShiftState shift) override;
  void DefaultKeyPress(char& key) override;
  void DefaultTextInput(const std::string& text) override;

 protected:
  // Whether the text may change now; data-aware edits put their dataset into editing here.
  virtual bool BeginUserEdit() { return !read_only_; }
  virtual bool AcceptsReturn() const { return false; }

 private:
  void DeleteBackward();
  void DeleteForward();
  void ClipboardCommand(Word key);

  bool read_only_ = false;
  int max_length_ = 0;
  TEditCharCase char_case_ = TEditCharCase::ecNormal;
  TBorderStyle border_style_ = TBorderStyle::bsSingle;
  int sel_start_ = 0;
  int sel_length_ = 0;
};

class TEdit : public TCustomEdit {
 public:
  using TCustomEdit::TCustomEdit;
  std::string ClassName() const override { return "TEdit"; }
};

// A multi-line edit box; its lines are separated by CR LF in Text.
class TMemo : public TCustomEdit {
 public:
  using TCustomEdit::TCustomEdit;
  std::string ClassName() const override { return "TMemo"; }
  std::vector<std::string> Lines() const;
  void SetLines(const std::vector<std::string>& lines);
  bool WordWrap() const { return word_wrap_; }
  void SetWordWrap(bool v) { SetProperty(word_wrap_, v, "WordWrap"); }

 protected:
  bool AcceptsReturn() const override { return true; }

 private:
  bool word_wrap_ = true;
};

// A push button; a click gives the form the button's ModalResult when it has one.
class TButton : public TWinControl {
 public:
  explicit TButton(TComponent* AOwner);
  std::string ClassName() const override { return "TButton"; }
  TModalResult ModalResult() const { return modal_result_; }
  void SetModalResult(TModalResult v) { SetProperty(modal_result_, v, "ModalResult"); }
  void Click() override;
  // Space and Enter press the focused button.
  bool DialogKey(Word key, TShiftState shift) override;

 private:
  TModalResult modal_result_ = mrNone;
};

// A frame with a caption around the controls placed in it; it takes no focus itself.
class TGroupBox : public TWinControl {
 public:
  explicit TGroupBox(TComponent* AOwner) : TWinControl(AOwner) {}
  std::string ClassName() const override { return "TGroupBox"; }
};

enum class TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

// A check box; every change of its state, by the user or by the program, runs OnClick.
class TCheckBox : public TWinControl {
 public:
  explicit TCheckBox(TComponent* AOwner);
  std::string ClassName() const override { return "TCheckBox"; }
  bool Checked() const { return state_ == TCheckBoxState::cbChecked; }
  void SetChecked(bool checked) { SetState(checked ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked); }
  TCheckBoxState State() const { return state_; }
  virtual void SetState(TCheckBoxState state);
  bool AllowGrayed() const { return allow_grayed_; }
  void SetAllowGrayed(bool v) { SetProperty(allow_grayed_, v, "AllowGrayed"); }
  // A user's click: the next state.
  void Click() override;
  // Space ticks or unticks the focused box.
  bool DialogKey(Word key, TShiftState shift) override;

 private:
  TCheckBoxState state_ = TCheckBoxState::cbUnchecked;
  bool allow_grayed_ = false;
};

// A radio button; checking one unchecks the other radio buttons of its parent. Checking runs OnClick.
class TRadioButton : public TWinControl {
 public:
  explicit TRadioButton(TComponent* AOwner);
  std::string ClassName() const override { return "TRadioButton"; }
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  void Click() override { SetChecked(true); }
  // Space checks the focused button.
  bool DialogKey(Word key, TShiftState shift) override;

 private:
  bool checked_ = false;
};

enum class TComboBoxStyle { csDropDown, csDropDownList };

// The item that a character typed in a list chooses: the first after `current` (going round) whose text starts with
// it, without regard to ASCII case; -1 when none does.
int ItemStartingWith(const std::vector<std::string>& items, int current, char typed);

// A combo box. ItemIndex set by the program changes the text without OnChange; a user's choice (Select) runs
// OnClick and OnChange.
class TComboBox : public TWinControl {
 public:
  explicit TComboBox(TComponent* AOwner);
  std::string ClassName() const override { return "TComboBox"; }
  TItems& Items() { return items_; }
  const TItems& Items() const { return items_; }
  int ItemIndex() const { return item_index_; }
  virtual void SetItemIndex(int index);
  TComboBoxStyle Style() const { return style_; }
  void SetStyle(TComboBoxStyle v) { SetProperty(style_, v, "Style"); }
  int DropDownCount() const { return drop_down_count_; }
  void SetDropDownCount(int v) { SetProperty(drop_down_count_, v, "DropDownCount"); }
  // A user's choice of an item.
  virtual void Select(int index);
  void DefaultKeyDown(Word& key, TShiftState shift) override;
  // In a drop-down list a typed character chooses the next item that starts with it.
  void DefaultKeyPress(char& key) override;

 protected:
  void ItemsChanged();

 private:
  TItems items_;
  int item_index_ = -1;
  TComboBoxStyle style_ = TComboBoxStyle::csDropDown;
  int drop_down_count_ = 8;
};

// A list box with one selected item.
class TListBox : public TWinControl {
 public:
  explicit TListBox(TComponent* AOwner);
  std::string ClassName() const override { return "TListBox"; }
  TItems& Items() { return items_; }
  const TItems& Items() const { return items_; }
  bool Sorted() const { return items_.Sorted(); }
  void SetSorted(bool sorted) { items_.SetSorted(sorted); }
  int ItemIndex() const { return item_index_; }
  void SetItemIndex(int index);
  // A user's click on an item: selects it and runs OnClick.
  void Select(int index);
  void DefaultKeyDown(Word& key, TShiftState shift) override;

 private:
  TItems items_;
  int item_index_ = -1;
};

}  // namespace vcl
