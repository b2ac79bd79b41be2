#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Form.h"
#include "platform/ui/WindowSystem.h"

namespace vcl {

class TScriptedWindowSystem;

// A user in front of one form: each action goes through the same paths as a real user's (the focus change runs the
// exit handling of the control that had the focus, keys go through the form's keyboard routing, errors reach the
// application's exception hook) and, on a modal form, ends the form when its modal result is set.
class TScriptedUser {
 public:
  TScriptedUser(TScriptedWindowSystem& script, TForm& form) : script_(script), form_(form) {}

  TForm& Form() { return form_; }
  // The form's component of that name and kind; a script failure when there is none.
  template <class T>
  T& Get(const std::string& name) {
    if (T* found = form_.Find<T>(name)) return *found;
    Missing(name);
  }

  // Clicks a control (a button, speed button, check box, radio button) or a menu item; it must be enabled and shown.
  // A control that can take the focus gets it first.
  void Click(const std::string& name);
  void DblClick(const std::string& name);
  // Clicks into a windowed control: the focus moves there unless the control that has it refuses.
  void Focus(const std::string& name);
  // Focuses the edit, selects its text and types `text` in its place.
  void Type(const std::string& name, const std::string& text);
  // Types into the focused control without selecting anything first.
  void TypeText(const std::string& text);
  void Press(Word key, TShiftState shift = ssNone);
  // Ticks or unticks a check box (clicking it when its state differs).
  void Tick(const std::string& name, bool checked);
  // Chooses the item with that text in a combo box, list box or radio group.
  void Choose(const std::string& name, const std::string& item);
  // Clicks a row (1-based, as RecNo) of a data grid or of the grid pack's grid, focusing the grid first; Ctrl and
  // Shift extend a multiple selection.
  void PickRow(const std::string& gridName, int row, TShiftState shift = ssNone);
  // Clicks the title of a data grid's column (0-based).
  void ClickTitle(const std::string& gridName, int column);
  // Clicks the tab of a page.
  void SelectPage(const std::string& tabSheetName);
  // The window's close box.
  void Close();
  // Any other action, run as a user's event of this form. The scripts of modeless forms it showed run afterwards.
  void Do(const std::function<void()>& action);

  bool Closed() const { return closed_; }

 private:
  [[noreturn]] void Missing(const std::string& name);
  void RequireClickable(const TControl& control);
  static std::string Unfocusable(const TWinControl& control);
  friend class TScriptedWindowSystem;
  TScriptedWindowSystem& script_;
  TForm& form_;
  bool closed_ = false;
};

using TFormScript = std::function<void(TScriptedUser& user)>;

// A user in front of a preview that the keyboard adjusts: Enter confirms (the preview ends when the adjustment
// agrees), Esc leaves, and every other key goes to the adjustment, as the preview passes it; an error of the
// adjustment is shown in an error box, as no form owns the preview.
class TScriptedPreviewUser {
 public:
  TScriptedPreviewUser(TScriptedWindowSystem& script, TPreviewAdjustment& adjustment)
      : script_(script), adjustment_(adjustment) {}

  void Press(Word key, TShiftState shift = ssNone);
  const TCellDocument& Document() const { return adjustment_.Document(); }
  std::string Status() const { return adjustment_.Status(); }
  bool Closed() const { return closed_; }
  bool Confirmed() const { return confirmed_; }

 private:
  TScriptedWindowSystem& script_;
  TPreviewAdjustment& adjustment_;
  bool closed_ = false;
  bool confirmed_ = false;
};

using TPreviewScript = std::function<void(TScriptedPreviewUser& user)>;

// The window system of the tests: the test states, in order, the dialogs it expects and what the user does in each;
// a dialog that comes out of turn or that nobody expected fails with the form's name or the message's text (recorded
// in Failures() and thrown as EWindowSystemError, as "expected ..., found ..."), and VerifyDone() also fails for
// expected dialogs that never came. A form's script may open further dialogs; their expectations follow in the
// queue, or go ahead of it when stated through ExpectAhead.
//
// A modal form runs its script while it is shown. A modeless form that was expected runs its script once the user's
// action that showed it is over, as a user turns to a new window when it has appeared; a modeless form that nobody
// expected is only recorded, unless every form is to be expected (SetModelessFormsExpected).
class TScriptedWindowSystem : public WindowSystem {
 public:
  // Installs a fresh scripted window system for the process and returns it; it lives until replaced.
  static TScriptedWindowSystem& Install();
  ~TScriptedWindowSystem() override;

  struct TShownDialog {
    std::string kind;  // "form", "modeless form", "message", "input", "preview"
    std::string text;  // form name, message text, input caption, preview title
    std::string caption;
    int flags = 0;
  };

