#pragma once

#include <string>

#include "platform/ui/Calculator.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"

namespace vcl {

// The pop-up calculator of a calculator edit: a display and the keys of a pocket calculator, worked with the mouse or
// from the keyboard (digits, the decimal separator, + - * /, '=', Backspace, C). Enter (or "OK") takes the result
// and closes with mrOk; Esc (or "Cancelar") closes with mrCancel and the edit keeps its number.
class TCalculatorForm : public TForm {
 public:
  TCalculatorForm(TComponent* AOwner, double value, const TFormatSettings& settings);
  std::string ClassName() const override { return "TCalculatorForm"; }

  double Value() const { return calculator_.Value(); }
  // The result as a numeric edit takes it: plain digits with the decimal separator of the settings.
  std::string ValueText() const;

  TPanel* Panel_Visor = nullptr;
  TLabel* Label_Visor = nullptr;

 private:
  TSpeedButton* Tecla(const std::string& name, const std::string& caption, int left, int top, int width);
  void Press(char key);
  void Take();

  TCalculator calculator_;
  TFormatSettings settings_;
};

}  // namespace vcl
