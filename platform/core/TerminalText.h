#pragma once

#include <string>
#include <string_view>

#include "platform/core/Utf8Characters.h"

namespace vcl {

// A character as it may reach a terminal: a control character (C0, DEL, C1, line breaks and tabs among them) as a
// blank, so that no text can move the cursor or send a command to the terminal, and a byte that is not UTF-8 as
// "?", so that the rest stays readable.
std::string TerminalCharacter(const TUtf8Character& character);
// Every character of a text so.
std::string TerminalText(std::string_view text);

// A text as one field of a tab-separated line, every byte kept: a backslash, a tab, a line break and any other
// control character or byte that is not UTF-8 are escaped (\\, \t, \n, \r, \xHH).
std::string TabSeparatedField(std::string_view text);

}  // namespace vcl
