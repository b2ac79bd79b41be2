/*
 * Draws character-cell pages and their form boxes with a QPainter at any number of device units
 * per inch, so the screen preview, system printing and PDF export can share one geometry. PaperOf
 * gives the page size in inches. PaintCellPage builds one stretched fixed-pitch font per cell
 * font, then lays each character into its own cell from the document's lines per inch, default
 * pitch and fine offset. PaintCellForm uses the same line and column grid for the boxes.
 */
#include "platform/qt/CellPagePainter.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "platform/print/CellPitch.h"
#include "platform/qt/QtConversions.h"

namespace vcl::qt {

namespace {

// A fixed-pitch font as tall as the line allows whose characters advance exactly 1/cpi inch: Qt's stretch narrows
// (or widens) the letters without shortening them.
QFont PitchFont(QPainter& painter, int cpi, double lineHeight, double unitsPerInch) {
  QFont font(QStringLiteral("DejaVu Sans Mono"));
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setKerning(false);
  // Just under the line height, so letters on adjacent lines do not touch; a height below one
  // pixel is raised to 1.
  font.setPixelSize(std::max(1, static_cast<int>(lineHeight * 0.95)));
  // The natural advance is measured on the painter's device, because the advance in device units
  // depends on its resolution.
  const double natural = QFontMetricsF(font, painter.device()).horizontalAdvance(QLatin1Char('M'));
  if (natural > 0) {
    const double wanted = unitsPerInch / cpi;
    // Stretch is a percentage of the natural width, kept within Qt's limits of 1 to 4000. At 720
    // units per inch and 17 cpi the wanted advance is 42.35; with a natural 'M' of 60 the stretch
    // is round(70.6) = 71.
    font.setStretch(std::clamp(static_cast<int>(std::lround(100 * wanted / natural)), 1, 4000));
  }
  return font;
}

}  // namespace

TCellPaper PaperOf(const TCellDocument& document) {
  TCellPaper paper;
  // A zero or negative count or pitch is taken as 1, so nothing divides by zero. For example, 136
  // columns at 17 cpi are 8 inches wide, and 66 lines at 6 lines per inch are 11 inches tall.
  paper.Width = static_cast<double>(std::max(document.Columns, 1)) / std::max(document.DefaultCpi, 1);
  paper.Height = static_cast<double>(std::max(document.Lines, 1)) / std::max(document.LinesPerInch, 1);
  return paper;
}

void PaintCellPage(QPainter& painter, const TCellDocument& document, const TCellPage& page, double unitsPerInch) {
  const double lineHeight = unitsPerInch / std::max(document.LinesPerInch, 1);
  const double columnWidth = unitsPerInch / std::max(document.DefaultCpi, 1);
  // All three fonts are built once per page, not once per placement, because each build measures a
  // glyph.
  const QFont normal = PitchFont(painter, FontCpi(TCellFont::Normal, document.DefaultCpi), lineHeight, unitsPerInch);
  const QFont compressed =
      PitchFont(painter, FontCpi(TCellFont::Compressed, document.DefaultCpi), lineHeight, unitsPerInch);
  const QFont byDefault = PitchFont(painter, FontCpi(TCellFont::Default, document.DefaultCpi), lineHeight, unitsPerInch);
  painter.save();
  painter.setPen(Qt::black);
  for (const TCellPlacement& placement : page.Placements) {
    const QFont& font = placement.Font == TCellFont::Normal       ? normal
                        : placement.Font == TCellFont::Compressed ? compressed
                                                                  : byDefault;
    painter.setFont(font);
    const double advance = unitsPerInch / FontCpi(placement.Font, document.DefaultCpi);
    // Columns are counted from 1 on the default pitch. The fine offset is in 1/60 inch, so an
    // offset of 3 at 96 units per inch moves the text by 4.8 units.
    const double x = (placement.Column - 1) * columnWidth + document.FineOffset * unitsPerInch / 60;
    // The baseline sits where a printer's would: a fifth of the line above the next line.
    const double baseline = placement.Line * lineHeight - lineHeight * 0.2;
    // Each character in its own cell, as the printer's head puts it, whatever the font's own advance.
    const QList<uint> characters = ToQString(placement.Text).toUcs4();
    for (qsizetype i = 0; i < characters.size(); ++i) {
      const char32_t character = characters[i];
      // Each code point is drawn alone at its cell's left edge, so kerning and the font's own
      // advance cannot shift later characters.
      painter.drawText(QPointF(x + static_cast<double>(i) * advance, baseline), QString::fromUcs4(&character, 1));
    }
  }
  painter.restore();
}

void PaintCellForm(QPainter& painter, const TCellDocument& document, double unitsPerInch) {
  const double lineHeight = unitsPerInch / std::max(document.LinesPerInch, 1);
  const double columnWidth = unitsPerInch / std::max(document.DefaultCpi, 1);
  painter.save();
  painter.setPen(QPen(QColor(150, 170, 210), 0));
  painter.setBrush(QColor(235, 241, 252));
  for (const TCellBox& box : document.Form) {
    // A box covers its lines and columns starting at its 1-based corner cell, on the same grid as
    // PaintCellPage.
    painter.drawRect(QRectF((box.Column - 1) * columnWidth, (box.Line - 1) * lineHeight, box.Columns * columnWidth,
                            box.Lines * lineHeight));
  }
  painter.restore();
}

}  // namespace vcl::qt
