/*
 * Registers each printable with its band in the order of creation and finds a printable's font
 * through its band and report. It also makes the texts that data and system-data labels print.
 */
#include "platform/report/QRPrintable.h"

#include <algorithm>

#include "platform/core/DateUtils.h"
#include "platform/data/Field.h"
#include "platform/report/QRBand.h"

namespace vcl {

TQRPrintable::TQRPrintable(TQRBand* band) : TComponent(band), band_(*band) { band_.printables_.push_back(this); }

TQRPrintable::~TQRPrintable() { std::erase(band_.printables_, this); }

void TQRPrintable::SetBounds(int left, int top, int width, int height) {
  // Each side goes through its own setter, so each change is notified on its own.
  SetLeft(left);
  SetTop(top);
  SetWidth(width);
  SetHeight(height);
}

TFont TQRPrintable::Font() const { return font_ ? *font_ : band_.Font(); }

void TQRPrintable::SetFont(const TFont& font) {
  font_ = font;
  Changed("Font");
}

std::string TQRDBText::Text(const TQRPrintContext&) const {
  // A missing, closed or empty dataset, or an unknown field name, gives empty text rather than an
  // error.
  if (!data_set_ || !data_set_->Active() || data_set_->IsEmpty()) return {};
  const TField* field = data_set_->FindField(data_field_);
  return field ? field->DisplayText() : std::string();
}

std::string TQRSysData::Text(const TQRPrintContext& context) const {
  switch (data_) {
    // Every date and time comes from context.Emitted, so all pages show the same moment.
    case TQRSysDataType::qrsDate: return prefix_ + DateToStr(context.Emitted, context.Settings);
    case TQRSysDataType::qrsTime: return prefix_ + TimeToStr(context.Emitted, context.Settings);
    case TQRSysDataType::qrsDateTime: return prefix_ + DateTimeToStr(context.Emitted, context.Settings);
    case TQRSysDataType::qrsPageNumber: return prefix_ + std::to_string(context.PageNumber);
    case TQRSysDataType::qrsReportTitle: return prefix_ + context.ReportTitle;
  }
  return prefix_;
}

}  // namespace vcl
