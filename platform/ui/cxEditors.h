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
// the focus; an empty text makes the date Null. Typing follows the format's mask: only digits go in, and each
// separator is put in after the digits before it (a typed separator that is already there is passed over).
class TcxDateEdit : public TCustomEdit {
 public:
  explicit TcxDateEdit(TComponent* AOwner);
  std::string ClassName() const override { return "TcxDateEdit"; }
  Variant Date() const { return date_; }
  void SetDate(const Variant& date);
  void SetFormatSettings(const TFormatSettings& settings);
  // The format as a mask: '9' where a digit goes and the separators where they stand ("99/99/9999" for
  // dd/mm/yyyy); empty for a format whose parts have no fixed width, which takes any typing.
  std::string EditMask() const;
  // Takes the typed text as the date (empty: none); raises EConvertError, the text selected, when it is no date.
  void PostEditValue();
  void DoExit() override;
  void DefaultKeyPress(char& key) override;
  void DefaultTextInput(const std::string& text) override;

 private:
  void ShowDate();
  Variant date_ = Variant::Null();
  TFormatSettings settings_;
};

}  // namespace vcl
