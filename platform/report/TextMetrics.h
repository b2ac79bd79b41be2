#pragma once

#include <string_view>

#include "platform/ui/Graphics.h"

namespace vcl {

// Report units: a report places its bands and printables in 1/96 inch, the pixels of the screen it was designed on.
constexpr double kReportUnitsPerInch = 96;
constexpr double kMillimetresPerInch = 25.4;
inline double MillimetresToUnits(double mm) { return mm * kReportUnitsPerInch / kMillimetresPerInch; }

// How wide a text runs and how tall its lines are, in report units. The report lays its pages out with the metrics
// of the device it is drawn on, so that a growing band grows as much as its wrapped text really needs.
class TTextMetrics {
 public:
  virtual ~TTextMetrics() = default;
  virtual double TextWidth(const TFont& font, std::string_view text) const = 0;
  virtual double LineHeight(const TFont& font) const = 0;
  // The height of the text wrapped at word boundaries (and at its line breaks) into `width`.
  virtual double WrappedHeight(const TFont& font, std::string_view text, double width) const;
};

// Metrics without any font at hand: every character half as wide as the font is high (a little more in bold), lines
// 1.2 times the font's height. Good enough to lay a report out where nothing is drawn.
class TEstimatedTextMetrics : public TTextMetrics {
 public:
  double TextWidth(const TFont& font, std::string_view text) const override;
  double LineHeight(const TFont& font) const override;
};

}  // namespace vcl
