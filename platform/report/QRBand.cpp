/*
 * Keeps a band in its report's band list while it exists, and falls back on the report's font when
 * the band has none of its own.
 */
#include "platform/report/QRBand.h"

#include <algorithm>

#include "platform/report/QRPrintable.h"
#include "platform/report/QuickRep.h"

namespace vcl {

TQRBand::TQRBand(TQuickRep* report, TQRBandType type) : TComponent(report), report_(*report), type_(type) {
  report_.bands_.push_back(this);
}

TQRBand::~TQRBand() {
  // The owned printables are destroyed first, while the band is still whole, because each of their
  // destructors removes itself from its printables list.
  DestroyComponents();
  std::erase(report_.bands_, this);
}

int TQRBand::Width() const { return report_.BandWidth(); }

TFont TQRBand::Font() const { return font_ ? *font_ : report_.Font(); }

void TQRBand::SetFont(const TFont& font) {
  font_ = font;
  Changed("Font");
}

}  // namespace vcl
