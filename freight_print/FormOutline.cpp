/*
 * Derives the form's boxes from the layout items. Items are grouped by line in ascending order,
 * each line's item columns become cut points, and each pair of consecutive cuts bounds a box one
 * line high.
 */
#include "freight_print/FormOutline.h"

#include <algorithm>
#include <map>
#include <set>

namespace kovra::freight_print {

std::vector<vcl::TCellBox> FormOutline(const std::vector<TFormItem>& items, int columns) {
  std::map<int, std::vector<const TFormItem*>> byLine;
  for (const TFormItem& item : items) byLine[item.Line].push_back(&item);
  std::vector<vcl::TCellBox> boxes;
  for (const auto& [line, onLine] : byLine) {
    const auto byColumn = [](const TFormItem* a, const TFormItem* b) { return a->Column < b->Column; };
    std::set<int> cuts;
    for (const TFormItem* item : onLine) cuts.insert(item->Column);
    // Example with 140 columns: a line with a right-aligned item at 20 and a left-aligned one at
    // 50 gets cuts 1, 20, 50 and 141, giving boxes from 1 of width 19, from 20 of width 30 and
    // from 50 of width 91.
    if ((*std::min_element(onLine.begin(), onLine.end(), byColumn))->Align == TItemAlign::Right) cuts.insert(1);
    if ((*std::max_element(onLine.begin(), onLine.end(), byColumn))->Align == TItemAlign::Left)
      cuts.insert(columns + 1);
    // A line whose cuts reduce to one, such as a lone right-aligned item at column 1, gives no
    // box.
    for (auto cut = cuts.begin(); std::next(cut) != cuts.end(); ++cut)
      boxes.push_back({line, *cut, 1, *std::next(cut) - *cut});
  }
  return boxes;
}

}  // namespace kovra::freight_print
