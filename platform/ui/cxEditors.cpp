#include "platform/ui/cxEditors.h"

#include "platform/core/DateUtils.h"
#include "platform/core/StrUtils.h"

namespace vcl {

TcxDateEdit::TcxDateEdit(TComponent* AOwner) : TCustomEdit(AOwner), settings_(SystemFormatSettings()) {}

void TcxDateEdit::SetDate(const Variant& date) {
  date_ = date.IsNullOrEmpty() ? Variant::Null() : Variant(date.AsDateTime());
  Changed("Date");
  ShowDate();
}

void TcxDateEdit::SetFormatSettings(const TFormatSettings& settings) {
  settings_ = settings;
  ShowDate();
}

void TcxDateEdit::ShowDate() { SetText(date_.IsNull() ? std::string() : DateToStr(date_.AsDateTime(), settings_)); }

void TcxDateEdit::PostEditValue() {
  const std::string text = Trim(Text());
  try {
    SetDate(text.empty() ? Variant::Null() : Variant(StrToDate(text, settings_)));
  } catch (...) {
    SelectAll();
    throw;
  }
}

void TcxDateEdit::DoExit() {
  PostEditValue();
  TCustomEdit::DoExit();
}

}  // namespace vcl
