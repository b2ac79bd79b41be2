#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/Keyboard.h"
#include "platform/ui/UiErrors.h"

namespace kovra::host {

// A script stopped at a line: `Reason` reads "expected ..., found ...". It is an error of the window system's kind,
// so that no application hook of the module takes it for a user's error: it always reaches the script's runner.
class EScriptFailure : public vcl::EWindowSystemError {
 public:
  EScriptFailure(int line, const std::string& reason) : vcl::EWindowSystemError(reason), line_(line) {}
  int Line() const { return line_; }

 private:
  int line_;
};

// One word of a step: a bare word (a name, a number, a keyword) or a text in double quotes.
struct TScriptToken {
  bool Quoted = false;
  std::string Text;
  friend bool operator==(const TScriptToken&, const TScriptToken&) = default;
};

// One line of a script: its first word, the words after it and, for `form`, `window`, `preview` and `report`, the steps up to
// its `end`.
struct TScriptStep {
  int Line = 0;
  std::string Word;
  std::vector<TScriptToken> Args;
  std::vector<TScriptStep> Body;
  int EndLine = 0;
  // Whether the step answers the action before it (a form, message, input box, preview or report that it shows).
  bool Answer = false;
};

struct TScript {
  std::vector<TScriptStep> Steps;
};

// The words of one line; a `#` outside a text starts a comment. Raises EScriptFailure for an unclosed text or an
// unknown escape (only \" and \\ are known).
std::vector<TScriptToken> TokenizeLine(std::string_view line, int lineNumber);

// Parses a whole script; raises EScriptFailure at the first line that is not a well-formed step in its place.
TScript ParseScript(std::string_view text);

// A key as a script writes it ("Enter", "F3", "Ctrl+S", "Shift+Tab", "Alt+Enter"), without regard to case.
std::optional<std::pair<vcl::Word, vcl::TShiftState>> ParseKey(std::string_view text);

// A clock difference: "0", or a signed or unsigned whole number followed by s, m, h or d ("+2h", "-1d", "90s").
std::optional<std::chrono::seconds> ParseClockOffset(std::string_view text);

// Whether a step of this word is something the user does (as opposed to a check, a setting or an answer).
bool IsAction(const std::string& word);

}  // namespace kovra::host
