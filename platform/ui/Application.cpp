/*
 * Handles exceptions that escape user actions, and the screen cursor. RunUserAction runs an action
 * and passes any failure to HandleUserException. That function finds the owning TApplication
 * through the owner chain and calls its HandleException, or shows a plain error box when there is
 * no application. TCursorGuard sets a cursor through the application and resets it when destroyed.
 */
#include "platform/ui/Application.h"

#include "platform/core/BuiltInTexts.h"
#include "platform/ui/Form.h"
#include "platform/ui/UiErrors.h"
#include "platform/ui/WindowSystem.h"

namespace vcl {

namespace {

void ShowPlainError(const std::string& text, const std::string& caption) {
  CurrentWindowSystem().MessageBox(text, caption, MB_OK | MB_ICONERROR);
}

}  // namespace

// Owned components are destroyed here, while OnException and title_ are still alive.
TApplication::~TApplication() { DestroyComponents(); }

void TApplication::HandleException(TComponent* Sender, std::exception_ptr error) {
  try {
    // Rethrowing lets the catch clauses sort the error by type, trying them in order.
    std::rethrow_exception(error);
  } catch (const EAbort&) {
    // The silent abort follows a message already shown; nothing more is said.
  } catch (const EWindowSystemError&) {
    throw;
  } catch (const Exception& e) {
    if (OnException)
      OnException(Sender, e);
    else
      ShowPlainError(e.Message(), title_.empty() ? BuiltInText("SMsgDlgError") : title_);
  } catch (const std::exception& e) {
    // Any other std::exception is wrapped in an Exception and handled again, so OnException sees
    // it as well.
    HandleException(Sender, std::make_exception_ptr(Exception(e.what())));
  }
}

void TApplication::ProcessMessages() { CurrentWindowSystem().ProcessMessages(); }

int TApplication::MessageBox(const std::string& text, const std::string& caption, int flags) {
  return CurrentWindowSystem().MessageBox(text, caption, flags);
}

TCursor TApplication::Cursor() const { return CurrentWindowSystem().Cursor(); }

void TApplication::SetCursor(TCursor cursor) {
  // An unchanged cursor sends no Changed notification.
  if (cursor == Cursor()) return;
  CurrentWindowSystem().SetCursor(cursor);
  Changed("Cursor");
}

TCursorGuard::TCursorGuard(TApplication& application, TCursor cursor) : application_(application) {
  application_.SetCursor(cursor);
}

TCursorGuard::~TCursorGuard() { application_.SetCursor(crDefault); }

TApplication* FindApplication(const TComponent* component) {
  for (const TComponent* c = component; c; c = c->Owner())
    if (auto* application = dynamic_cast<const TApplication*>(c)) return const_cast<TApplication*>(application);
  return nullptr;
}

void HandleUserException(TComponent* context) {
  if (TApplication* application = FindApplication(context)) {
    application->HandleException(context);
    return;
  }
  try {
    // Rethrows the exception currently being handled, so this must run inside a catch block.
    throw;
  } catch (const EAbort&) {
  } catch (const EWindowSystemError&) {
    throw;
  } catch (const std::exception& e) {
    ShowPlainError(e.what(), BuiltInText("SMsgDlgError"));
  }
}

void RunUserAction(TComponent* context, const std::function<void()>& action) {
  // Released forms go once the outermost action is over, when none of their handlers can still be running.
  static int depth = 0;
  // Nested actions only count up. For example, a modal form opened by an action runs its own
  // action at depth 2, and released forms are processed only when depth returns to 0.
  ++depth;
  try {
    action();
  } catch (...) {
    // Depth is lowered before handling, so the outermost failure still reaches 0 and processes
    // released forms.
    --depth;
    HandleUserException(context);
    if (depth == 0) ProcessReleasedForms();
    return;
  }
  if (--depth == 0) ProcessReleasedForms();
}

}  // namespace vcl
