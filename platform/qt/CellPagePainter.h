#pragma once

#include "platform/ui/CellDocument.h"

class QPainter;

namespace vcl::qt {

// The paper a character-cell page is printed on, in inches: as wide as its columns at the default pitch with a
// quarter inch on either side (never narrower than a letter sheet), as tall as its lines at its line spacing.
struct TCellPaper {
  double Width = 8.5;
  double Height = 11;
  double LeftMargin = 0.25;
};

TCellPaper PaperOf(const TCellDocument& document);

// Paints one page with its paper's top-left corner at the painter's origin, `unitsPerInch` device units to the inch:
// each text starts at its column of the default pitch, on its line at 1/LinesPerInch inch, in a fixed-pitch font of
// its own pitch (10 or 17 characters to the inch). Text is drawn as text, so a PDF keeps it searchable.
void PaintCellPage(QPainter& painter, const TCellDocument& document, const TCellPage& page, double unitsPerInch);

}  // namespace vcl::qt
