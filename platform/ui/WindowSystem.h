#pragma once

#include <memory>
#include <string>

#include "platform/ui/CellDocument.h"
#include "platform/ui/Form.h"
#include "platform/ui/Graphics.h"

namespace vcl {

class TQuickRep;

// Message box flags and answers, numbered as the platform numbers them.
constexpr int MB_OK = 0x00;
constexpr int MB_OKCANCEL = 0x01;
constexpr int MB_ABORTRETRYIGNORE = 0x02;
constexpr int MB_YESNOCANCEL = 0x03;
constexpr int MB_YESNO = 0x04;
constexpr int MB_RETRYCANCEL = 0x05;
constexpr int MB_ICONERROR = 0x10;
constexpr int MB_ICONSTOP = MB_ICONERROR;
constexpr int MB_ICONQUESTION = 0x20;
constexpr int MB_ICONWARNING = 0x30;
constexpr int MB_ICONEXCLAMATION = MB_ICONWARNING;
constexpr int MB_ICONINFORMATION = 0x40;
constexpr int MB_DEFBUTTON2 = 0x100;
constexpr int MB_BUTTONS_MASK = 0x0F;
constexpr int MB_ICON_MASK = 0xF0;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Whether `answer` is one of the buttons that the flags put on a message box.
bool MessageBoxOffers(int flags, int answer);

// A preview whose document the user adjusts from the keyboard while looking at it (a pre-printed form lined up with
// the arrows). What the keys do lives here; the window system draws the document and the status and passes the keys.
class TPreviewAdjustment {
 public:
  virtual ~TPreviewAdjustment() = default;
  // The document as adjusted so far; the same object for as long as the preview is shown.
  virtual const TCellDocument& Document() const = 0;
  // What the preview's status bar says of the adjustment.
  virtual std::string Status() const = 0;
  // A key that the preview does not take for itself; true when it changed the document or the status, which the
  // preview then shows at once.
  virtual bool KeyDown(Word key, TShiftState shift) = 0;
  // The user confirms (Enter): true ends the preview; false keeps it open as it is, the user having been told why.
  virtual bool Confirm() = 0;
};

// What the process shows its user: forms, message and input boxes, the clipboard, the screen cursor, print previews
// and the progress of long jobs. One per process, as an operating system's desktop; the Qt window system draws the
// forms of the model, the scripted one plays a test's part, and the default one has no display and refuses every
// dialog (so that nothing waits for an answer that cannot come).
class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // Runs the form (already visible and active) until form.ModalFinished() answers true after an event, and returns
  // its modal result.
  virtual TModalResult ShowModal(TForm& form) = 0;
  // Modeless showing: the form is visible when Show is called and hidden when Hide is called.
  virtual void Show(TForm& form) = 0;
  virtual void Hide(TForm& form) = 0;

  // A message box with the MB_ flags; returns the IDxxx of the button chosen.
  virtual int MessageBox(const std::string& text, const std::string& caption, int flags) = 0;
  // A one-line input dialog; true with `value` replaced when the user confirmed, false (value untouched) otherwise.
  virtual bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) = 0;

  virtual std::string ClipboardText() = 0;
  virtual void SetClipboardText(const std::string& text) = 0;

  virtual void SetCursor(TCursor cursor) = 0;
  virtual TCursor Cursor() const = 0;
  // Lets pending user input and painting happen.
  virtual void ProcessMessages() = 0;

  // Shows the pages of a character-cell report; returns when the preview is closed.
  virtual void ShowPreview(const TCellDocument& document) = 0;
  // Shows the adjustment's document until the user confirms it (and the adjustment agrees) or leaves it (Esc, the
  // close box); true when confirmed.
  virtual bool ShowAdjustablePreview(TPreviewAdjustment& adjustment) = 0;
  // Shows a banded report, laid out with the metrics of the window system's fonts; returns when the preview is closed.
  virtual void ShowReportPreview(TQuickRep& report) = 0;
  // Prints a banded report on the system's printer without a preview, after the system's print dialog; returns when
  // the pages have been handed to the printer or the user has cancelled.
  virtual void PrintReport(TQuickRep& report) = 0;

  // Progress of a long job: Begin, Step with the position reached (0 .. total), End. The user may ask to cancel;
  // the job reads ProgressCancelled between steps.
  virtual void BeginProgress(const std::string& title, int total) = 0;
  virtual void StepProgress(int position) = 0;
  virtual void EndProgress() = 0;
  virtual bool ProgressCancelled() const = 0;
};

// Installs the process's window system (nullptr puts the default one without a display back) and returns the one
// it replaces.
std::unique_ptr<WindowSystem> SetWindowSystem(std::unique_ptr<WindowSystem> windowSystem);
WindowSystem& CurrentWindowSystem();

// The window system of a process without a display: every dialog raises EWindowSystemError naming the form or the
// message; the clipboard and the cursor are kept in memory; progress is not shown.
class THeadlessWindowSystem : public WindowSystem {
 public:
  TModalResult ShowModal(TForm& form) override;
  void Show(TForm&) override {}
  void Hide(TForm&) override {}
  int MessageBox(const std::string& text, const std::string& caption, int flags) override;
  bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) override;
  std::string ClipboardText() override { return clipboard_; }
  void SetClipboardText(const std::string& text) override { clipboard_ = text; }
  void SetCursor(TCursor cursor) override { cursor_ = cursor; }
  TCursor Cursor() const override { return cursor_; }
  void ProcessMessages() override {}
  void ShowPreview(const TCellDocument& document) override;
  bool ShowAdjustablePreview(TPreviewAdjustment& adjustment) override;
  void ShowReportPreview(TQuickRep& report) override;
  void PrintReport(TQuickRep& report) override;
  void BeginProgress(const std::string&, int) override {}
  void StepProgress(int) override {}
  void EndProgress() override {}
  bool ProgressCancelled() const override { return false; }

 private:
  std::string clipboard_;
  TCursor cursor_ = crDefault;
};

}  // namespace vcl
