/*
 * Implements forms on a process-wide screen registry: each form joins it when constructed and
 * leaves it when destroyed. The registry also tracks the one active form and the forms waiting to
 * be freed. Activation, focus moves and modal showing keep only one form active, and they run exit
 * and enter handlers in order. A modal showing hands activation back to the form that was active
 * before. Released forms are deleted later by ProcessReleasedForms. Keys pass through shortcuts,
 * Tab, key preview and accelerators before the focused control gets them.
 */
#include "platform/ui/Form.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/core/BuiltInTexts.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/WindowSystem.h"

namespace vcl {

namespace {

// What the screen knows of its forms: which exist, which one is active, which wait to be freed.
struct Screen {
  std::vector<TForm*> forms;
  TForm* active = nullptr;
  std::vector<TForm*> released;
};

// A function-local static, built on first use, so a form constructed during static initialisation
// still finds it.
Screen& TheScreen() {
  static Screen screen;
  return screen;
}

// A pointer comparison against the registry; it tells whether a form an event handler might have
// freed still exists before it is touched.
bool Alive(TForm* form) {
  auto& forms = TheScreen().forms;
  return std::find(forms.begin(), forms.end(), form) != forms.end();
}

// True when control is the container itself or has it as an ancestor, walking Parent links up to
// the top.
bool Contains(const TControl* container, const TControl* control) {
  for (const TControl* c = control; c; c = c->Parent())
    if (c == container) return true;
  return false;
}

// Depth-first preorder: each child comes before its own children, so a panel's controls follow the
// panel in tab order.
void CollectTabOrder(const TWinControl& parent, std::vector<TWinControl*>& list) {
  for (TWinControl* child : parent.TabList()) {
    list.push_back(child);
    CollectTabOrder(*child, list);
  }
}

// The character a caption marks with & (a doubled && is a plain &), upper case; 0 when it marks none.
char AcceleratorOf(const std::string& caption) {
  // Stops one character short of the end, since a trailing & marks nothing; "Save && E&xit" skips
  // the doubled && and returns 'X'.
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] != '&') return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[i + 1])));
    ++i;
  }
  return 0;
}

bool AnswersAccelerator(const TControl& control) {
  return dynamic_cast<const TSpeedButton*>(&control) || dynamic_cast<const TButton*>(&control) ||
         dynamic_cast<const TCheckBox*>(&control) || dynamic_cast<const TRadioButton*>(&control) ||
         dynamic_cast<const TLabel*>(&control);
}

// The first shown, enabled control in child order under `parent` whose caption marks `key`.
TControl* FindAccelerated(const TWinControl& parent, char key) {
  // A hidden or disabled child is skipped together with all its descendants.
  for (TControl* child : parent.ControlList()) {
    if (!child->Visible() || !child->Enabled()) continue;
    if (AnswersAccelerator(*child) && AcceleratorOf(child->Caption()) == key) return child;
    if (auto* win = dynamic_cast<TWinControl*>(child))
      if (TControl* found = FindAccelerated(*win, key)) return found;
  }
  return nullptr;
}

}  // namespace

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) {
  // Calls the base setter directly, bypassing any override, so the form is born hidden without
  // showing handlers running.
  TControl::SetVisible(false);
  SetColor(clBtnFace);
  TheScreen().forms.push_back(this);
}

TForm::~TForm() {
  // OnDestroy runs while the form is still registered, so the handler still finds it alive.
  if (OnDestroy) OnDestroy(this);
  auto& screen = TheScreen();
  std::erase(screen.forms, this);
  // Dropping it from the released list keeps ProcessReleasedForms from deleting it again.
  std::erase(screen.released, this);
  if (screen.active == this) screen.active = nullptr;
  DestroyComponents();
}

void TForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}

void TForm::SetActiveControl(TWinControl* control) {
  if (control == active_control_) return;
  // A control on another form is rejected, and so is one that cannot take the focus while the form
  // is shown; a hidden form accepts any of its own controls.
  if (control && (control->ParentForm() != this || (Visible() && !control->CanFocus())))
    throw EInvalidOperation(BuiltInText("SCannotFocus"));
  // On an inactive form only the target is remembered; exit and enter handlers wait for Activate.
  if (!active_) {
    active_control_ = control;
    Changed("ActiveControl");
    return;
  }
  TWinControl* previous = active_control_;
  if (previous) previous->DoExit();
  // An exit handler may have moved the focus itself; its choice stands.
  if (active_control_ != previous) return;
  active_control_ = control;
  Changed("ActiveControl");
  if (control) control->DoEnter();
}

void TForm::FocusControl(TWinControl* control) { SetActiveControl(control); }

void TForm::ControlRemoved(TControl* control) {
  if (active_control_ && Contains(control, active_control_)) {
    active_control_ = nullptr;
    Changed("ActiveControl");
  }
}

void TForm::MakeVisible() {
  TControl::SetVisible(true);
  if (OnShow) OnShow(this);
}

