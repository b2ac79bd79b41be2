#pragma once

#include <string>

#include "freight_print/FreightPrintJob.h"

class TF_Fretes_CTRC;

namespace kovra::freight_print {

// The second client's form: 36 lines, the default font throughout, document number, consignee block and a
// four-position payment mark.
const TFreightLayout& QuindaraLayout();

// The collection kind of the receivables linked to the invoice `sequencialNotaFrete`, or "AV" when there are none.
// With several kinds, the first row of the result decides.
std::string TipoCobranca(double sequencialNotaFrete);

// Prints the documents selected in the host's form *FormRef in the second client's layout.
void ImprimeFreteCTRCQuindara(TF_Fretes_CTRC** FormRef, const vcl::TFormatSettings& settings);

}  // namespace kovra::freight_print
