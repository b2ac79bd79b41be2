#pragma once

#include "platform/ui/CellDocument.h"

namespace vcl {

// Characters per inch of a font on a page whose default pitch is `defaultCpi`.
int FontCpi(TCellFont font, int defaultCpi);

// How many default-pitch columns one character of `font` spans: 1 for the default font, defaultCpi / 10 for the
// normal font and defaultCpi / 17.1 (to four places) for the compressed one, so 1, 1.7 and 0.9942 on a 17 cpi page.
double WidthFactor(TCellFont font, int defaultCpi);

// First column of a text of `characters` characters placed to end just before `column`: column minus R, never
// before column 1, where R is characters * factor - 0.49 rounded to the nearest whole number (for a single
// character, characters * factor rounded). With the factor 1 the text takes exactly the columns before `column`.
int RightAlignedColumn(int column, int characters, double widthFactor);

}  // namespace vcl