void TForm::Activate() {
  auto& screen = TheScreen();
  if (active_) return;
  // The previously active form is deactivated first, so its OnDeactivate runs before this form's
  // OnActivate.
  if (screen.active && screen.active != this) screen.active->Deactivate();
  screen.active = this;
  active_ = true;
  // FindNextControl(nullptr, forward) starts at the last index and wraps, so the first focusable
  // tab stop in tab order is chosen.
  if (!active_control_ || !active_control_->CanFocus()) {
    active_control_ = FindNextControl(nullptr, true, true);
    Changed("ActiveControl");
  }
  Changed("Active");
  if (active_control_) active_control_->DoEnter();
  if (OnActivate) OnActivate(this);
}

void TForm::Deactivate() {
  if (!active_) return;
  active_ = false;
  if (TheScreen().active == this) TheScreen().active = nullptr;
  Changed("Active");
  if (OnDeactivate) OnDeactivate(this);
}

TModalResult TForm::ShowModal() {
  if (Visible() || modal_) throw EInvalidOperation("Cannot make a visible window modal");
  TForm* previous = TheScreen().active;
  SetModalResult(mrNone);
  modal_ = true;
  Changed("Modal");
  // Runs both on normal return and on an exception. It hides the form and reactivates the former
  // form only if that form is still registered and shown.
  auto endModal = [this, previous] {
    modal_ = false;
    Changed("Modal");
    if (Visible()) Hide();
    if (previous && previous != this && Alive(previous) && previous->Visible()) previous->Activate();
  };
  try {
    MakeVisible();
    Activate();
    CurrentWindowSystem().ShowModal(*this);
  } catch (...) {
    endModal();
    throw;
  }
  endModal();
  // The result is read after endModal, which leaves modal_result_ as it was set.
  return modal_result_;
}

void TForm::Show() {
  if (!Visible()) MakeVisible();
  Activate();
  CurrentWindowSystem().Show(*this);
}

void TForm::Hide() {
  if (!Visible()) return;
  Deactivate();
  TControl::SetVisible(false);
  if (OnHide) OnHide(this);
  CurrentWindowSystem().Hide(*this);
}

TCloseAction TForm::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  if (!canClose) return TCloseAction::caNone;
  // OnCloseQuery may veto; otherwise OnClose starts from caHide and may change it.
  TCloseAction action = TCloseAction::caHide;
  if (OnClose) OnClose(this, action);
  return action;
}

void TForm::Close() {
  // A modal form only gets mrCancel; the modal loop then asks the close handlers through
  // ModalFinished.
  if (modal_) {
    SetModalResult(mrCancel);
    return;
  }
  switch (CloseQuery()) {
    case TCloseAction::caNone:
    // caMinimize leaves the form as it is.
    case TCloseAction::caMinimize: break;
    case TCloseAction::caHide: Hide(); break;
    case TCloseAction::caFree:
      Hide();
      // Deletion is deferred to ProcessReleasedForms rather than done here.
      Release();
      break;
  }
}

bool TForm::ModalFinished() {
  if (modal_result_ == mrNone) return false;
  try {
    TCloseAction action = CloseQuery();
    // A refusal clears the result, so the modal loop continues and a later button can set it
    // again.
    if (action == TCloseAction::caNone) {
      SetModalResult(mrNone);
      return false;
    }
    if (action == TCloseAction::caFree) Release();
    return true;
  } catch (const EWindowSystemError&) {
    throw;
  } catch (...) {
    SetModalResult(mrNone);
    HandleUserException(this);
    return false;
  }
}

void TForm::Release() {
  auto& released = TheScreen().released;
  // Releasing twice records the form only once.
  if (std::find(released.begin(), released.end(), this) == released.end()) released.push_back(this);
}

bool CloseOtherForms(const TForm& keep) {
  // Each close may free or show forms, so the list is read anew every time.
  for (;;) {
    const auto& forms = TheScreen().forms;
    const auto shown = std::find_if(forms.rbegin(), forms.rend(),
                                    [&keep](const TForm* form) { return form != &keep && form->Visible(); });
    if (shown == forms.rend()) return true;
    TForm* form = *shown;
    form->Close();
    // A form that hid itself or was freed counts as closed; one still registered and shown means
    // its handlers refused.
    if (Alive(form) && form->Visible()) return false;
  }
}

void ProcessReleasedForms() {
  // The list is moved out and emptied first, so forms released during these deletions wait for the
  // next call. Alive skips any form another destructor already deleted.
  auto released = std::move(TheScreen().released);
  TheScreen().released.clear();
  for (TForm* form : released)
    if (Alive(form)) delete form;
}

bool TForm::IsShortCut(TShortCut shortCut) {
  // Walks from the focused control, or the form, up through the parents, so the innermost pop-up
  // menu is asked first and the menu bar last.
  for (TControl* c = active_control_ ? static_cast<TControl*>(active_control_) : this; c; c = c->Parent())
    if (c->PopupMenu() && c->PopupMenu()->IsShortCut(shortCut)) return true;
  return menu_ && menu_->IsShortCut(shortCut);
}

