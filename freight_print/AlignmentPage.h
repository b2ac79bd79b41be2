#pragma once

#include "freight_print/FreightPrintJob.h"

namespace kovra::freight_print {

// The marker of a place of the form: "[n" starting where a left-aligned text starts, "n]" ending where a
// right-aligned one ends, n being the item's number.
std::string AlignmentMarker(const TFormItem& item);

// Places the alignment page of the layout on the open report's current page: its marker at every place of the
// layout's form, in the item's font and as the item's text would be placed, so that it lands exactly where a
// document's would; a ruler of the columns across line 1 (a dot each, '+' at every fifth, the tens digit at every
// tenth) and the line numbers down the left edge, on the lines where no marker starts in the first three columns.
void PlaceAlignmentPage(vcl::TRDprint& report, const TFreightLayout& layout);

// Prints the alignment page through the report as a document of the layout would be printed: the layout's
// geometry and form, then opened, placed and closed (previewed or printed, by the report's settings).
void PrintAlignmentPage(vcl::TRDprint& report, const TFreightLayout& layout);
// The same page laid out through the report, with its offsets, and neither shown nor printed.
vcl::TCellDocument LayAlignmentPage(vcl::TRDprint& report, const TFreightLayout& layout);

// The title of the alignment page of the layout named `layoutName` ("tolvesk"): "Alinhamento do formulário - Tolvesk".
std::string AlignmentTitle(const std::string& layoutName);

}  // namespace kovra::freight_print
