#pragma once

#include <exception>
#include <functional>
#include <string>

#include "platform/core/Exceptions.h"
#include "platform/ui/Component.h"
#include "platform/ui/Graphics.h"

namespace vcl {

using TExceptionEvent = std::function<void(TComponent* Sender, const Exception& E)>;

// The application object of one module (a module owns its own, never a global): the owner of the module-wide forms,
// the hook that shows every error raised while a form handles user input, and the screen cursor of its work.
class TApplication : public TComponent {
 public:
  explicit TApplication(TComponent* AOwner = nullptr) : TComponent(AOwner) {}
  ~TApplication() override;
  std::string ClassName() const override { return "TApplication"; }

  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title) { SetProperty(title_, title, "Title"); }

  // Shows an error that escaped a user action: the silent abort is dropped; anything else goes to OnException,
  // or, without a hook, to a plain error box. Errors of the window system itself are never handled here.
  void HandleException(TComponent* Sender, std::exception_ptr error = std::current_exception());
  TExceptionEvent OnException;

  void ProcessMessages();
  int MessageBox(const std::string& text, const std::string& caption, int flags);

  TCursor Cursor() const;
  void SetCursor(TCursor cursor);

 private:
  std::string title_;
};

// Sets the screen cursor for a piece of work and puts the default cursor back however the work ends.
class TCursorGuard {
 public:
  TCursorGuard(TApplication& application, TCursor cursor);
  ~TCursorGuard();
  TCursorGuard(const TCursorGuard&) = delete;
  TCursorGuard& operator=(const TCursorGuard&) = delete;

 private:
  TApplication& application_;
};

// The application that owns `component` (through its owners), or nullptr.
TApplication* FindApplication(const TComponent* component);

// Called from a catch block while an event of a form runs: gives the current exception to the application that owns
// `context` (HandleException), or, when none does, shows it in a plain error box; a silent abort is dropped and an
// EWindowSystemError is thrown on.
void HandleUserException(TComponent* context);
// Runs one user action (a click, a key) as the window system delivers it: its failures are handled as above.
void RunUserAction(TComponent* context, const std::function<void()>& action);

}  // namespace vcl
