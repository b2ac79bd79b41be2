#pragma once

#include <cstddef>
#include <string_view>

namespace vcl {

// One character of a UTF-8 text. A byte that does not start a valid sequence is a character of its own
// whose CodePoint is U+FFFD, so every byte of the text belongs to exactly one character.
struct TUtf8Character {
  std::string_view Bytes;
  char32_t CodePoint;
};

// The character that starts at `position`, which then moves past it. `position` must be before the end.
TUtf8Character NextUtf8Character(std::string_view text, std::size_t& position);

// Number of characters (not bytes): the number of cells the text takes on a character-cell page.
int Utf8Length(std::string_view text);

}  // namespace vcl
