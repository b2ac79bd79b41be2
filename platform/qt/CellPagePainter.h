#pragma once

#include "platform/ui/CellDocument.h"

class QPainter;

namespace vcl::qt {

// The paper a character-cell page is printed on, in inches: the form itself, as wide as its columns at the default
// pitch and as tall as its lines at its line spacing.
struct TCellPaper {
  double Width = 8.5;
  double Height = 11;
};

TCellPaper PaperOf(const TCellDocument& document);

// Paints one page with its paper's top-left corner at the painter's origin, `unitsPerInch` device units to the inch:
// each text starts at its column of the default pitch, on its line at 1/LinesPerInch inch, one character to a cell
// of its own pitch (10 or 17 characters to the inch). Every font is as tall as the line allows, and a narrower pitch
// only narrows its characters, as a dot-matrix printer's condensed type does. Text is drawn as text, so a PDF keeps
// it searchable.
void PaintCellPage(QPainter& painter, const TCellDocument& document, const TCellPage& page, double unitsPerInch);

// Paints the boxes of the document's pre-printed form faintly, to lie behind the text of a page.
void PaintCellForm(QPainter& painter, const TCellDocument& document, double unitsPerInch);

}  // namespace vcl::qt
