/*
 * Decodes UTF-8 one character at a time and accepts only well-formed sequences. Each invalid byte
 * is returned alone as U+FFFD, so decoding resumes at the next byte. NextUtf8Character advances
 * the caller's position, and Utf8Length counts characters by calling it until the text ends.
 */
#include "platform/core/Utf8Characters.h"

namespace vcl {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

// position must be below text.size(), since text[start] is read without a check.
TUtf8Character NextUtf8Character(std::string_view text, std::size_t& position) {
  const std::size_t start = position;
  const auto lead = static_cast<unsigned char>(text[start]);
  std::size_t length = 1;
  char32_t codePoint = lead;
  char32_t minimum = 0;
  // Leads 0xC0 and 0xC1 are excluded because they only start overlong two-byte forms, and 0xF5 and
  // up because they would exceed U+10FFFF. A continuation byte used as a lead falls into the last
  // branch.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, codePoint = lead & 0x1F, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, codePoint = lead & 0x0F, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, codePoint = lead & 0x07, minimum = 0x10000;
  } else if (lead >= 0x80) {
    ++position;
    return {text.substr(start, 1), kReplacement};
  }
  // A sequence cut short by the end of the text is marked invalid with length 0.
  if (start + length > text.size()) length = 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[start + i]);
    if (!IsContinuation(byte)) {
      length = 0;
      break;
    }
    // Each continuation byte adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9, which is é.
    codePoint = (codePoint << 6) | (byte & 0x3F);
  }
  const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  // minimum refuses overlong forms such as E0 80 80 for U+0000, and surrogates and values above
  // U+10FFFF are not characters. Any failure consumes only the lead byte.
  if (length == 0 || codePoint < minimum || codePoint > 0x10FFFF || surrogate) {
    ++position;
    return {text.substr(start, 1), kReplacement};
  }
  position += length;
  return {text.substr(start, length), codePoint};
}

int Utf8Length(std::string_view text) {
  int count = 0;
  // Each undecodable byte counts as one character.
  for (std::size_t position = 0; position < text.size(); ++count) NextUtf8Character(text, position);
  return count;
}

}  // namespace vcl
