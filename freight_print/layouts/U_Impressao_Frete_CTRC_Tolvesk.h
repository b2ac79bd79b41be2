#pragma once

#include "freight_print/FreightPrintJob.h"

class TF_Fretes_CTRC;

namespace kovra::freight_print {

// The first client's form: 48 lines, normal and compressed fonts, issue date in three boxes, a carrier and
// driver block.
const TFreightLayout& TolveskLayout();

// Prints the documents selected in the host's form *FormRef in the first client's layout.
void ImprimeFreteCTRCTolvesk(TF_Fretes_CTRC** FormRef, const vcl::TFormatSettings& settings);

}  // namespace kovra::freight_print
