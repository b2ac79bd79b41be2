#pragma once

#include <QFont>
#include <QImage>

#include <map>
#include <utility>
#include <vector>

#include "platform/report/QuickRep.h"

class QPainter;

namespace vcl::qt {

// The QFont of a report font at a resolution: its size in whole device pixels, unhinted, so that widths scale
// evenly from one resolution to another.
QFont ReportFont(const TFont& font, double unitsPerInch);

// Text metrics of Qt's fonts, measured at sixteen times the report's resolution for precision.
class TQtTextMetrics : public TTextMetrics {
 public:
  double TextWidth(const TFont& font, std::string_view text) const override;
  double LineHeight(const TFont& font) const override;
  double WrappedHeight(const TFont& font, std::string_view text, double width) const override;

 private:
  const QFont& FontOf(const TFont& font) const;
  mutable std::vector<std::pair<TFont, QFont>> fonts_;
};

// Draws the laid-out pages of a report with a QPainter, the paper's top-left corner at the painter's origin and
// `unitsPerInch` device units to the inch. Texts are drawn as text, so a PDF keeps them searchable; a text wider than
// its printable is cut at the printable's edges. Pictures are decoded once and kept while the painter lives.
class TReportPagePainter {
 public:
  TReportPagePainter(const TQuickRep& report, const TReportPages& pages) : report_(report), pages_(pages) {}

  void Paint(QPainter& painter, int pageIndex, double unitsPerInch);

 private:
  void PaintText(QPainter& painter, const TPlacement& placement, const QRectF& rect, double unitsPerInch);
  void PaintImage(QPainter& painter, const TQRImage& image, const QRectF& rect, double unitsPerInch);
  void PaintShape(QPainter& painter, const TQRShape& shape, const QRectF& rect, double unitsPerInch);
  const QFont& FontOf(const TFont& font, double unitsPerInch);
  const QImage& PictureOf(const TQRImage& image);

  const TQuickRep& report_;
  const TReportPages& pages_;
  TQtTextMetrics metrics_;
  double font_resolution_ = 0;
  std::vector<std::pair<TFont, QFont>> fonts_;
  std::map<const TQRImage*, QImage> pictures_;
};

}  // namespace vcl::qt
