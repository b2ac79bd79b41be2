/*
 * Checks TransliterateToAscii: accented Latin letters and the ordinal and degree signs lose their
 * marks, a no-break space becomes a plain space, and anything else that ASCII cannot show keeps
 * its single character cell as a question mark.
 */
#include "platform/print/Transliteration.h"

#include <gtest/gtest.h>

namespace vcl {
namespace {

TEST(Transliteration, AccentedLettersLoseTheirAccent) {
  const struct {
    const char* Text;
    const char* Ascii;
  } cases[] = {
      {"á à â ã ä å", "a a a a a a"},
      {"Á À Â Ã Ä Å", "A A A A A A"},
      {"é è ê ë É È Ê Ë", "e e e e E E E E"},
      {"í ì î ï Í Ì Î Ï", "i i i i I I I I"},
      {"ó ò ô õ ö ø Ó Ò Ô Õ Ö Ø", "o o o o o o O O O O O O"},
      {"ú ù û ü Ú Ù Û Ü", "u u u u U U U U"},
      {"ç Ç ñ Ñ ý ÿ Ý", "c C n N y y Y"},
      {"Nº 12, 1ª via, 30°", "No 12, 1a via, 30o"},
      {"CONHECIMENTO DE TRANSPORTE RODOVIÁRIO", "CONHECIMENTO DE TRANSPORTE RODOVIARIO"},
      {"São Paulo - SP", "Sao Paulo - SP"},
      {"a\u00a0b", "a b"},  // no-break space
  };
  // The input goes with each failure so the failing case can be told apart.
  for (const auto& c : cases) EXPECT_EQ(TransliterateToAscii(c.Text), c.Ascii) << c.Text;
}

TEST(Transliteration, OtherCharactersKeepTheirCellAsAQuestionMark) {
  EXPECT_EQ(TransliterateToAscii("€ 5 × 3 ÷ ß"), "? 5 x 3 ? ?");
  // A byte that does not start or finish valid UTF-8 still takes one cell, so the stray 0xff and
  // the truncated 0xc3 each become one '?'.
  EXPECT_EQ(TransliterateToAscii("a\xff" "b\xc3"), "a?b?");  // bytes that are not UTF-8
  // Control characters such as a tab are replaced as well, not passed through.
  EXPECT_EQ(TransliterateToAscii("tab\there"), "tab?here");
}

}  // namespace
}  // namespace vcl
