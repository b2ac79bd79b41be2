/*
 * Places one item's text by its alignment: right-aligned items go through ImpD, which ends the
 * text at the column, and all others through Impf, which starts it there.
 */
#include "freight_print/FormItem.h"

#include <utility>

namespace kovra::freight_print {

void Place(vcl::TRDprint& report, const TFormItem& item, std::string text) {
  if (item.Align == TItemAlign::Right)
    report.ImpD(item.Line, item.Column, std::move(text), item.Font);
  else
    report.Impf(item.Line, item.Column, std::move(text), item.Font);
}

}  // namespace kovra::freight_print
