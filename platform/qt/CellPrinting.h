#pragma once

#include "platform/ui/CellDocument.h"

class QPrinter;

namespace vcl::qt {

// Pages of a document, 0-based, both ends included.
struct TCellPageRange {
  int First = 0;
  int Last = -1;
};

// Prints the pages of `range` (cut to the document's pages) on `printer`, each on a sheet of the form's own size
// (PaperOf: lines times line height by columns times pitch) with the text from the sheet's corner, whatever paper
// the printer or its dialog had chosen. Returns false when the printer cannot start.
bool PrintCellPages(QPrinter& printer, const TCellDocument& document, TCellPageRange range);

}  // namespace vcl::qt
