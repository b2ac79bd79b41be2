#pragma once

#include <string>
#include <string_view>

// Text helpers with the Delphi-style platform's rules. Texts are UTF-8; only the ASCII letters
// a to z change case, so accented letters and every other multi-byte sequence pass through untouched.
namespace vcl {

std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);

// Compares ignoring the case of a to z only; negative, zero or positive as strcmp.
int CompareText(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);

// Trims remove every character up to and including the blank (control characters too).
std::string Trim(std::string_view text);
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);

enum class TReplaceCase { Sensitive, Ignore };

// Replaces every occurrence of `from` (an empty `from` leaves the text as it is).
std::string StringReplace(std::string_view text, std::string_view from, std::string_view to,
                          TReplaceCase mode = TReplaceCase::Sensitive);

// Puts `replacement` in place of each CR and each LF, so a CR LF pair becomes two replacements.
std::string ReplaceLineBreaks(std::string_view text, std::string_view replacement);

// The text in single quotes with inner single quotes doubled, as SQL literals are written.
std::string QuotedStr(std::string_view text);

}  // namespace vcl
