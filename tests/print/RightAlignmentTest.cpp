/*
 * Checks where right-aligned text lands on a report page: each case opens a fresh report, places a
 * run of '9's with ImpD so that it ends against a given column, and compares the one placement on
 * page one, or its absence, with the expected start. Every expected start follows one rule. The
 * text's width in columns is its character count times the font's width factor, less 0.49 once
 * there is more than one character, rounded; the start is the column minus that width, but never
 * before column 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/print/RDprint.h"

namespace vcl {
namespace {

// One row of the table: the font, the column the text ends against, how many characters it has and
// where it should start.
struct RightAlignedCase {
  TCellFont Font;
  int Column;
  int Characters;
  int ExpectedStart;  // 0: nothing placed
};

// Width factors on a 17 cpi page: default 1, normal 1.7, compressed 0.9942.
const RightAlignedCase kCases[] = {
    {TCellFont::Default, 50, 0, 0},
    {TCellFont::Default, 50, 1, 49},
    {TCellFont::Default, 50, 2, 48},
    {TCellFont::Default, 50, 5, 45},
    {TCellFont::Default, 50, 10, 40},
    {TCellFont::Normal, 50, 0, 0},
    {TCellFont::Normal, 50, 1, 48},   // 1.7 rounds to 2
    {TCellFont::Normal, 50, 2, 47},   // 3.4 - 0.49 = 2.91
    {TCellFont::Normal, 50, 5, 42},   // 8.5 - 0.49 = 8.01
    {TCellFont::Normal, 50, 10, 33},  // 17 - 0.49 = 16.51
    {TCellFont::Compressed, 50, 0, 0},
    {TCellFont::Compressed, 50, 1, 49},   // 0.9942 rounds to 1
    {TCellFont::Compressed, 50, 2, 49},   // 1.9884 - 0.49 = 1.4984
    {TCellFont::Compressed, 50, 5, 46},   // 4.971 - 0.49 = 4.481
    {TCellFont::Compressed, 50, 10, 41},  // 9.942 - 0.49 = 9.452
    // Never before column 1.
    {TCellFont::Default, 1, 1, 1},
    {TCellFont::Default, 3, 2, 1},
    {TCellFont::Default, 3, 5, 1},
    {TCellFont::Normal, 2, 1, 1},
    {TCellFont::Normal, 9, 5, 1},
    {TCellFont::Normal, 10, 5, 2},
    {TCellFont::Compressed, 2, 2, 1},
    {TCellFont::Compressed, 5, 10, 1},
};

TEST(RightAlignedPlacement, StartsWhereTheWidthFactorRulePutsIt) {
  for (const RightAlignedCase& c : kCases) {
    TRDprint report;
    report.TamanhoQteColunas = 140;
    report.Abrir();
    const std::string text(c.Characters, '9');
    report.ImpD(7, c.Column, text, c.Font);
    const auto& placements = report.Documento().Pages.at(0).Placements;
    SCOPED_TRACE("font " + std::to_string(static_cast<int>(c.Font)) + ", column " + std::to_string(c.Column) +
                 ", " + std::to_string(c.Characters) + " characters");
    if (c.ExpectedStart == 0) {
      EXPECT_TRUE(placements.empty());
    } else {
      ASSERT_EQ(placements.size(), 1u);
      EXPECT_EQ(placements[0], (TCellPlacement{7, c.ExpectedStart, text, c.Font}));
    }
  }
}

TEST(RightAlignedPlacement, CountsCharactersNotBytes) {
  TRDprint report;
  report.Abrir();
  // Four characters but six bytes in UTF-8, so with the default factor of 1 the start is 30 − 4 =
  // 26.
  report.ImpD(1, 30, "Ação");
  EXPECT_EQ(report.Documento().Pages[0].Placements.at(0).Column, 26);
}

TEST(RightAlignedPlacement, IsIgnoredWhenItWouldStartBeyondTheLastColumn) {
  TRDprint report;
  report.TamanhoQteColunas = 140;
  report.Abrir();
  report.ImpD(1, 145, "1234", TCellFont::Default);   // starts at 141
  report.ImpD(2, 144, "1234", TCellFont::Default);   // starts at 140
  report.ImpD(1000, 50, "1234", TCellFont::Default);  // below line 999
  const auto& placements = report.Documento().Pages[0].Placements;
  ASSERT_EQ(placements.size(), 1u);
  EXPECT_EQ(placements[0], (TCellPlacement{2, 140, "1234", TCellFont::Default}));
}

}  // namespace
}  // namespace vcl