bool TForm::IsAccelerator(Word key) {
  if (!((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))) return false;
  TControl* found = FindAccelerated(*this, static_cast<char>(key));
  if (!found) return false;
  // A label is never clicked; it only passes the focus on.
  if (auto* label = dynamic_cast<TLabel*>(found)) {
    if (TWinControl* focus = label->FocusControl(); focus && focus->CanFocus()) focus->SetFocus();
    return true;
  }
  if (auto* win = dynamic_cast<TWinControl*>(found); win && win->CanFocus()) {
    win->SetFocus();
    // When the focus did not move, for example because an exit handler chose another control, the
    // control is not clicked.
    if (active_control_ != win) return true;
  }
  found->Click();
  return true;
}

void TForm::SetMenu(TMainMenu* menu) {
  if (menu == menu_) return;
  // The free notification lets Notification clear menu_ if the menu is destroyed first.
  if (menu_) RemoveFreeNotification(menu_);
  menu_ = menu;
  if (menu_) FreeNotification(menu_);
  Changed("Menu");
}

void TForm::SetDropDownFrom(TControl* control) {
  if (drop_down_from_) RemoveFreeNotification(drop_down_from_);
  drop_down_from_ = control;
  if (drop_down_from_) FreeNotification(drop_down_from_);
}

void TForm::Notification(TComponent* AComponent, TOperation Operation) {
  TWinControl::Notification(AComponent, Operation);
  if (Operation != TOperation::opRemove) return;
  if (AComponent == menu_) {
    menu_ = nullptr;
    Changed("Menu");
  }
  if (AComponent == drop_down_from_) drop_down_from_ = nullptr;
}

void TForm::KeyDown(Word key, TShiftState shift) {
  if (IsShortCut(ShortCut(key, shift))) return;
  // Ctrl+Tab and Alt+Tab are not taken; Shift+Tab moves backward.
  if (key == VK_TAB && !(shift & (ssCtrl | ssAlt))) {
    SelectNext(active_control_, !(shift & ssShift), true);
    return;
  }
  TWinControl* target = active_control_ ? active_control_ : this;
  Word k = key;
  // k is a copy the handlers may set to 0, which stops every later stage for this key.
  if (key_preview_ && target != this && OnKeyDown) OnKeyDown(this, k, shift);
  if (k != 0 && target->OnKeyDown) target->OnKeyDown(target, k, shift);
  // Only Alt without Ctrl reaches accelerators.
  if (k != 0 && (shift & (ssAlt | ssCtrl)) == ssAlt && IsAccelerator(k)) return;
  if (k != 0 && target->DialogKey(k, shift)) return;
  if (k != 0) target->DefaultKeyDown(k, shift);
  // The character of the key follows even when a key-down handler cleared the key, as on the platform.
  if (char c = KeyToChar(key, shift)) KeyPress(c);
}

void TForm::KeyPress(char key) {
  TWinControl* target = active_control_ ? active_control_ : this;
  char k = key;
  if (key_preview_ && target != this && OnKeyPress) OnKeyPress(this, k);
  if (k != 0 && target->OnKeyPress) target->OnKeyPress(target, k);
  if (k != 0) target->DefaultKeyPress(k);
}

void TForm::TypeText(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the UTF-8 sequence length: 0xC3 gives 2, 0xE2 gives 3, 0xF0 gives 4, and
    // bytes below 0x80 are single ASCII characters.
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (length == 1)
      KeyPress(text[i]);
    else if (TWinControl* target = active_control_ ? active_control_ : this)
      target->DefaultTextInput(text.substr(i, length));
    i += length;
  }
}

TWinControl* TForm::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop) const {
  std::vector<TWinControl*> list;
  CollectTabOrder(*this, list);
  if (list.empty()) return nullptr;
  const int count = static_cast<int>(list.size());
  int start = static_cast<int>(std::find(list.begin(), list.end(), current) - list.begin());
  // When current is absent, a forward search begins at the first control and a backward one at the
  // last.
  if (start == count) start = goForward ? count - 1 : 0;
  for (int step = 1; step <= count; ++step) {
    // The double modulo keeps negative indexes in range: with count 4, start 0 and a backward step
    // of 1 give (-1 % 4 + 4) % 4 = 3.
    int index = ((goForward ? start + step : start - step) % count + count) % count;
    TWinControl* candidate = list[index];
    // current itself is skipped, so a form with one focusable control yields nullptr.
    if (candidate != current && candidate->CanFocus() && (!checkTabStop || candidate->TabStop())) return candidate;
  }
  return nullptr;
}

void TForm::SelectNext(TWinControl* current, bool goForward, bool checkTabStop) {
  if (TWinControl* next = FindNextControl(current, goForward, checkTabStop)) next->SetFocus();
}

}  // namespace vcl
