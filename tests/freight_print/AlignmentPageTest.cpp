#include "freight_print/AlignmentPage.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "FreightFixture.h"
#include "freight_print/FormOutline.h"
#include "freight_print/layouts/U_Impressao_Frete_CTRC_Quindara.h"
#include "freight_print/layouts/U_Impressao_Frete_CTRC_Tolvesk.h"
#include "platform/core/Utf8Characters.h"
#include "platform/print/CellPitch.h"

namespace kovra::freight_print::testing {
namespace {

// Where the item's text starts when it is `characters` long.
int StartColumn(const TFormItem& item, int characters) {
  // Items that are not left-aligned end at their column, so the start depends on the text length
  // and on the font's width factor.
  if (item.Align == TItemAlign::Left) return item.Column;
  return vcl::RightAlignedColumn(item.Column, characters, vcl::WidthFactor(item.Font, 17));
}

vcl::TCellDocument AlignmentPage(const TFreightLayout& layout, int lineOffset = 0, int columnOffset = 0) {
  vcl::TRDprint report;
  SetGeometry(report, layout);
  // The offsets are set before Abrir; the page placed afterwards is expected to be shifted by
  // them.
  report.DeslocamentoLinhas = lineOffset;
  report.DeslocamentoColunas = columnOffset;
  report.Abrir();
  PlaceAlignmentPage(report, layout);
  return report.Documento();
}

bool HasPlacement(const vcl::TCellPage& page, const vcl::TCellPlacement& wanted) {
  return std::find(page.Placements.begin(), page.Placements.end(), wanted) != page.Placements.end();
}

TEST(AlignmentPage, MarksEveryPlaceOfBothLayoutsWhereTheItemsTextWouldStandAndMovesWithTheOffsets) {
  for (const TFreightLayout* layout : {&TolveskLayout(), &QuindaraLayout()}) {
    // Offset pairs cover none, a positive shift on both axes, and a negative line shift.
    for (const auto& [lines, columns] : {std::pair{0, 0}, std::pair{2, 3}, std::pair{-1, 0}}) {
      const vcl::TCellDocument page = AlignmentPage(*layout, lines, columns);
      ASSERT_EQ(page.Pages.size(), 1u);
      EXPECT_EQ(page.Lines, layout->Lines);
      for (const TFormItem& item : layout->Items) {
        const std::string marker = AlignmentMarker(item);
        // Expected marker: the item's line plus the line offset, the start column for the marker's
        // length plus the column offset, in the item's font.
        const vcl::TCellPlacement wanted{item.Line + lines,
                                         StartColumn(item, static_cast<int>(marker.size())) + columns, marker,
                                         item.Font};
        EXPECT_TRUE(HasPlacement(page.Pages[0], wanted))
            << "item " << item.Number << " at " << item.Line << "/" << item.Column << " offset " << lines << "/"
            << columns;
      }
    }
  }
}

TEST(AlignmentPage, RulesTheColumnsAcrossTheTopAndNumbersTheLinesClearOfTheMarkers) {
  const vcl::TCellDocument page = AlignmentPage(TolveskLayout());
  const std::vector<vcl::TCellPlacement>& placements = page.Pages[0].Placements;
  ASSERT_FALSE(placements.empty());
  EXPECT_EQ(placements[0].Line, 1);
  EXPECT_EQ(placements[0].Text.substr(0, 20), "....+....1....+....2");
  // The ruler spans 140 columns, the width the form outline below is drawn with.
  EXPECT_EQ(placements[0].Text.size(), 140u);
  // Line numbers are two digits, zero-padded, in the default font at column 1.
  EXPECT_TRUE(HasPlacement(page.Pages[0], {6, 1, "06", vcl::TCellFont::Default}));
  EXPECT_TRUE(HasPlacement(page.Pages[0], {48, 1, "48", vcl::TCellFont::Default}));
  // Line 28 has its cargo nature at column 1: its marker stands there alone.
  EXPECT_FALSE(HasPlacement(page.Pages[0], {28, 1, "28", vcl::TCellFont::Default}));
  EXPECT_TRUE(HasPlacement(page.Pages[0], {28, 1, "[19", vcl::TCellFont::Compressed}));
  EXPECT_EQ(page.Pages[0].Caption, "Página de alinhamento do formulário");
  EXPECT_EQ(page.Form, FormOutline(TolveskLayout().Items, 140));
}

class AlignmentOfDocuments : public FreightTest {};

// The tables the markers come from are the ones the documents are placed by: every text of a printed document
// starts at a marked place.
TEST_F(AlignmentOfDocuments, EveryTextOfADocumentStartsAtAPlaceOfItsLayout) {
  InsertFrete({1, {}});
  InsertFrete({2, {{"QUEMPAGA", 1}}});
  for (const TFreightLayout* layout : {&TolveskLayout(), &QuindaraLayout()}) {
    Select({1, 2});
    const vcl::TCellDocument document = Print(*layout);
    for (const vcl::TCellPage& page : document.Pages) {
      for (const vcl::TCellPlacement& placement : page.Placements) {
        // Characters are counted, not bytes, so accented text gets the same right-aligned start
        // the layout would give it.
        const int characters = static_cast<int>(vcl::Utf8Length(placement.Text));
        // A text counts as marked only when line, font and start column all match one item.
        const bool marked = std::any_of(layout->Items.begin(), layout->Items.end(), [&](const TFormItem& item) {
          return item.Line == placement.Line && item.Font == placement.Font &&
                 StartColumn(item, characters) == placement.Column;
        });
        EXPECT_TRUE(marked) << placement.Text << " at " << placement.Line << "/" << placement.Column;
      }
    }
  }
}

}  // namespace
}  // namespace kovra::freight_print::testing
