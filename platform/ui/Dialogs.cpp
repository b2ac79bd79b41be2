/*
 * Turns message-dialog types and button sets into the window system's message-box flags and
 * captions, and forwards dialogs and input prompts to the current window system. MessageDlg
 * combines button flags with icon flags and uses a built-in caption for each type. InputBox wraps
 * InputQuery and returns the default value when the query returns false.
 */
#include "platform/ui/Dialogs.h"

#include "platform/core/BuiltInTexts.h"
#include "platform/ui/WindowSystem.h"

namespace vcl {

namespace {

// Only the listed exact button combinations map to a message box; any other set throws.
int ButtonFlags(TMsgDlgButtons buttons) {
  switch (buttons) {
    case mbOK: return MB_OK;
    case mbOKCancel: return MB_OKCANCEL;
    case mbYesNoCancel: return MB_YESNOCANCEL;
    case mbYes | mbNo: return MB_YESNO;
    case mbAbort | mbRetry | mbIgnore: return MB_ABORTRETRYIGNORE;
    case mbRetry | mbCancel: return MB_RETRYCANCEL;
    default: throw EInvalidOperation("No message box offers that set of buttons");
  }
}

int IconFlags(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::mtWarning: return MB_ICONWARNING;
    case TMsgDlgType::mtError: return MB_ICONERROR;
    case TMsgDlgType::mtInformation: return MB_ICONINFORMATION;
    case TMsgDlgType::mtConfirmation: return MB_ICONQUESTION;
    case TMsgDlgType::mtCustom: return 0;
  }
  // Reached only for a value outside the enumerators; it gives no icon.
  return 0;
}

std::string DialogCaption(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::mtWarning: return BuiltInText("SMsgDlgWarning");
    case TMsgDlgType::mtError: return BuiltInText("SMsgDlgError");
    case TMsgDlgType::mtInformation: return BuiltInText("SMsgDlgInformation");
    case TMsgDlgType::mtConfirmation: return BuiltInText("SMsgDlgConfirm");
    case TMsgDlgType::mtCustom: return {};
  }
  return {};
}

}  // namespace

int MessageDlgFlags(TMsgDlgType type, TMsgDlgButtons buttons) { return ButtonFlags(buttons) | IconFlags(type); }

// The last parameter is ignored. mtCustom shows no icon and an empty caption.
TModalResult MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int) {
  return CurrentWindowSystem().MessageBox(text, DialogCaption(type), MessageDlgFlags(type, buttons));
}

std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& defaultValue) {
  std::string value = defaultValue;
  // When the query returns false, the default value is returned even if the user changed the text.
  return InputQuery(caption, prompt, value) ? value : defaultValue;
}

bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
  return CurrentWindowSystem().InputQuery(caption, prompt, value);
}

}  // namespace vcl
