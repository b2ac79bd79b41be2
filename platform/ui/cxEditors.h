#pragma once

#include <string>

#include "platform/core/FormatSettings.h"
#include "platform/core/Variant.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace vcl {

// The editors of the grid and editor pack behave as the platform's own controls of the same kind; they are classes
// of their own so that code telling controls apart by kind sees them as the pack's.
class TcxCheckBox : public TCheckBox {
 public:
  using TCheckBox::TCheckBox;
  std::string ClassName() const override { return "TcxCheckBox"; }
};

class TcxDBCheckBox : public TDBCheckBox {
 public:
  using TDBCheckBox::TDBCheckBox;
  std::string ClassName() const override { return "TcxDBCheckBox"; }
};

class TcxRadioGroup : public TRadioGroup {
 public:
  using TRadioGroup::TRadioGroup;
  std::string ClassName() const override { return "TcxRadioGroup"; }
};

// A date box: empty (Null) or a date, shown and read by the short date format of its format settings (the
// module's, set with SetFormatSettings). A text that is not a date, typed and left, raises EConvertError and keeps
// the focus; an empty text makes the date Null.
class TcxDateEdit : public TCustomEdit {
 public:
  explicit TcxDateEdit(TComponent* AOwner);
  std::string ClassName() const override { return "TcxDateEdit"; }
  Variant Date() const { return date_; }
  void SetDate(const Variant& date);
  void SetFormatSettings(const TFormatSettings& settings);
  // Takes the typed text as the date (empty: none); raises EConvertError, the text selected, when it is no date.
  void PostEditValue();
  void DoExit() override;

 private:
  void ShowDate();
  Variant date_ = Variant::Null();
  TFormatSettings settings_;
};

}  // namespace vcl
