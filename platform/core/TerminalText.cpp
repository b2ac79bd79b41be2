/*
 * Turns text decoded by NextUtf8Character into forms fit for a terminal or for one tab-separated
 * field. TerminalText replaces each control character with a blank and each undecodable byte with
 * '?'. TabSeparatedField escapes them instead, so every byte can be recovered. IsInvalidByte tells
 * an undecodable byte apart from a real U+FFFD in the text.
 */
#include "platform/core/TerminalText.h"

#include <cstdio>

namespace vcl {
namespace {

// Covers C0 below 0x20, DEL at 0x7F and C1 from 0x80 to 0x9F.
bool IsControl(char32_t codePoint) { return codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0); }

bool IsInvalidByte(const TUtf8Character& character) {
  // The decoder returns U+FFFD with a one-byte slice for a byte it cannot decode; a real U+FFFD
  // spans three bytes and passes through.
  return character.CodePoint == 0xFFFD && character.Bytes.size() == 1;
}

std::string Escaped(const TUtf8Character& character) {
  switch (character.CodePoint) {
    case '\t': return "\\t";
    case '\n': return "\\n";
    case '\r': return "\\r";
    default: break;
  }
  std::string escaped;
  for (const char byte : character.Bytes) {
    // Room for the backslash, the x, two hex digits and the terminating NUL.
    char hex[5];
    // Every byte of the character is escaped, so C1 U+0085 becomes \xC2\x85.
    std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(byte));
    escaped += hex;
  }
  return escaped;
}

}  // namespace

std::string TerminalCharacter(const TUtf8Character& character) {
  if (IsControl(character.CodePoint)) return " ";
  if (IsInvalidByte(character)) return "?";
  return std::string(character.Bytes);
}

std::string TerminalText(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (std::size_t position = 0; position < text.size();) clean += TerminalCharacter(NextUtf8Character(text, position));
  return clean;
}

std::string TabSeparatedField(std::string_view text) {
  std::string field;
  field.reserve(text.size());
  for (std::size_t position = 0; position < text.size();) {
    const TUtf8Character character = NextUtf8Character(text, position);
    // The backslash is doubled first, so an escape in the output cannot be mistaken for text that
    // already held one.
    if (character.CodePoint == '\\') {
      field += "\\\\";
    } else if (IsControl(character.CodePoint) || IsInvalidByte(character)) {
      field += Escaped(character);
    } else {
      field += character.Bytes;
    }
  }
  return field;
}

}  // namespace vcl
