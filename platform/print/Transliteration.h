#pragma once

#include <string>
#include <string_view>

namespace vcl {

// The ASCII letter a printer without accented characters prints for `codePoint`: accented Latin letters
// lose their accent (á -> a, Ç -> C, ñ -> n), the ordinal indicators become their letter (º -> o, ª -> a)
// and the degree sign an o; a no-break space is a blank; printable ASCII stays itself.
// Anything else (controls included) gives '?', so a text keeps one character per cell.
char TransliteratedCharacter(char32_t codePoint);

// The UTF-8 text with every character transliterated: as many ASCII characters as the text has characters.
std::string TransliterateToAscii(std::string_view text);

}  // namespace vcl
