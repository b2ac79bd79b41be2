/*
 * Tests the calculator on its own and as the pop-up of a data-bound calc edit. The table test
 * feeds keys one at a time to a calculator that starts on 9 and checks its display, value and
 * error state. The fixture tests drive the edit through a scripted user: ExpectForm queues what to
 * do on the calculator form before the key or click that opens it, and VerifyDone is called
 * afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Calculator.h"
#include "platform/ui/CalculatorForm.h"
#include "platform/ui/DBCtrls.h"
#include "tests/ui/UiDataFixture.h"

namespace vcl::test {
namespace {

// Comma for decimals and dot for thousands, so the display can be seen following the settings
// given.
TFormatSettings Brazilian() {
  TFormatSettings settings;
  settings.DecimalSeparator = ",";
  settings.ThousandSeparator = ".";
  return settings;
}

struct TKeys {
  const char* Keys;     // typed after starting on 9
  const char* Display;  // what the display then shows, with the C locale's separator
  double Value;
};

TEST(CalculatorTest, WorksOutWhatIsTypedKeyByKey) {
  // Each case starts on 9, so keys beginning with an operator work on it: "+3=" gives 12.
  // Operations chain left to right, so "4+5*2=" is (4+5)*2 = 18; a second operator replaces the
  // first ("5+-2=" gives 3); "5+=" reuses the shown 5 for 10; a second decimal point is ignored
  // ("1.2.3" gives 1.23); a digit after "=" or after an error starts a new number.
  const std::vector<TKeys> cases = {
      {"", "9", 9},
      {"+3=", "12", 12},
      {"12+3=", "15", 15},
      {"2*3.5\r", "7", 7},
      {"2*3,5\r", "7", 7},
      {"10/4=", "2.5", 2.5},
      {"4+5*2=", "18", 18},
      {"1.2.3", "1.23", 1.23},
      {"0.", "0.", 0},
      {"007", "7", 7},
      {"123\b", "12", 12},
      {"1.5\b", "1.", 1},
      {"-", "9", 9},
      {"-4=", "5", 5},
      {"5+-2=", "3", 3},
      {"5+=", "10", 10},
      {"12+3=4", "4", 4},
      {"7/0=", "Erro", 0},
      {"7/0=3", "3", 3},
      {"12+3C", "0", 0},
      {"1/3=", "0.3333333333", 1.0 / 3},
  };
  for (const TKeys& c : cases) {
    SCOPED_TRACE(c.Keys);
    TCalculator calculator(9);
    // Every key in the table must be accepted.
    for (const char* key = c.Keys; *key; ++key) EXPECT_TRUE(calculator.Key(*key));
    EXPECT_EQ(calculator.Display(), c.Display);
    EXPECT_DOUBLE_EQ(calculator.Value(), c.Value);
    // The error state holds exactly in the cases whose display reads "Erro".
    EXPECT_EQ(calculator.Error(), std::string(c.Display) == "Erro");
  }
}

TEST(CalculatorTest, RefusesOtherKeysAndShowsTheSettingsSeparator) {
  TCalculator calculator(1234.5, Brazilian());
  EXPECT_EQ(calculator.Display(), "1234,5");
  // Refused keys leave the display as it was.
  for (char key : {'x', 'a', '%', ' ', '\x1b'}) EXPECT_FALSE(calculator.Key(key)) << key;
  EXPECT_EQ(calculator.Display(), "1234,5");
  // '.' types the settings' separator: 0, then ',', then 2 and 5 show "0,25".
  for (char key : {'0', '.', '2', '5'}) calculator.Key(key);
  EXPECT_EQ(calculator.Display(), "0,25");
}

class CalculatorEditTest : public UiDataFixture {
 protected:
  // A second bound edit gives the focus somewhere to go, since the calc edit writes its field only
  // when it is left.
  void SetUp() override {
    UiDataFixture::SetUp();
    edit = Make<TRxDBCalcEdit>("RxDBCalcEdit1");
    edit->SetDataSource(&source);
    edit->SetDataField("FATURAMENTO");
    edit->SetDisplayFormat(",0.00");
    outro = Make<TDBEdit>("DBEdit1");
    outro->SetDataSource(&source);
    outro->SetDataField("DESCRICAO");
    query.Open();
    form->Show();
  }

  double Faturamento() { return query.FieldByName("FATURAMENTO").AsFloat(); }

  TRxDBCalcEdit* edit = nullptr;
  TDBEdit* outro = nullptr;
};

// F4 or Alt+Down opens the calculator on the edit's number; Enter takes the result as if typed, Esc keeps the number.
TEST_F(CalculatorEditTest, TheKeyboardOpensTheCalculatorAndEnterTakesItsResult) {
  TScriptedUser user = script->User(*form);
  user.Focus("RxDBCalcEdit1");
  script->ExpectForm("F_Calculadora", [](TScriptedUser& calculadora) {
    EXPECT_EQ(calculadora.Form().Caption(), "Calculadora");
    EXPECT_EQ(calculadora.Get<TLabel>("Label_Visor").Caption(), "30");
    // The pop-up opens on the field's 30; after "*2+1" the display shows the 1 just typed, and
    // Enter computes 30*2+1 = 61.
    calculadora.TypeText("*2+1");
    EXPECT_EQ(calculadora.Get<TLabel>("Label_Visor").Caption(), "1");
    calculadora.Press(VK_RETURN);
  });
  user.Press(VK_F4);
  script->VerifyDone();
  // The edit shows the bare result and has put the dataset into editing; once the focus leaves,
  // the field holds 61 and the ",0.00" format shows "61.00".
  EXPECT_EQ(edit->Text(), "61");
  EXPECT_EQ(query.State(), TDataSetState::dsEdit);
  user.Focus("DBEdit1");
  EXPECT_DOUBLE_EQ(Faturamento(), 61);
  EXPECT_EQ(edit->Text(), "61.00");

  user.Focus("RxDBCalcEdit1");
  script->ExpectForm("F_Calculadora", [](TScriptedUser& calculadora) {
    calculadora.TypeText("5");
    calculadora.Press(VK_ESCAPE);
  });
  // Esc discards the typed 5, so the edit still shows 61 and the field keeps it.
  user.Press(VK_DOWN, ssAlt);
  script->VerifyDone();
  EXPECT_EQ(edit->Text(), "61");
  user.Focus("DBEdit1");
  EXPECT_DOUBLE_EQ(Faturamento(), 61);
}

TEST_F(CalculatorEditTest, TheKeysOfThePopUpWorkWithTheMouseAndAnErrorIsNotTaken) {
  TScriptedUser user = script->User(*form);
  script->ExpectForm("F_Calculadora", [](TScriptedUser& calculadora) {
    // Clear, 7, divide, 0, OK: OK on an error leaves the pop-up open; then 1.5 times 2 gives 3 and
    // OK closes it.
    for (const char* tecla : {"B_Limpa", "B_7", "B_Dividido", "B_0", "B_OK"}) calculadora.Click(tecla);
    EXPECT_EQ(calculadora.Get<TLabel>("Label_Visor").Caption(), "Erro");
    EXPECT_FALSE(calculadora.Closed());
    for (const char* tecla : {"B_1", "B_Decimal", "B_5", "B_Vezes", "B_2", "B_OK"}) calculadora.Click(tecla);
  });
  // The button of the edit: the focus comes to the edit first, so the result is written when it is left.
  user.Do([this] { edit->DropDown(); });
  script->VerifyDone();
  // The edit's button focuses the edit before opening the pop-up.
  EXPECT_EQ(form->ActiveControl(), edit);
  EXPECT_EQ(edit->Text(), "3");
  user.Focus("DBEdit1");
  EXPECT_DOUBLE_EQ(Faturamento(), 3);
}

// Without the button, or on a value that cannot change, there is no calculator (the script fails on an unexpected
// form).
TEST_F(CalculatorEditTest, NoCalculatorWithoutTheButtonOrOnAReadOnlyValue) {
  TScriptedUser user = script->User(*form);
  // No form is queued, so any of these attempts opening the calculator fails the script.
  edit->SetButtonVisible(false);
  user.Focus("RxDBCalcEdit1");
  user.Press(VK_F4);
  edit->SetButtonVisible(true);
  edit->SetReadOnly(true);
  user.Press(VK_F4);
  user.Press(VK_DOWN, ssAlt);
  script->VerifyDone();
  // No attempt put the dataset into editing.
  EXPECT_EQ(query.State(), TDataSetState::dsBrowse);
}

}  // namespace
}  // namespace vcl::test
