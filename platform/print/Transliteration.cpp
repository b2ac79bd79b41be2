#include "platform/print/Transliteration.h"

#include "platform/core/Utf8Characters.h"

namespace vcl {
namespace {

// U+00A0 to U+00FF, Latin-1 Supplement, in code point order.
constexpr std::string_view kLatin1Supplement =
    " ?????????a?????o?????????o?????"  // A0-BF: no-break space, ª, °, º
    "AAAAAA?CEEEEIIIIDNOOOOOxOUUUUY??"  // C0-DF
    "aaaaaa?ceeeeiiiidnooooo?ouuuuy?y";  // E0-FF

}  // namespace

char TransliteratedCharacter(char32_t codePoint) {
  if (codePoint >= 0x20 && codePoint < 0x7F) return static_cast<char>(codePoint);
  if (codePoint >= 0xA0 && codePoint <= 0xFF) return kLatin1Supplement[codePoint - 0xA0];
  return '?';
}

std::string TransliterateToAscii(std::string_view text) {
  std::string ascii;
  ascii.reserve(text.size());
  for (std::size_t position = 0; position < text.size();) {
    ascii += TransliteratedCharacter(NextUtf8Character(text, position).CodePoint);
  }
  return ascii;
}

}  // namespace vcl
