/*
 * Shows a TCalculator as a small dialog with a display label and a grid of speed buttons. Each
 * button click, and with KeyPreview each key press, goes through Press, which updates the display
 * only when the calculator accepts the key. OK and Enter go through Take, which finishes the
 * pending operation and closes with mrOk unless that produced an error.
 */
#include "platform/ui/CalculatorForm.h"

#include "platform/core/FormatFloat.h"

namespace vcl {
namespace {

constexpr int kTecla = 36;
constexpr int kAltura = 28;
constexpr int kPasso = 40;
constexpr int kMargem = 8;

}  // namespace

TCalculatorForm::TCalculatorForm(TComponent* AOwner, double value, const TFormatSettings& settings)
    : TForm(AOwner), calculator_(value, settings), settings_(settings) {
  SetName("F_Calculadora");
  SetCaption("Calculadora");
  SetBorderStyle(TBorderStyle::bsToolWindow);
  SetPosition(TPosition::poOwnerFormCenter);
  // Four key columns without the gap after the last: 16 + 160 - 4 = 172 wide. The height is 16 +
  // 34 + 240 = 290.
  SetClientWidth(2 * kMargem + 4 * kPasso - (kPasso - kTecla));
  SetClientHeight(2 * kMargem + 34 + 6 * kPasso);
  SetKeyPreview(true);

  Panel_Visor = new TPanel(this);
  Panel_Visor->SetName("Panel_Visor");
  Panel_Visor->SetParent(this);
  Panel_Visor->SetBounds(kMargem, kMargem, ClientWidth() - 2 * kMargem, 26);
  Panel_Visor->SetBevelOuter(TBevelCut::bvLowered);
  Panel_Visor->SetColor(clWindow);
  Label_Visor = new TLabel(this);
  Label_Visor->SetName("Label_Visor");
  Label_Visor->SetParent(Panel_Visor);
  Label_Visor->SetAutoSize(false);
  Label_Visor->SetAlign(TAlign::alClient);
  Label_Visor->SetAlignment(TAlignment::taRightJustify);

  // The keys as on a pocket calculator, the decimal key showing the separator of the settings.
  const int top = kMargem + 34;
  Tecla("B_Limpa", "C", kMargem, top, kTecla)->OnClick = [this](TComponent*) { Press('C'); };
  Tecla("B_Apaga", "\xE2\x86\x90", kMargem + kPasso, top, kTecla)->OnClick = [this](TComponent*) { Press('\b'); };
  const char* linhas[] = {"789/", "456*", "123-", "0,=+"};
  for (int linha = 0; linha < 4; ++linha) {
    for (int coluna = 0; coluna < 4; ++coluna) {
      const char key = linhas[linha][coluna];
      // The decimal key sends ',' whatever its caption, since the calculator takes both ',' and
      // '.' as the separator.
      const std::string caption = key == ',' ? settings_.DecimalSeparator : std::string(1, key);
      const std::string name = key >= '0' && key <= '9' ? std::string("B_") + key
                               : key == ','             ? "B_Decimal"
                               : key == '='             ? "B_Igual"
                               : key == '+'             ? "B_Mais"
                               : key == '-'             ? "B_Menos"
                               : key == '*'             ? "B_Vezes"
                                                        : "B_Dividido";
      // Row linha sits one kPasso below the row above it, the first row lying one step under the C
      // and erase keys.
      Tecla(name, caption, kMargem + coluna * kPasso, top + (linha + 1) * kPasso, kTecla)->OnClick =
          [this, key](TComponent*) { Press(key); };
    }
  }
  const int rodape = top + 5 * kPasso;
  // OK and Cancel are each kPasso + kTecla = 76 wide, so each covers two key columns.
  Tecla("B_OK", "OK", kMargem, rodape, kPasso + kTecla)->OnClick = [this](TComponent*) { Take(); };
  Tecla("B_Cancela", "Cancelar", kMargem + 2 * kPasso, rodape, kPasso + kTecla)->OnClick = [this](TComponent*) {
    SetModalResult(mrCancel);
  };

  OnKeyPress = [this](TComponent*, char& key) {
    if (key == '\r')
      Take();
    else if (key == '\x1b')
      SetModalResult(mrCancel);
    else
      Press(key);
    // Clearing the key keeps the focused control from also handling it.
    key = 0;
  };
  Label_Visor->SetCaption(calculator_.Display());
  DoCreate();
}

// Uses the same mask as the display, so the text read back matches what was shown.
std::string TCalculatorForm::ValueText() const { return FormatFloat("0.##########", Value(), settings_); }

TSpeedButton* TCalculatorForm::Tecla(const std::string& name, const std::string& caption, int left, int top,
                                     int width) {
  auto* tecla = new TSpeedButton(this);
  tecla->SetName(name);
  tecla->SetParent(this);
  tecla->SetBounds(left, top, width, kAltura);
  tecla->SetCaption(caption);
  return tecla;
}

void TCalculatorForm::Press(char key) {
  if (calculator_.Key(key)) Label_Visor->SetCaption(calculator_.Display());
}

// Enter works out what is pending first; an error is not a number to take.
void TCalculatorForm::Take() {
  // Press('=') runs first so that a pending operation is worked out; a division by zero then keeps
  // the form open.
  Press('=');
  if (!calculator_.Error()) SetModalResult(mrOk);
}

}  // namespace vcl
