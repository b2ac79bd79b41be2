/*
 * Measures report text for layout and paints report pages with QPainter. TQtTextMetrics measures
 * with fonts built at 16 times the report's resolution and divides the results back, so widths and
 * heights come out in report units. TReportPagePainter walks a page's placements through
 * ForEachPlacement. It fills band backgrounds and non-transparent printables, then draws each
 * printable as an image, a shape or text, scaling report units to the target's units per inch.
 * Fonts are cached per target resolution, and pictures are decoded once per image.
 */
#include "platform/qt/ReportPainter.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "platform/qt/QtConversions.h"

namespace vcl::qt {

namespace {

// Font sizes are in points, and there are 72 points to an inch.
constexpr double kPointsPerInch = 72;
// Pixel sizes are whole numbers, so measuring at 16 times the size shrinks their rounding error
// sixteenfold once the result is divided back.
constexpr double kMeasuringScale = 16;

int AlignmentFlags(TAlignment alignment) {
  switch (alignment) {
    case TAlignment::taRightJustify: return Qt::AlignRight;
    case TAlignment::taCenter: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
  }
}

// Only custom labels with WordWrap set wrap; every other printable draws on a single line.
bool Wraps(const TQRPrintable& printable) {
  const auto* label = dynamic_cast<const TQRCustomLabel*>(&printable);
  return label && label->WordWrap();
}

}  // namespace

QFont ReportFont(const TFont& font, double unitsPerInch) {
  QFont result(ToQString(font.Name));
  // For example, 12 pt at 300 units per inch gives 12 * 300 / 72 = 50 pixels. Anything that rounds
  // below 1 is raised to 1.
  result.setPixelSize(std::max(1, static_cast<int>(std::lround(font.Size * unitsPerInch / kPointsPerInch))));
  result.setBold(font.Style & fsBold);
  result.setItalic(font.Style & fsItalic);
  result.setUnderline(font.Style & fsUnderline);
  result.setStrikeOut(font.Style & fsStrikeOut);
  // Turning hinting off keeps glyphs from being snapped to the pixel grid, so text should scale
  // consistently between the measuring and painting resolutions.
  result.setHintingPreference(QFont::PreferNoHinting);
  return result;
}

const QFont& TQtTextMetrics::FontOf(const TFont& font) const {
  // This is a linear search over the fonts built so far, matched with TFont's ==; a miss builds
  // and appends a new font.
  for (const auto& [key, qfont] : fonts_)
    if (key == font) return qfont;
  fonts_.emplace_back(font, ReportFont(font, kReportUnitsPerInch * kMeasuringScale));
  return fonts_.back().second;
}

double TQtTextMetrics::TextWidth(const TFont& font, std::string_view text) const {
  return QFontMetricsF(FontOf(font)).horizontalAdvance(ToQString(std::string(text))) / kMeasuringScale;
}

double TQtTextMetrics::LineHeight(const TFont& font) const {
  return QFontMetricsF(FontOf(font)).lineSpacing() / kMeasuringScale;
}

double TQtTextMetrics::WrappedHeight(const TFont& font, std::string_view text, double width) const {
  // The room is 1e9 tall, so only the width limits the wrapping.
  const QRectF room(0, 0, width * kMeasuringScale, 1e9);
  const QRectF used = QFontMetricsF(FontOf(font)).boundingRect(room, Qt::TextWordWrap, ToQString(std::string(text)));
  // Even empty text takes at least one line's height.
  return std::max(used.height(), QFontMetricsF(FontOf(font)).lineSpacing()) / kMeasuringScale;
}

const QFont& TReportPagePainter::FontOf(const TFont& font, double unitsPerInch) {
  // The cached fonts' pixel sizes depend on the resolution, so a new resolution empties the cache.
  if (unitsPerInch != font_resolution_) {
    fonts_.clear();
    font_resolution_ = unitsPerInch;
  }
  for (const auto& [key, qfont] : fonts_)
    if (key == font) return qfont;
  fonts_.emplace_back(font, ReportFont(font, unitsPerInch));
  return fonts_.back().second;
}

const QImage& TReportPagePainter::PictureOf(const TQRImage& image) {
  // Images are keyed by object address. A picture that fails to decode is cached as a null image
  // and then skipped by PaintImage.
  auto found = pictures_.find(&image);
  if (found == pictures_.end()) {
    const TBlob& picture = image.Picture();
    found = pictures_
                .emplace(&image, QImage::fromData(reinterpret_cast<const uchar*>(picture.bytes.data()),
                                                  static_cast<int>(picture.bytes.size())))
                .first;
  }
  return found->second;
}

void TReportPagePainter::Paint(QPainter& painter, int pageIndex, double unitsPerInch) {
  // For example, painting at twice kReportUnitsPerInch doubles every coordinate and size.
  const double scale = unitsPerInch / kReportUnitsPerInch;
  painter.save();
  ForEachPlacement(report_, pages_, pageIndex, metrics_, [&](const TPlacement& placement) {
    const QRectF rect(placement.Rect.Left * scale, placement.Rect.Top * scale, placement.Rect.Width * scale,
                      placement.Rect.Height * scale);
    // A placement with no printable stands for a band's background. White bands are not filled, so
    // the page shows through.
    if (!placement.Printable) {
      if (ColorToRGB(placement.Band->Color()) != clWhite) painter.fillRect(rect, ToQColor(placement.Band->Color()));
      return;
    }
    const TQRPrintable& printable = *placement.Printable;
    if (!printable.Transparent()) painter.fillRect(rect, ToQColor(printable.Color()));
    if (const auto* image = dynamic_cast<const TQRImage*>(&printable)) {
      PaintImage(painter, *image, rect, unitsPerInch);
    } else if (const auto* shape = dynamic_cast<const TQRShape*>(&printable)) {
      PaintShape(painter, *shape, rect, unitsPerInch);
    } else if (!placement.Text.empty()) {
      PaintText(painter, placement, rect, unitsPerInch);
    }
  });
  painter.restore();
}

void TReportPagePainter::PaintText(QPainter& painter, const TPlacement& placement, const QRectF& rect,
                                   double unitsPerInch) {
  const TQRPrintable& printable = *placement.Printable;
  const TFont font = printable.Font();
  painter.setFont(FontOf(font, unitsPerInch));
  painter.setPen(ToQColor(font.Color));
  const QString text = ToQString(placement.Text);
  if (Wraps(printable)) {
    // Wrapped text is laid out by Qt and pinned to the top of its rect.
    painter.drawText(rect, AlignmentFlags(printable.Alignment()) | Qt::AlignTop | Qt::TextWordWrap, text);
    return;
  }
  const QFontMetricsF metrics(painter.font());
  const double width = metrics.horizontalAdvance(text);
  double x = rect.left();
  if (printable.Alignment() == TAlignment::taRightJustify) x = rect.right() - width;
  if (printable.Alignment() == TAlignment::taCenter) x = rect.left() + (rect.width() - width) / 2;
  // The baseline sits one ascent below the top of the rect.
  const QPointF baseline(x, rect.top() + metrics.ascent());
  // The half-unit slack absorbs rounding. Text wider than that is clipped to the rect and starts
  // at its left edge, whatever its alignment.
  if (width <= rect.width() + 0.5) {
    painter.drawText(baseline, text);
    return;
  }
  painter.save();
  painter.setClipRect(rect);
  painter.drawText(QPointF(rect.left(), baseline.y()), text);
  painter.restore();
}

void TReportPagePainter::PaintImage(QPainter& painter, const TQRImage& image, const QRectF& rect, double unitsPerInch) {
  const QImage& picture = PictureOf(image);
  if (picture.isNull()) return;
  // A stretched image fills the rect. Otherwise its pixel size is taken as report units, scaled,
  // and clipped to the rect.
  if (image.Stretch()) {
    painter.drawImage(rect, picture);
    return;
  }
  const double scale = unitsPerInch / kReportUnitsPerInch;
  const QRectF natural(rect.topLeft(), QSizeF(picture.width() * scale, picture.height() * scale));
  painter.save();
  painter.setClipRect(rect);
  painter.drawImage(natural, picture);
  painter.restore();
}

void TReportPagePainter::PaintShape(QPainter& painter, const TQRShape& shape, const QRectF& rect, double unitsPerInch) {
  const double scale = unitsPerInch / kReportUnitsPerInch;
  // The pen is at least one report unit wide, scaled to the target.
  painter.setPen(QPen(ToQColor(shape.PenColor()), std::max(1, shape.PenWidth()) * scale));
  painter.setBrush(Qt::NoBrush);
  switch (shape.Shape()) {
    // Lines are drawn through the centre of the rect, across its width or down its height.
    case TQRShapeType::qrsHorLine:
      painter.drawLine(QPointF(rect.left(), rect.center().y()), QPointF(rect.right(), rect.center().y()));
      break;
    case TQRShapeType::qrsVertLine:
      painter.drawLine(QPointF(rect.center().x(), rect.top()), QPointF(rect.center().x(), rect.bottom()));
      break;
    case TQRShapeType::qrsRectangle: painter.drawRect(rect); break;
  }
}

}  // namespace vcl::qt
