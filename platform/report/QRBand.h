#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Component.h"
#include "platform/ui/Graphics.h"

namespace vcl {

class TQuickRep;
class TQRPrintable;

// Where a band prints: the title once before everything, the page header and column header at the top of each page,
// the detail once for each record, the summary once after everything, the page footer at the bottom of each page.
enum class TQRBandType { rbTitle, rbPageHeader, rbColumnHeader, rbDetail, rbSummary, rbPageFooter };

class TQRBand;
// Runs before the band is placed, on the record it prints; clearing PrintBand leaves this instance of it out.
using TQRBandBeforePrintEvent = std::function<void(TQRBand& Sender, bool& PrintBand)>;

// A horizontal strip of the page, as wide as the page between its margins, with the printables it owns. Without a
// font of its own it prints in the report's font.
class TQRBand : public TComponent {
 public:
  TQRBand(TQuickRep* report, TQRBandType type);
  ~TQRBand() override;
  std::string ClassName() const override { return "TQRBand"; }

  TQuickRep& Report() const { return report_; }
  TQRBandType BandType() const { return type_; }
  int Height() const { return height_; }
  void SetHeight(int v) { SetProperty(height_, v, "Height"); }
  // The width of the page between its margins, in report units.
  int Width() const;
  TColor Color() const { return color_; }
  void SetColor(TColor v) { SetProperty(color_, v, "Color"); }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v) { SetProperty(enabled_, v, "Enabled"); }

  TFont Font() const;
  void SetFont(const TFont& font);

  // The printables in the order they were created.
  const std::vector<TQRPrintable*>& Printables() const { return printables_; }

  TQRBandBeforePrintEvent BeforePrint;

 private:
  friend class TQRPrintable;
  TQuickRep& report_;
  TQRBandType type_;
  int height_ = 40;
  TColor color_ = clWhite;
  bool enabled_ = true;
  std::optional<TFont> font_;
  std::vector<TQRPrintable*> printables_;
};

}  // namespace vcl