  void ExpectForm(const std::string& name, TFormScript script = {});
  // A message box with that text, answered `answer` (which must be one of its buttons).
  void ExpectMessage(const std::string& text, int answer = IDOK);
  // The same, also requiring the MB_ flags (buttons and icon) to be exactly `flags`.
  void ExpectMessageWithFlags(const std::string& text, int flags, int answer);
  // The same; `inspect` looks at the message box (its caption and flags) before it is answered and may fail.
  void ExpectMessage(const std::string& text, int answer, std::function<void(const TShownDialog&)> inspect);
  // An input box whose caption is `caption`, answered with `answer` (std::nullopt: cancelled).
  void ExpectInput(const std::string& caption, std::optional<std::string> answer);
  void ExpectPreview(std::function<void(const TCellDocument&)> inspect = {});
  // A preview that the keyboard adjusts, in which the user does what `script` says; it must close the preview.
  void ExpectAdjustablePreview(TPreviewScript script);
  // A banded report's preview; `inspect` may lay the report out and read its pages.
  void ExpectReportPreview(std::function<void(TQuickRep&)> inspect = {});
  // A banded report printed without a preview; `inspect` may lay the report out and read its pages.
  void ExpectReportPrint(std::function<void(TQuickRep&)> inspect = {});
  // Runs `stating`; the expectations it states go ahead of those already waiting, in the order stated: the dialogs
  // of an action taken inside a dialog come before the dialogs expected after that dialog.
  void ExpectAhead(const std::function<void()>& stating);
  // How many expected dialogs have not come yet.
  std::size_t Waiting() const { return expected_.size(); }
  // Whether a modeless form that nobody expected fails, as a modal one does.
  void SetModelessFormsExpected(bool expected) { modeless_expected_ = expected; }
  // The modeless form of that name that is shown now, or nullptr.
  TForm* OpenForm(const std::string& name) const;
  // Runs the scripts of the expected modeless forms shown since, in the order shown.
  void RunShownForms();
  // The user asks to cancel a long job when its progress reaches `position`.
  void CancelProgressAt(int position) { cancel_at_ = position; }

  // Empty when everything went as scripted so far; otherwise one line per problem.
  std::string Failures() const;
  // Fails (EWindowSystemError) when something went wrong or an expected dialog is still waiting.
  void VerifyDone();

  const std::vector<TShownDialog>& Shown() const { return shown_; }
  // Every cursor set, in order.
  const std::vector<TCursor>& CursorHistory() const { return cursor_history_; }
  // A user for a modeless form.
  TScriptedUser User(TForm& form) { return TScriptedUser(*this, form); }

  TModalResult ShowModal(TForm& form) override;
  void Show(TForm& form) override;
  void Hide(TForm& form) override;
  int MessageBox(const std::string& text, const std::string& caption, int flags) override;
  bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) override;
  std::string ClipboardText() override { return clipboard_; }
  void SetClipboardText(const std::string& text) override { clipboard_ = text; }
  void SetCursor(TCursor cursor) override;
  TCursor Cursor() const override { return cursor_; }
  void ProcessMessages() override {}
  void ShowPreview(const TCellDocument& document) override;
  bool ShowAdjustablePreview(TPreviewAdjustment& adjustment) override;
  void ShowReportPreview(TQuickRep& report) override;
  void PrintReport(TQuickRep& report) override;
  void BeginProgress(const std::string& title, int total) override;
  void StepProgress(int position) override;
  void EndProgress() override;
  bool ProgressCancelled() const override { return cancelled_; }

  // Records and raises "expected `expected`, found `found`".
  [[noreturn]] void Fail(const std::string& expected, const std::string& found);

 private:
  enum class TKind { Form, Message, Input, Preview, AdjustablePreview, ReportPreview, ReportPrint };
  struct TExpectation {
    TKind kind;
    std::string text;
    TFormScript script;
    std::optional<int> flags;
    int answer = 0;
    std::optional<std::string> input;
    std::function<void(const TCellDocument&)> inspect;
    std::function<void(const TShownDialog&)> inspectMessage = {};
    std::function<void(TQuickRep&)> inspectReport = {};
    TPreviewScript adjust = {};
  };
  struct TOpenForm {
    TForm* form;
    int listener;
  };
  struct TShownScript {
    TForm* form;
    TFormScript script;
  };
  static std::string Describe(const TExpectation& e);
  TExpectation Next(TKind kind, const std::string& text, const std::string& what);
  void Forget(TForm& form);

  std::deque<TExpectation> expected_;
  std::vector<std::string> failures_;
  std::vector<TShownDialog> shown_;
  std::vector<TCursor> cursor_history_;
  std::string clipboard_;
  TCursor cursor_ = crDefault;
  std::optional<int> cancel_at_;
  bool cancelled_ = false;
  bool modeless_expected_ = false;
  std::vector<TOpenForm> open_;
  std::vector<TShownScript> shown_scripts_;
};

}  // namespace vcl
