/*
 * Checks how a page's placements turn into a grid of one-character cells, addressed by line and
 * column from 1. SmallDocument builds a one-page document of 4 lines by 20 columns, and each test
 * builds a TCellGrid over that page and reads single cells, whole rows or the text of all lines.
 */
#include "platform/print/CellGrid.h"

#include <gtest/gtest.h>

namespace vcl {
namespace {

TCellDocument SmallDocument(std::vector<TCellPlacement> placements) {
  TCellDocument document;
  document.Lines = 4;
  document.Columns = 20;
  document.Pages.push_back({std::move(placements)});
  return document;
}

TEST(CellGrid, EveryFontStartsInItsOwnCellWithOneCharacterPerCell) {
  const TCellDocument document = SmallDocument({
      {1, 3, "ab", TCellFont::Default},
      {1, 6, "NORMAL", TCellFont::Normal},
      {2, 1, "çã", TCellFont::Compressed},
  });
  const TCellGrid grid(document, document.Pages[0]);
  EXPECT_EQ(grid.Cell(1, 2), " ");
  EXPECT_EQ(grid.Cell(1, 3), "a");
  EXPECT_EQ(grid.Cell(1, 4), "b");
  EXPECT_EQ(grid.Cell(1, 6), "N");
  EXPECT_EQ(grid.Cell(1, 11), "L");
  EXPECT_EQ(grid.Cell(1, 12), " ");
  EXPECT_EQ(grid.Cell(2, 1), "ç");
  EXPECT_EQ(grid.Cell(2, 2), "ã");
  EXPECT_EQ(grid.Cell(9, 1), " ");
  EXPECT_EQ(grid.Text(), "  ab NORMAL\nçã\n\n\n");
}

TEST(CellGrid, LaterPlacementOverwritesTheCellsItCovers) {
  const TCellDocument document = SmallDocument({{1, 1, "aaaaa"}, {1, 2, "bb"}});
  EXPECT_EQ(TCellGrid(document, document.Pages[0]).Row(1), "abbaa");
}

TEST(CellGrid, GrowsForPlacementsBelowTheLastLineOrPastTheLastColumn) {
  const TCellDocument document = SmallDocument({{6, 18, "ending"}});
  const TCellGrid grid(document, document.Pages[0]);
  EXPECT_EQ(grid.LineCount(), 6);
  EXPECT_EQ(grid.Row(6), std::string(17, ' ') + "ending");
  EXPECT_EQ(grid.Cell(6, 23), "g");
}

TEST(CellGrid, ControlCharactersShowAsBlanksAndBadBytesAsQuestionMarks) {
  const TCellDocument document = SmallDocument({{1, 1, "a\r\nb\x1b" "c\xff" "d"}});
  // The carriage return, line feed and escape byte each fill one cell as a blank, and the 0xff
  // byte, not valid UTF-8, shows as a question mark.
  EXPECT_EQ(TCellGrid(document, document.Pages[0]).Row(1), "a  b c?d");
}

}  // namespace
}  // namespace vcl
