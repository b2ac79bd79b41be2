/*
 * Turns a placement's font into a pitch and into a width in default-pitch columns. It then uses
 * that width to back a right-aligned text off its end column.
 */
#include "platform/print/CellPitch.h"

#include <algorithm>
#include <cmath>

namespace vcl {
namespace {

constexpr int kNormalCpi = 10;
constexpr int kCompressedCpi = 17;
// Condensed type is nominally 17 cpi but really 17.1, and right alignment counts with the real width.
constexpr double kCompressedTrueCpi = 17.1;

}  // namespace

int FontCpi(TCellFont font, int defaultCpi) {
  switch (font) {
    case TCellFont::Normal:
      return kNormalCpi;
    case TCellFont::Compressed:
      return kCompressedCpi;
    case TCellFont::Default:
      break;
  }
  return defaultCpi;
}

double WidthFactor(TCellFont font, int defaultCpi) {
  switch (font) {
    case TCellFont::Normal:
      return defaultCpi / static_cast<double>(kNormalCpi);
    case TCellFont::Compressed:
      // Rounded to four places. On a 17 cpi page, 17 / 17.1 = 0.99415... becomes 0.9942; on a 10
      // cpi page the result is 0.5848.
      return std::round(defaultCpi / kCompressedTrueCpi * 10000) / 10000;
    case TCellFont::Default:
      break;
  }
  return 1;
}

int RightAlignedColumn(int column, int characters, double widthFactor) {
  const double width = characters * widthFactor;
  // For 5 characters before column 50 at factor 1.7: 8.5 - 0.49 = 8.01 rounds to 8, so the text
  // starts at 42. At factor 1, 4.51 rounds to 5, so it starts at 45.
  const auto shift = static_cast<int>(std::lround(characters == 1 ? width : width - 0.49));
  return std::max(1, column - shift);
}

}  // namespace vcl
