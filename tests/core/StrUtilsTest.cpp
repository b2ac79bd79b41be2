/*
 * Checks the string helpers with tables of inputs: case changes and case-blind comparison that
 * touch ASCII letters only, trimming, replacement of every occurrence, line-break replacement and
 * quoting. The non-ASCII cases pin down that multibyte characters such as "ç" and "É" pass through
 * unchanged.
 */
#include "platform/core/StrUtils.h"

#include <gtest/gtest.h>

namespace vcl {
namespace {

TEST(StrUtils, CaseChangesOnlyAsciiLetters) {
  struct Case {
    std::string text, upper, lower;
  };
  // Only a-z and A-Z change, so "ação" upper-cases to "AçãO" and the bytes of the accented letters
  // stay as they were.
  const Case cases[] = {
      {"abc XYZ 123", "ABC XYZ 123", "abc xyz 123"},
      {"ação", "AçãO", "ação"},
      {"ÉLAN élan", "ÉLAN éLAN", "Élan élan"},
      {"", "", ""},
      {"R$ 1,00", "R$ 1,00", "r$ 1,00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UpperCase(c.text), c.upper) << c.text;
    EXPECT_EQ(LowerCase(c.text), c.lower) << c.text;
  }
}

TEST(StrUtils, CompareTextIgnoresCaseOfAsciiLetters) {
  // Letters outside ASCII are compared as they are, so "ação" and "AÇÃO" differ.
  EXPECT_TRUE(SameText("Data_Base", "DATA_BASE"));
  EXPECT_FALSE(SameText("ação", "AÇÃO"));
  EXPECT_FALSE(SameText("abc", "abcd"));
  EXPECT_LT(CompareText("apple", "Banana"), 0);
  EXPECT_GT(CompareText("b", "A"), 0);
  EXPECT_LT(CompareText("ab", "abc"), 0);
  EXPECT_EQ(CompareText("", ""), 0);
}

TEST(StrUtils, TrimsRemoveBlanksAndControlCharacters) {
  struct Case {
    std::string text, both, left, right;
  };
  // Tab, CR and LF count as blanks for trimming, and an all-blank text trims to empty from either
  // side.
  const Case cases[] = {
      {"  a b  ", "a b", "a b  ", "  a b"},
      {"\t\r\n x \r\n", "x", "x \r\n", "\t\r\n x"},
      {"   ", "", "", ""},
      {"", "", "", ""},
      {" ação ", "ação", "ação ", " ação"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Trim(c.text), c.both);
    EXPECT_EQ(TrimLeft(c.text), c.left);
    EXPECT_EQ(TrimRight(c.text), c.right);
  }
}

TEST(StrUtils, StringReplaceReplacesEveryOccurrence) {
  struct Case {
    std::string text, from, to;
    TReplaceCase mode;
    std::string expected;
  };
  // The inserted text is not searched again, so replacing "a" by "aa" in "aaa" gives six letters;
  // an empty search text leaves the input unchanged.
  const Case cases[] = {
      {"a.b.c", ".", ",", TReplaceCase::Sensitive, "a,b,c"},
      {"aaa", "a", "aa", TReplaceCase::Sensitive, "aaaaaa"},
      {"Where x WHERE y", "where", "and", TReplaceCase::Sensitive, "Where x WHERE y"},
      {"Where x WHERE y", "where", "and", TReplaceCase::Ignore, "and x and y"},
      {"abc", "", "x", TReplaceCase::Sensitive, "abc"},
      {"abc", "abc", "", TReplaceCase::Sensitive, ""},
      {"preço", "ç", "c", TReplaceCase::Ignore, "preco"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StringReplace(c.text, c.from, c.to, c.mode), c.expected) << c.text;
  }
}

TEST(StrUtils, ReplaceLineBreaksReplacesEachCrAndLf) {
  // Each CR and each LF is replaced on its own, so a CR LF pair gives two replacements: "a\r\nb"
  // becomes "a  b".
  EXPECT_EQ(ReplaceLineBreaks("a\r\nb\nc\rd", " "), "a  b c d");
  EXPECT_EQ(ReplaceLineBreaks("no breaks", " "), "no breaks");
  EXPECT_EQ(ReplaceLineBreaks("\r\n", ""), "");
}

TEST(StrUtils, QuotedStrDoublesInnerQuotes) {
  EXPECT_EQ(QuotedStr("abc"), "'abc'");
  EXPECT_EQ(QuotedStr("d'agua"), "'d''agua'");
  EXPECT_EQ(QuotedStr(""), "''");
}

}  // namespace
}  // namespace vcl
