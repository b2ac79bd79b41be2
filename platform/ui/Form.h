#pragma once

#include "platform/ui/Control.h"

namespace vcl {

// Modal results; the message-box answers IDOK ... IDNO carry the same numbers.
using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;

class TMainMenu;

enum class TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TComponent* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TComponent* Sender, bool& CanClose)>;

// A top-level window. It is created hidden. ShowModal hands it to the process's window system, which runs it until
// its ModalResult is set and the close handlers agree; keyboard input reaches it through KeyDown/KeyPress, which
// route keys as a user's keyboard does (menu shortcuts, key preview, the focused control).
class TForm : public TWinControl {
 public:
  explicit TForm(TComponent* AOwner);
  ~TForm() override;
  std::string ClassName() const override { return "TForm"; }

  // The most derived constructor calls this last, once the form is built: it runs OnCreate.
  void DoCreate();

  bool KeyPreview() const { return key_preview_; }
  void SetKeyPreview(bool v) { SetProperty(key_preview_, v, "KeyPreview"); }
  TBorderStyle BorderStyle() const { return border_style_; }
  void SetBorderStyle(TBorderStyle v) { SetProperty(border_style_, v, "BorderStyle"); }
  TPosition Position() const { return position_; }
  void SetPosition(TPosition v) { SetProperty(position_, v, "Position"); }
  // A pop-up form opens just under this control, as a drop-down list does, whatever its Position says.
  TControl* DropDownFrom() const { return drop_down_from_; }
  void SetDropDownFrom(TControl* control);
  int ClientWidth() const { return client_width_; }
  int ClientHeight() const { return client_height_; }
  void SetClientWidth(int v) { SetProperty(client_width_, v, "ClientWidth"); }
  void SetClientHeight(int v) { SetProperty(client_height_, v, "ClientHeight"); }

  // The menu bar; its shortcuts act anywhere on the form.
  TMainMenu* Menu() const { return menu_; }
  void SetMenu(TMainMenu* menu);

  // The control that has (or, while the form is not active, will get) the focus.
  TWinControl* ActiveControl() const { return active_control_; }
  // Setting it on an active form moves the focus, running the exit handling of the control that had it; nullptr
  // takes the focus away from every control.
  void SetActiveControl(TWinControl* control);
  void FocusControl(TWinControl* control);
  bool Active() const { return active_; }

  TModalResult ModalResult() const { return modal_result_; }
  void SetModalResult(TModalResult result) { SetProperty(modal_result_, result, "ModalResult"); }
  bool Modal() const { return modal_; }

  // Shows the form as a modal dialog and returns its modal result once it has closed.
  TModalResult ShowModal();
  // Modeless showing and hiding.
  void Show();
  void Hide();
  // A modal form gets the result Cancel; a modeless one asks its close handlers and hides (or frees itself).
  void Close();
  // Frees the form once the event being handled is over (see ProcessReleasedForms).
  void Release();

  // Asks OnCloseQuery and OnClose whether the form may close; the close action, caNone when refused.
  TCloseAction CloseQuery();
  // The window system calls this after each event while the form is modal: when a modal result has been set it
  // runs the close handlers (a refusal or a failure clears the result, the failure going to the application's
  // exception handling) and answers whether the modal showing is over.
  bool ModalFinished();

  // Keyboard input of a user: a shortcut of an enabled item of a pop-up menu of the focused control or one of its
  // parents is run; otherwise the form (key preview) and then the focused control get the key down and, for a key
  // that types a character, the key press; Tab moves the focus along the tab order; Alt and a character not taken by
  // the key-down handlers goes to the control whose caption marks it (IsAccelerator).
  void KeyDown(Word key, TShiftState shift);
  void KeyPress(char key);
  // Typing: each ASCII character goes through KeyPress, any other character straight to the focused control.
  void TypeText(const std::string& text);
  // The shortcut runs an item of a pop-up menu of the focused control or one of its parents, else one of the menu
  // bar; true when an item was run.
  bool IsShortCut(TShortCut shortCut);
  // Alt and a letter or digit: the shown, enabled button, speed button, check box or radio button whose caption
  // marks that character with & is clicked (one that takes the focus gets it first, and is clicked only when it has
  // it), or a label moves the focus to its FocusControl; true when a control answered.
  bool IsAccelerator(Word key);
  // The next (or previous) control after `current` in tab order that can take the focus, wrapping around.
  TWinControl* FindNextControl(TWinControl* current, bool goForward, bool checkTabStop) const;
  void SelectNext(TWinControl* current, bool goForward, bool checkTabStop);

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnDestroy;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

  // Called by controls that leave the form, hide or are disabled, so that the focus never stays on them.
  void ControlRemoved(TControl* control);

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  void MakeVisible();
  void Activate();
  void Deactivate();

  bool key_preview_ = false;
  TBorderStyle border_style_ = TBorderStyle::bsSizeable;
  TPosition position_ = TPosition::poDesigned;
  int client_width_ = 0;
  int client_height_ = 0;
  TMainMenu* menu_ = nullptr;
  TControl* drop_down_from_ = nullptr;
  TWinControl* active_control_ = nullptr;
  bool active_ = false;
  bool modal_ = false;
  TModalResult modal_result_ = mrNone;
};

// Frees the forms that asked to be released; the application and the window systems call it between events.
void ProcessReleasedForms();

// Closes every shown form but `keep`, the latest created first, each through its own close handling (Close), as a main
// window does before it closes; false as soon as one stays open (its handlers refused), the others then left as
// they are.
bool CloseOtherForms(const TForm& keep);

}  // namespace vcl
