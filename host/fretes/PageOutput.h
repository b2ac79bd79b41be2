#pragma once

#include <ostream>

#include "platform/ui/CellDocument.h"

namespace kovra::host {

// Every placement of every page, in placing order, as "page<TAB>line<TAB>column<TAB>font<TAB>text" lines; the
// font is "default", "normal" or "compressed"; tabs and line breaks inside a text are written as blanks so that
// each placement stays one line.
void WritePlacements(const vcl::TCellDocument& document, std::ostream& out);

// The text of each page as a character grid (see TCellGrid), pages separated by a form feed.
void WritePageGrids(const vcl::TCellDocument& document, std::ostream& out);

}  // namespace kovra::host
