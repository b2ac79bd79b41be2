/*
 * Holds a report's page setup, options and output device, and hands layout to LayOutReport and
 * showing or printing to the current window system. Paper sizes are stored as portrait
 * millimetres. The paper and band accessors swap width and length for landscape and convert to
 * report units.
 */
#include "platform/report/QuickRep.h"

#include <cmath>
#include <utility>

#include "platform/ui/WindowSystem.h"

namespace vcl {

TQuickRep::TQuickRep(TComponent* AOwner) : TComponent(AOwner) {}

TQuickRep::~TQuickRep() { DestroyComponents(); }

void TQuickRep::SetPage(const TQRPage& page) {
  page_ = page;
  Changed("Page");
}

void TQuickRep::SetOrientation(TPrinterOrientation orientation) {
  // An unchanged orientation returns before Changed, so no notification is sent; SetPage always
  // notifies.
  if (page_.Orientation == orientation) return;
  page_.Orientation = orientation;
  Changed("Page");
}

const TFormatSettings& TQuickRep::FormatSettings() const {
  return data_set_ ? data_set_->FormatSettings() : default_settings_;
}

double TQuickRep::PaperWidth() const {
  const bool portrait = page_.Orientation == TPrinterOrientation::poPortrait;
  return MillimetresToUnits(portrait ? page_.PaperWidth : page_.PaperLength);
}

double TQuickRep::PaperHeight() const {
  const bool portrait = page_.Orientation == TPrinterOrientation::poPortrait;
  return MillimetresToUnits(portrait ? page_.PaperLength : page_.PaperWidth);
}

int TQuickRep::BandWidth() const {
  const bool portrait = page_.Orientation == TPrinterOrientation::poPortrait;
  const double paper = portrait ? page_.PaperWidth : page_.PaperLength;
  // A4 portrait with 10 mm margins leaves 190 mm, which is 190 * 96 / 25.4 = 718.1, rounded to 718
  // units.
  return static_cast<int>(std::lround(MillimetresToUnits(paper - page_.LeftMargin - page_.RightMargin)));
}

TQRBand* TQuickRep::BandOf(TQRBandType type) const {
  for (TQRBand* band : bands_)
    if (band->BandType() == type && band->Enabled()) return band;
  return nullptr;
}

TReportPages TQuickRep::Prepare(const TTextMetrics& metrics, const TLayoutProgress& progress) {
  return LayOutReport(*this, metrics, progress);
}

void TQuickRep::Preview() { CurrentWindowSystem().ShowReportPreview(*this); }

void TQuickRep::Print() {
  // Any device other than the printer, that is the screen, falls back to the preview.
  if (device_type_ == TQRDeviceType::dtPrinter)
    CurrentWindowSystem().PrintReport(*this);
  else
    Preview();
}

}  // namespace vcl
