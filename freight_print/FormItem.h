#pragma once

#include <string>

#include "platform/print/RDprint.h"

namespace kovra::freight_print {

enum class TItemAlign {
  Left,   // the text's first character goes into the column
  Right,  // the text ends just before the column
};

// One place of a layout's pre-printed form: the line and column of an item, how its text is aligned there and in
// which font. An item that prints at one of several columns, by the document, has one place for each.
struct TFormItem {
  int Number = 0;  // the item's number in the layout's table, which the alignment page shows
  int Line = 0;
  int Column = 0;
  TItemAlign Align = TItemAlign::Left;
  vcl::TCellFont Font = vcl::TCellFont::Default;
};

// Places `text` at the item's place, as Impf or ImpD by its alignment.
void Place(vcl::TRDprint& report, const TFormItem& item, std::string text);

}  // namespace kovra::freight_print
