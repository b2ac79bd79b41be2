/*
 * Implements the standard controls: labels, edit boxes and memos, buttons, check boxes, radio
 * buttons, combo boxes and list boxes. Edit boxes send every text change (typing, Backspace,
 * Delete, cut and paste) through ReplaceSelection. ReplaceSelection asks BeginUserEdit, applies
 * CharCase and MaxLength, sets the text and puts the caret after the insert. Selection positions
 * are byte offsets into UTF-8 text, while MaxLength counts code points. Check boxes, radio
 * buttons, combo boxes and list boxes keep their own state and call the base Click so they do not
 * re-enter their own Click overrides.
 */
#include "platform/ui/StdCtrls.h"

#include <algorithm>

#include "platform/ui/WindowSystem.h"

namespace vcl {

namespace {

std::size_t CodePointCount(const std::string& text) {
  // A code point starts at each byte that is not a UTF-8 continuation byte (10xxxxxx), so "aé" (61
  // C3 A9) counts 2.
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Only ASCII letters change case; the bytes of multi-byte UTF-8 characters fall outside both
// ranges and pass through unchanged.
std::string ApplyCharCase(std::string text, TEditCharCase charCase) {
  for (char& c : text) {
    if (charCase == TEditCharCase::ecUpperCase && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (charCase == TEditCharCase::ecLowerCase && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {}

void TLabel::SetFocusControl(TWinControl* control) {
  // Unregistering from the old control before registering with the new one keeps the label
  // registered only with its current focus control.
  if (control == focus_control_) return;
  if (focus_control_) RemoveFreeNotification(focus_control_);
  focus_control_ = control;
  if (focus_control_) FreeNotification(focus_control_);
  Changed("FocusControl");
}

void TLabel::Notification(TComponent* AComponent, TOperation Operation) {
  TGraphicControl::Notification(AComponent, Operation);
  // Clearing the pointer when the focus control is removed keeps FocusControl from returning a
  // freed control.
  if (Operation == TOperation::opRemove && AComponent == focus_control_) focus_control_ = nullptr;
}

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
  SetTabStop(true);
  SetColor(clWindow);
}

void TCustomEdit::SetText(const std::string& text) {
  if (text == Text()) return;
  TWinControl::SetText(text);
  // The old selection may point past the end of the new text, so the start is clamped and the
  // length dropped.
  sel_start_ = std::min(sel_start_, static_cast<int>(text.size()));
  sel_length_ = 0;
  Change();
}

void TCustomEdit::SetSelection(int start, int length) {
  const int size = static_cast<int>(Text().size());
  start = std::clamp(start, 0, size);
  // The length is clamped against what remains after the start: with 5 bytes of text,
  // SetSelection(3, 10) gives start 3, length 2.
  length = std::clamp(length, 0, size - start);
  if (start == sel_start_ && length == sel_length_) return;
  sel_start_ = start;
  sel_length_ = length;
  Changed("Selection");
}

std::string TCustomEdit::SelText() const { return Text().substr(sel_start_, sel_length_); }

void TCustomEdit::ReplaceSelection(const std::string& typed) {
  // A read-only box, or a subclass that refuses to begin editing, stops here before anything
  // changes.
  if (!BeginUserEdit()) return;
  std::string insert = ApplyCharCase(typed, char_case_);
  std::string text = Text();
  // The selection is removed first so that MaxLength counts only the text that will remain around
  // the insert.
  text.replace(sel_start_, sel_length_, "");
  if (max_length_ > 0) {
    const std::size_t used = CodePointCount(text);
    // Text already longer than MaxLength, set by the program, leaves a room of 0 rather than an
    // underflowed one.
    const std::size_t room = used < static_cast<std::size_t>(max_length_) ? max_length_ - used : 0;
    std::size_t bytes = 0;
    // Counts lead bytes and stops at the first one that would exceed the room, so no multi-byte
    // character is cut in half. With MaxLength 5, text "abc" and "défg" typed, room is 2: 'd' and
    // é's lead byte are kept, é's continuation byte is skipped, and 'f' breaks the loop, leaving 3
    // bytes, "dé".
    for (std::size_t kept = 0; bytes < insert.size(); ++bytes) {
      if ((insert[bytes] & 0xC0) == 0x80) continue;
      if (kept == room) break;
      ++kept;
    }
    insert.resize(bytes);
  }
  // With nothing to insert and nothing selected the text would not change, so no change is made.
  if (insert.empty() && sel_length_ == 0) return;
  text.insert(sel_start_, insert);
  // The caret is computed before SetText, because SetText clamps the start and clears the
  // selection length.
  const int caret = sel_start_ + static_cast<int>(insert.size());
  SetText(text);
  SetSelection(caret, 0);
}

void TCustomEdit::DeleteForward() {
  if (sel_length_ == 0) {
    const std::string& text = Text();
    std::size_t end = static_cast<std::size_t>(sel_start_);
    // At the end of the text there is nothing to delete forward.
    if (end >= text.size()) return;
    // Steps past the lead byte, then over its continuation bytes, so the selection covers one
    // whole character: at the é of "éa" it selects 2 bytes.
    ++end;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    SetSelection(sel_start_, static_cast<int>(end) - sel_start_);
  }
  // With a selection already present, Delete removes just that selection.
  ReplaceSelection("");
}

void TCustomEdit::ClipboardCommand(Word key) {
  WindowSystem& windowSystem = CurrentWindowSystem();
  switch (key) {
    case 'A': SelectAll(); break;
    case 'C':
      // Copy leaves the text alone, so it works in read-only boxes too.
      if (sel_length_ > 0) windowSystem.SetClipboardText(SelText());
      break;
    case 'X':
      // Cut checks read-only itself so the clipboard is not filled when the text could not be
      // removed.
      if (sel_length_ > 0 && !read_only_) {
        windowSystem.SetClipboardText(SelText());
        ReplaceSelection("");
      }
      break;
    // Pasted text goes through ReplaceSelection, so CharCase, MaxLength and read-only apply to it
    // as to typing.
    case 'V': ReplaceSelection(windowSystem.ClipboardText()); break;
    default: break;
  }
}

void TCustomEdit::DeleteBackward() {
  if (sel_length_ == 0) {
    if (sel_start_ == 0) return;
    // Walks back from the byte before the caret to that character's lead byte so the whole
    // character is selected.
    int start = sel_start_ - 1;
    while (start > 0 && (Text()[start] & 0xC0) == 0x80) --start;
    SetSelection(start, sel_start_ - start);
  }
  ReplaceSelection("");
}

void TCustomEdit::DefaultKeyDown(Word& key, TShiftState shift) {
  // Only an unmodified Delete counts; Ctrl combinations arrive with the letter's key code 'A',
  // 'C', 'X' or 'V'.
  if (key == VK_DELETE && shift == ssNone) DeleteForward();
  if (shift == ssCtrl) ClipboardCommand(key);
}

void TCustomEdit::DefaultKeyPress(char& key) {
  if (key == '\b') {
    // BeginUserEdit is asked before the selection is widened, so a refused edit leaves the
    // selection where it was.
    if (BeginUserEdit()) DeleteBackward();
  } else if (key == '\r') {
    // Enter inserts CR LF only where AcceptsReturn allows it, as TMemo does; single-line edits
    // ignore it.
    if (AcceptsReturn()) ReplaceSelection("\r\n");
  } else if (static_cast<unsigned char>(key) >= ' ') {
    ReplaceSelection(std::string(1, key));
  }
}

void TCustomEdit::DefaultTextInput(const std::string& text) { ReplaceSelection(text); }

// Splits on CR LF, a lone CR or a lone LF, so "a\r\nb\nc" gives "a", "b", "c". A trailing break
// adds no empty last line, and empty text gives no lines.
std::vector<std::string> TMemo::Lines() const {
  std::vector<std::string> lines;
  const std::string& text = Text();
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    // CR followed by LF is one break and is skipped as two bytes.
    start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
  return lines;
}

void TMemo::SetLines(const std::vector<std::string>& lines) {
  std::string text;
  // Joins with CR LF between lines and none after the last.
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\n" : "") + lines[i];
  SetText(text);
}

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner) { SetTabStop(true); }

bool TButton::DialogKey(Word key, TShiftState shift) {
  if ((key != VK_SPACE && key != VK_RETURN) || shift != ssNone) return false;
  Click();
  return true;
}

void TButton::Click() {
  // The modal result reaches the form before the base Click runs.
  if (TForm* form = ParentForm(); form && modal_result_ != mrNone) form->SetModalResult(modal_result_);
  TWinControl::Click();
}

TCheckBox::TCheckBox(TComponent* AOwner) : TWinControl(AOwner) { SetTabStop(true); }

void TCheckBox::SetState(TCheckBoxState state) {
  if (state == state_) return;
  state_ = state;
  Changed("Checked");
  // Calls the base Click, not this class's Click, which would advance the state again; so changes
  // made by the program notify too.
  TWinControl::Click();
}

void TCheckBox::Click() {
  // Cycles unchecked, checked, then grayed only when AllowGrayed is set, and back to unchecked.
  switch (state_) {
    case TCheckBoxState::cbUnchecked: SetState(TCheckBoxState::cbChecked); break;
    case TCheckBoxState::cbChecked:
      SetState(allow_grayed_ ? TCheckBoxState::cbGrayed : TCheckBoxState::cbUnchecked);
      break;
    case TCheckBoxState::cbGrayed: SetState(TCheckBoxState::cbUnchecked); break;
  }
}

bool TCheckBox::DialogKey(Word key, TShiftState shift) {
  if (key != VK_SPACE || shift != ssNone) return false;
  Click();
  return true;
}

TRadioButton::TRadioButton(TComponent* AOwner) : TWinControl(AOwner) { SetTabStop(true); }

bool TRadioButton::DialogKey(Word key, TShiftState shift) {
  if (key != VK_SPACE || shift != ssNone) return false;
  Click();
  return true;
}

void TRadioButton::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  Changed("Checked");
  // Unchecking only records the state; unchecking siblings and the click happen only when
  // checking.
  if (!checked_) return;
  // Each other radio button under the same parent is unchecked; their SetChecked(false) returns
  // before touching siblings, so this does not recurse back here.
  if (Parent())
    for (TControl* sibling : Parent()->ControlList())
      if (auto* radio = dynamic_cast<TRadioButton*>(sibling); radio && radio != this) radio->SetChecked(false);
  // Calls the base Click because this class's Click calls SetChecked(true).
  TWinControl::Click();
}

int ItemStartingWith(const std::vector<std::string>& items, int current, char typed) {
  const int count = static_cast<int>(items.size());
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (int step = 1; step <= count; ++step) {
    // A current of -1 starts the search at item 0; otherwise the search starts after current and
    // wraps, reaching current last. For items {"Apple","banana","Avocado"}, current 0 and 'a',
    // index 1 misses and index 2 matches.
    const int index = ((current < 0 ? -1 : current) + step) % count;
    const std::string& item = items[static_cast<std::size_t>(index)];
    if (!item.empty() && lower(item.front()) == lower(typed)) return index;
  }
  return -1;
}

// The item list calls ItemsChanged on each change.
TComboBox::TComboBox(TComponent* AOwner) : TWinControl(AOwner), items_([this] { ItemsChanged(); }) {
  SetTabStop(true);
  SetColor(clWindow);
}

// A drop-down list shows nothing but one of its items: when the items are replaced, the text follows the item now at
// the chosen index.
void TComboBox::ItemsChanged() {
  Changed("Items");
  // An index past the shrunk list resets to -1, which in a drop-down list also clears the text.
  if (item_index_ >= items_.Count()) SetItemIndex(-1);
  else if (item_index_ >= 0 && style_ == TComboBoxStyle::csDropDownList) TWinControl::SetText(items_[item_index_]);
}

void TComboBox::SetItemIndex(int index) {
  // Out-of-range indexes become -1.
  if (index < -1 || index >= items_.Count()) index = -1;
  if (index == item_index_) return;
  item_index_ = index;
  Changed("ItemIndex");
  // The base SetText is used so a choice made by the program runs no OnChange. At -1, a drop-down
  // keeps its typed text, while a drop-down list is cleared.
  if (index >= 0)
    TWinControl::SetText(items_[index]);
  else if (style_ == TComboBoxStyle::csDropDownList)
    TWinControl::SetText("");
}

void TComboBox::Select(int index) {
  SetItemIndex(index);
  // Click runs before Change.
  TWinControl::Click();
  Change();
}

void TComboBox::DefaultKeyDown(Word& key, TShiftState shift) {
  if (shift != ssNone || items_.Count() == 0) return;
  // With no item chosen (-1), Down picks item 0; Up stops at the first item.
  if (key == VK_DOWN && item_index_ + 1 < items_.Count()) Select(item_index_ + 1);
  if (key == VK_UP && item_index_ > 0) Select(item_index_ - 1);
}

void TComboBox::DefaultKeyPress(char& key) {
  // Only drop-down lists search by typed character; space and control characters are ignored.
  if (style_ != TComboBoxStyle::csDropDownList || static_cast<unsigned char>(key) <= ' ') return;
  const int index = ItemStartingWith(items_.Strings(), item_index_, key);
  if (index >= 0 && index != item_index_) Select(index);
}

// The item list's change callback resets an index that no longer fits, as in the combo box.
TListBox::TListBox(TComponent* AOwner) : TWinControl(AOwner), items_([this] {
  Changed("Items");
  if (item_index_ >= items_.Count()) SetItemIndex(-1);
}) {
  SetTabStop(true);
  SetColor(clWindow);
}

void TListBox::SetItemIndex(int index) {
  if (index < -1 || index >= items_.Count()) index = -1;
  SetProperty(item_index_, index, "ItemIndex");
}

void TListBox::Select(int index) {
  SetItemIndex(index);
  // Unlike the combo box, only Click runs here.
  TWinControl::Click();
}

void TListBox::DefaultKeyDown(Word& key, TShiftState shift) {
  if (shift != ssNone || items_.Count() == 0) return;
  if (key == VK_DOWN && item_index_ + 1 < items_.Count()) Select(item_index_ + 1);
  if (key == VK_UP && item_index_ > 0) Select(item_index_ - 1);
}

}  // namespace vcl
