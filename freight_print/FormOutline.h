#pragma once

#include <vector>

#include "freight_print/FormItem.h"
#include "platform/ui/CellDocument.h"

namespace kovra::freight_print {

// The boxes of a pre-printed form as its layout's places suggest them: each line that holds items is cut at every
// item's column (where a left-aligned text starts and a right-aligned one ends), from column 1 when the line's
// first item is right-aligned and up to the last column when its last item is left-aligned. One line high each.
std::vector<vcl::TCellBox> FormOutline(const std::vector<TFormItem>& items, int columns);

}  // namespace kovra::freight_print
