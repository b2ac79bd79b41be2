/*
 * Checks that FormOutline cuts each line of a 140-column form at its items' columns into boxes of
 * line, first column and width, with width in the last field, ordered by line and then by column.
 */
#include "freight_print/FormOutline.h"

#include <gtest/gtest.h>

namespace kovra::freight_print::testing {
namespace {

using enum TItemAlign;
using vcl::TCellBox;

TEST(FormOutline, CutsEachLineAtItsItemsColumns) {
  const struct {
    const char* what;
    std::vector<TFormItem> items;
    std::vector<TCellBox> boxes;
  } cases[] = {
      {"a left-aligned item runs to the last column", {{1, 10, 11, Left}}, {{10, 11, 1, 130}}},
      {"a right-aligned item runs from column 1", {{1, 28, 71, Right}}, {{28, 1, 1, 70}}},
      {"items of a line share its cuts",
       {{1, 5, 10, Left}, {2, 5, 30, Right}, {3, 5, 40, Left}},
       {{5, 10, 1, 20}, {5, 30, 1, 10}, {5, 40, 1, 101}}},
      {"two places of one item are two cuts", {{17, 24, 24, Left}, {17, 24, 12, Left}}, {{24, 12, 1, 12}, {24, 24, 1, 117}}},
      {"lines apart, boxes apart",
       {{1, 8, 83, Left}, {2, 6, 86, Left}},
       {{6, 86, 1, 55}, {8, 83, 1, 58}}},
  };
  // Widths follow from the cuts. A left item at 11 alone runs 140 - 11 + 1 = 130 columns, while
  // one at 10 with the next cut at 30 gets 20.
  for (const auto& c : cases) EXPECT_EQ(FormOutline(c.items, 140), c.boxes) << c.what;
}

}  // namespace
}  // namespace kovra::freight_print::testing
