#include "platform/qt/CellPagePainter.h"

#include <QPainter>

#include <algorithm>

#include "platform/print/CellPitch.h"
#include "platform/qt/QtConversions.h"

namespace vcl::qt {

namespace {

// A fixed-pitch font whose characters fit in 1/cpi inch and in one line.
QFont PitchFont(int cpi, double lineHeight, double unitsPerInch) {
  QFont font(QStringLiteral("DejaVu Sans Mono"));
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setKerning(false);
  const double advance = unitsPerInch / cpi;
  font.setPixelSize(std::max(1, static_cast<int>(std::min(advance / 0.61, lineHeight * 0.95))));
  return font;
}

}  // namespace

TCellPaper PaperOf(const TCellDocument& document) {
  TCellPaper paper;
  const int cpi = std::max(document.DefaultCpi, 1);
  paper.Width = std::max(8.5, static_cast<double>(document.Columns) / cpi + 2 * paper.LeftMargin);
  paper.Height = static_cast<double>(std::max(document.Lines, 1)) / std::max(document.LinesPerInch, 1);
  return paper;
}

void PaintCellPage(QPainter& painter, const TCellDocument& document, const TCellPage& page, double unitsPerInch) {
  const TCellPaper paper = PaperOf(document);
  const double lineHeight = unitsPerInch / std::max(document.LinesPerInch, 1);
  const double columnWidth = unitsPerInch / std::max(document.DefaultCpi, 1);
  const QFont normal = PitchFont(FontCpi(TCellFont::Normal, document.DefaultCpi), lineHeight, unitsPerInch);
  const QFont compressed = PitchFont(FontCpi(TCellFont::Compressed, document.DefaultCpi), lineHeight, unitsPerInch);
  const QFont byDefault = PitchFont(FontCpi(TCellFont::Default, document.DefaultCpi), lineHeight, unitsPerInch);
  painter.save();
  painter.setPen(Qt::black);
  for (const TCellPlacement& placement : page.Placements) {
    const QFont& font = placement.Font == TCellFont::Normal       ? normal
                        : placement.Font == TCellFont::Compressed ? compressed
                                                                  : byDefault;
    painter.setFont(font);
    const double advance = unitsPerInch / FontCpi(placement.Font, document.DefaultCpi);
    const double x = paper.LeftMargin * unitsPerInch + (placement.Column - 1) * columnWidth;
    // The baseline sits where a printer's would: a fifth of the line above the next line.
    const double baseline = placement.Line * lineHeight - lineHeight * 0.2;
    // Each character in its own cell, as the printer's head puts it, whatever the font's own advance.
    const QList<uint> characters = ToQString(placement.Text).toUcs4();
    for (qsizetype i = 0; i < characters.size(); ++i) {
      const char32_t character = characters[i];
      painter.drawText(QPointF(x + static_cast<double>(i) * advance, baseline), QString::fromUcs4(&character, 1));
    }
  }
  painter.restore();
}

}  // namespace vcl::qt
