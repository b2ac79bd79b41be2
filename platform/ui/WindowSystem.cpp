/*
 * Keeps one installed window system for the process in a function-local static that starts as the
 * headless one. Callers can swap it with SetWindowSystem and reach it through CurrentWindowSystem.
 * Every headless dialog throws EWindowSystemError naming what would have been shown.
 * MessageBoxOffers checks an answer against the button group held in the low four bits of the
 * flags.
 */
#include "platform/ui/WindowSystem.h"

#include "platform/ui/UiErrors.h"

namespace vcl {

// Only the button bits count. MB_YESNO | MB_ICONQUESTION is 0x24, and the mask leaves 0x04, so
// IDYES and IDNO pass and IDOK fails. A button group not listed offers nothing.
bool MessageBoxOffers(int flags, int answer) {
  switch (flags & MB_BUTTONS_MASK) {
    case MB_OK: return answer == IDOK;
    case MB_OKCANCEL: return answer == IDOK || answer == IDCANCEL;
    case MB_ABORTRETRYIGNORE: return answer == IDABORT || answer == IDRETRY || answer == IDIGNORE;
    case MB_YESNOCANCEL: return answer == IDYES || answer == IDNO || answer == IDCANCEL;
    case MB_YESNO: return answer == IDYES || answer == IDNO;
    case MB_RETRYCANCEL: return answer == IDRETRY || answer == IDCANCEL;
    default: return false;
  }
}

namespace {

std::unique_ptr<WindowSystem>& Installed() {
  // The static is built on first use, so the default system exists before any SetWindowSystem
  // call, whatever order static initialisation runs in.
  static std::unique_ptr<WindowSystem> windowSystem = std::make_unique<THeadlessWindowSystem>();
  return windowSystem;
}

}  // namespace

std::unique_ptr<WindowSystem> SetWindowSystem(std::unique_ptr<WindowSystem> windowSystem) {
  // A null argument is replaced by a fresh headless system, so CurrentWindowSystem can always
  // dereference the installed pointer.
  if (!windowSystem) windowSystem = std::make_unique<THeadlessWindowSystem>();
  // The previous system is handed back to the caller, who then owns it and may reinstall it.
  return std::exchange(Installed(), std::move(windowSystem));
}

WindowSystem& CurrentWindowSystem() { return *Installed(); }

TModalResult THeadlessWindowSystem::ShowModal(TForm& form) {
  // Nothing of the form is run: the caller gets the exception in place of a TModalResult.
  throw EWindowSystemError("No display to show the form " + form.Name());
}

int THeadlessWindowSystem::MessageBox(const std::string& text, const std::string&, int) {
  throw EWindowSystemError("No display to show the message \"" + text + "\"");
}

bool THeadlessWindowSystem::InputQuery(const std::string& caption, const std::string& prompt, std::string&) {
  throw EWindowSystemError("No display to ask \"" + caption + "\" " + prompt);
}

void THeadlessWindowSystem::ShowPreview(const TCellDocument& document) {
  throw EWindowSystemError("No display to preview \"" + document.Title + "\"");
}

bool THeadlessWindowSystem::ShowAdjustablePreview(TPreviewAdjustment& adjustment) {
  throw EWindowSystemError("No display to preview \"" + adjustment.Document().Title + "\"");
}

void THeadlessWindowSystem::ShowReportPreview(TQuickRep&) { throw EWindowSystemError("No display to preview a report"); }
void THeadlessWindowSystem::PrintReport(TQuickRep&) { throw EWindowSystemError("No printer to print a report"); }

}  // namespace vcl
