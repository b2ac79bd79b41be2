/*
 * Tests data-aware controls bound to the fixture's query through its data source: edits, numeric
 * and calc edits, combo boxes, a check box, a radio group and a lookup combo. Each test places
 * controls on the fixture form, opens the query, and checks both directions: the control's text
 * following the current record, and text typed, chosen or pasted by the scripted user reaching the
 * field. Typed text is written when the control is left or the dataset is posted. A parameterised
 * suite repeats the numeric checks under the C and Brazilian separators by handing format settings
 * to the database.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/DBCtrls.h"
#include "tests/ui/UiDataFixture.h"

namespace vcl::test {
namespace {

class DataControlsTest : public UiDataFixture {
 protected:
  // The query is left closed, so each test decides when to open it.
  void SetUp() override {
    UiDataFixture::SetUp();
    descricao = Make<TDBEdit>("DBEdit1");
    descricao->SetDataSource(&source);
    descricao->SetDataField("DESCRICAO");
    faturamento = Make<TDBEdit>("DBEdit2");
    faturamento->SetDataSource(&source);
    faturamento->SetDataField("FATURAMENTO");
    liquidacao = Make<TDBEdit>("DBEdit3");
    liquidacao->SetDataSource(&source);
    liquidacao->SetDataField("LIQUIDACAO");
  }

  TDBEdit* descricao = nullptr;
  TDBEdit* faturamento = nullptr;
  TDBEdit* liquidacao = nullptr;
};

TEST_F(DataControlsTest, EditShowsItsFieldAndFollowsTheDataset) {
  EXPECT_EQ("", descricao->Text()) << "closed dataset shows nothing";
  query.Open();
  EXPECT_EQ("PADRAO", descricao->Text());
  query.Next();
  EXPECT_EQ("MARGEM", descricao->Text());
  query.FieldByName("FATURAMENTO").SetDisplayFormat("R$###,##0.00");
  query.First();
  // Edit and change the field: the edit shows the unposted value, and Cancel brings back the
  // stored one.
  query.Edit();
  query.FieldByName("DESCRICAO").SetAsString("NOVO TEXTO");
  EXPECT_EQ("NOVO TEXTO", descricao->Text());
  query.Cancel();
  EXPECT_EQ("PADRAO", descricao->Text());
  query.Close();
  EXPECT_EQ("", descricao->Text());
}

TEST_F(DataControlsTest, TypedTextIsWrittenWhenTheEditIsLeftBeforeItsExitHandler) {
  query.Open();
  form->Show();
  std::vector<std::string> seen;
  // The handler reads the field, so the 25 it sees proves the typed text was written before OnExit
  // ran.
  faturamento->OnExit = [&](TComponent*) {
    seen.push_back(query.FieldByName("FATURAMENTO").AsString());
    // 100 - 25 gives the 75 checked below.
    query.FieldByName("LIQUIDACAO").SetAsFloat(100 - query.FieldByName("FATURAMENTO").AsFloat());
  };
  TScriptedUser user = script->User(*form);
  user.Type("DBEdit2", "25");
  EXPECT_EQ(dsEdit, query.State()) << "typing puts the dataset into editing";
  // The field still holds the first record's 30.
  EXPECT_EQ("30", query.FieldByName("FATURAMENTO").AsString()) << "nothing is written before the edit is left";
  user.Focus("DBEdit3");
  EXPECT_EQ((std::vector<std::string>{"25"}), seen);
  EXPECT_EQ("75", liquidacao->Text());
  query.Post();
  EXPECT_EQ(25, query.FieldByName("FATURAMENTO").AsFloat());
}

TEST_F(DataControlsTest, PostWritesTheTextOfTheFocusedEdit) {
  query.Open();
  form->Show();
  TScriptedUser user = script->User(*form);
  user.Type("DBEdit1", "COMISSAO NOVA");
  // Post takes the pending text of the edit that still has the focus.
  query.Post();
  EXPECT_EQ("COMISSAO NOVA", query.FieldByName("DESCRICAO").AsString());
  // The change is held as a cached update.
  EXPECT_TRUE(query.UpdatesPending());
}

TEST_F(DataControlsTest, TextTheFieldCannotTakeKeepsTheFocusInTheEdit) {
  query.Open();
  form->Show();
  // The error raised for "abc" goes to this empty handler instead of the default one.
  application.OnException = [](TComponent*, const Exception&) {};
  TScriptedUser user = script->User(*form);
  user.Type("DBEdit2", "abc");
  user.Focus("DBEdit3");
  EXPECT_EQ(faturamento, form->ActiveControl());
  EXPECT_EQ("abc", faturamento->Text());
  // The edit keeps the focus and its text.
  EXPECT_EQ("abc", faturamento->SelText()) << "the refused text is selected for retyping";
}

TEST_F(DataControlsTest, ReadOnlyFieldOrDatasetRefusesTyping) {
  // With cached updates off, the query here is not modifiable: typing changes nothing and the
  // dataset stays in browse.
  query.SetCachedUpdates(false);
  query.Open();
  form->Show();
  TScriptedUser user = script->User(*form);
  user.Type("DBEdit1", "X");
  EXPECT_EQ("PADRAO", descricao->Text());
  EXPECT_FALSE(descricao->CanModify());
  EXPECT_EQ(dsBrowse, query.State());

  query.Close();
  query.SetCachedUpdates(true);
  query.Open();
  // A read-only field refuses typing while the other fields of the same record still take it.
  query.FieldByName("DESCRICAO").SetReadOnly(true);
  user.Type("DBEdit1", "X");
  EXPECT_EQ("PADRAO", descricao->Text());
  user.Type("DBEdit2", "5");
  EXPECT_EQ("5", faturamento->Text());
}

TEST_F(DataControlsTest, NumericEditShowsDecimalsAndSeparator) {
  auto* numero = Make<TDBNumEdit>("DBNumEdit1");
  numero->SetDataSource(&source);
  numero->SetDataField("FATURAMENTO");
  numero->SetShowSeparator(true);
  numero->SetDecimals(2);
  query.Open();
  query.Next();
  // The second record's 1234.5 with two decimals and the separator; with no decimals it rounds to
  // 1235.
  EXPECT_EQ("1,234.50", numero->Text());
  numero->SetDecimals(0);
  EXPECT_EQ("1,235", numero->Text());
  numero->SetShowSeparator(false);
  EXPECT_EQ("1235", numero->Text());
  form->Show();
  TScriptedUser user = script->User(*form);
  user.Focus("DBNumEdit1");
  EXPECT_EQ("1234.5", numero->Text()) << "the plain number while editing";
}

// The separators of the C locale and of Brazilian Portuguese, as the module reads them from the system.
struct TNumberLocale {
  const char* Name;
  TFormatSettings Settings;
  const char* Shown;       // 1234.5 with two decimals and the thousands separator
  const char* ShownMask;   // the same by the mask ",0.00"
  const char* Editing;     // the plain number while the box has the focus
  const char* Typed;       // keys typed for 9876.25, the decimal key being '.' or ','
  const char* Pasted;      // a pasted text with a thousands separator
};

// gtest prints a parameter through PrintTo, so failures name the locale instead of dumping its
// bytes.
void PrintTo(const TNumberLocale& locale, std::ostream* out) { *out << locale.Name; }

TFormatSettings Brazilian() {
  TFormatSettings settings;
  settings.DecimalSeparator = ",";
  settings.ThousandSeparator = ".";
  return settings;
}

class NumericEditTest : public DataControlsTest, public ::testing::WithParamInterface<TNumberLocale> {
 protected:
  void SetUp() override {
    DataControlsTest::SetUp();
    // The settings are copied into the fixture, which lives through the test, because
    // SetFormatSettings is given a pointer to them.
    settings_ = GetParam().Settings;
    Database().SetFormatSettings(&settings_);
  }
  void TearDown() override {
    DataControlsTest::TearDown();
    // Cleared after the base teardown, so later tests use the default settings.
    Database().SetFormatSettings(nullptr);
  }
  TFormatSettings settings_;
};

TEST_P(NumericEditTest, ShowsByItsDecimalsAndSeparatorsAndTakesOnlyANumber) {
  const TNumberLocale& locale = GetParam();
  auto* numero = Make<TDBNumEdit>("DBNumEdit1");
  numero->SetDataSource(&source);
  numero->SetDataField("FATURAMENTO");
  numero->SetShowSeparator(true);
  auto* calculo = Make<TRxDBCalcEdit>("RxDBCalcEdit1");
  calculo->SetDataSource(&source);
  calculo->SetDataField("FATURAMENTO");
  calculo->SetDisplayFormat(",0.00");
  calculo->SetMaxLength(8);
  query.Open();
  query.Next();
  EXPECT_EQ(locale.Shown, numero->Text());
  EXPECT_EQ(locale.ShownMask, calculo->Text());
  form->Show();
  TScriptedUser user = script->User(*form);
  user.Focus("DBNumEdit1");
  EXPECT_EQ(locale.Editing, numero->Text());
  // In C "98a76.2,5": 'a' is dropped, '.' types the separator and ',' is a second decimal key,
  // dropped, giving "9876.25"; in pt_BR the same keys give "9876,25".
  user.Type("DBNumEdit1", locale.Typed);
  EXPECT_EQ(std::string("9876") + settings_.DecimalSeparator + "25", numero->Text())
      << "letters and a second decimal key are dropped, both decimal keys type the separator";
  user.Focus("RxDBCalcEdit1");
  EXPECT_DOUBLE_EQ(9876.25, query.FieldByName("FATURAMENTO").AsFloat());
  // The second minus is dropped, giving "-123".
  user.Type("RxDBCalcEdit1", "-12-3");
  EXPECT_EQ("-123", calculo->Text()) << "a minus only in front";
  user.Do([&] {
    calculo->SelectAll();
    // The pasted text carries a thousands separator, e.g. "1,234.50" in C, which is stored as
    // 1234.5.
    calculo->ReplaceSelection(locale.Pasted);
  });
  user.Focus("DBNumEdit1");
  EXPECT_DOUBLE_EQ(1234.5, query.FieldByName("FATURAMENTO").AsFloat()) << "the thousands separator is dropped";
  EXPECT_EQ(locale.ShownMask, calculo->Text());
  // Eleven digits with MaxLength 8 keep only the first eight.
  user.Type("RxDBCalcEdit1", "12345678901");
  EXPECT_EQ("12345678", calculo->Text()) << "at most MaxLength characters";
}

// Each instance is named after its locale's Name, so the tests read as .../C and .../pt_BR.
INSTANTIATE_TEST_SUITE_P(Locales, NumericEditTest,
                         ::testing::Values(TNumberLocale{"C", TFormatSettings{}, "1,234.50", "1,234.50", "1234.5",
                                                         "98a76.2,5", "1,234.50"},
                                           TNumberLocale{"pt_BR", Brazilian(), "1.234,50", "1.234,50", "1234,5",
                                                         "98a76,2.5", "1.234,50"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DataControlsTest, ComboBoxWithStoredValuesTakesNewItemsAndShowsTheStoredOne) {
  auto* base = Make<TRxDBComboBox>("cmbBaseCalculo");
  base->SetStyle(TComboBoxStyle::csDropDownList);
  base->Items().Assign({"Sobre Peso Vendido", "Sobre Valor Vendido"});
  base->Values().Assign({"A", "M"});
  base->SetDataSource(&source);
  base->SetDataField("COMPOSICAO");
  query.Open();
  query.Next();
  // The second record's stored "M" maps to the second item.
  EXPECT_EQ("Sobre Valor Vendido", base->Text());
  query.First();
  form->Show();
  TScriptedUser user = script->User(*form);
  user.Do([&] {
    // After the replacement, the first record's stored "A" has no item.
    base->Items().Assign({"Sobre Quantidade Vendida"});
    base->Values().Assign({"R"});
  });
  EXPECT_EQ(-1, base->ItemIndex());
  EXPECT_EQ("", base->Text()) << "a stored value without an item shows nothing in a drop-down list";
  user.Choose("cmbBaseCalculo", "Sobre Quantidade Vendida");
  // Choosing an item stores the value at the same index.
  EXPECT_EQ("R", query.FieldByName("COMPOSICAO").AsString());
  EXPECT_EQ("Sobre Quantidade Vendida", base->Text());
}

TEST_F(DataControlsTest, CheckBoxFollowsAndWritesItsValues) {
  auto* boleto = Make<TDBCheckBox>("DBCheckBox1");
  boleto->SetDataSource(&source);
  boleto->SetDataField("EMITE_BOLETO_NOTA");
  // The box is checked when the field holds "1" and unchecked when it holds "0".
  boleto->SetValueChecked("1");
  boleto->SetValueUnchecked("0");
  int clicks = 0;
  boleto->OnClick = [&](TComponent*) { ++clicks; };
  query.Open();
  EXPECT_TRUE(boleto->Checked());
  query.Next();
  EXPECT_FALSE(boleto->Checked());
  // Opening on the first record and moving to the second each click once.
  EXPECT_EQ(2, clicks) << "as on the platform, a state shown from the field runs OnClick too";
  form->Show();
  TScriptedUser user = script->User(*form);
  user.Tick("DBCheckBox1", true);
  EXPECT_EQ(1, query.FieldByName("EMITE_BOLETO_NOTA").AsInteger());
  boleto->SetChecked(false);  // by program, as a handler does
  EXPECT_EQ(0, query.FieldByName("EMITE_BOLETO_NOTA").AsInteger());
  // The user's tick and the program's SetChecked add one click each, 2 + 2 = 4.
  EXPECT_EQ(4, clicks);
}

TEST_F(DataControlsTest, RadioGroupAndComboBoxStoreValues) {
  auto* grupo = Make<TDBRadioGroup>("DBRadioGroup1");
  grupo->Items().Assign({"Padrão", "Margem"});
  grupo->Values().Assign({"A", "M"});
  grupo->SetDataSource(&source);
  grupo->SetDataField("COMPOSICAO");
  auto* combo = Make<TRxDBComboBox>("CMB_Composicao");
  combo->SetStyle(TComboBoxStyle::csDropDownList);
  combo->Items().Assign({"Padrão", "Margem"});
  combo->Values().Assign({"A", "M"});
  combo->SetDataSource(&source);
  combo->SetDataField("COMPOSICAO");
  int clicks = 0;
  grupo->OnClick = [&](TComponent*) { ++clicks; };
  query.Open();
  // The first record's "A" selects item 0.
  EXPECT_EQ(0, grupo->ItemIndex());
  EXPECT_EQ("Padrão", combo->Text());
  form->Show();
  TScriptedUser user = script->User(*form);
  user.Choose("DBRadioGroup1", "Margem");
  EXPECT_EQ("M", query.FieldByName("COMPOSICAO").AsString());
  EXPECT_EQ(1, clicks) << "the user's choice clicks, also when the field has shown it first";
  EXPECT_EQ("Margem", combo->Text()) << "the other control follows the field";
  user.Choose("CMB_Composicao", "Padrão");
  EXPECT_EQ("A", query.FieldByName("COMPOSICAO").AsString());
  EXPECT_EQ("A", grupo->Value());
}

TEST_F(DataControlsTest, LookupComboBoxShowsTheListTextAndStoresTheKey) {
  TQuery empresas;
  empresas.SetDatabaseName("Data_Base");
  empresas.SQL().Add("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM KOVRA_FIS.EMPRESA ORDER BY CODIGO_EMPRESA");
  TDataSource lista;
  lista.SetDataSet(&empresas);
  auto* lookup = Make<TDBLookupComboBox>("DBLookupComboBox1");
  lookup->SetDataSource(&source);
  lookup->SetDataField("CODIGO_EMPRESA");
  lookup->SetListSource(&lista);
  lookup->SetKeyField("CODIGO_EMPRESA");
  lookup->SetListField("RAZAO_SOCIAL");
  query.Open();
  empresas.Open();
  // The list follows the list source's rows in their order.
  EXPECT_EQ((std::vector<std::string>{"MATRIZ", "FILIAL"}), lookup->ListItems());
  EXPECT_EQ("FILIAL", lookup->Text());
  form->Show();
  TScriptedUser user = script->User(*form);
  // Selecting row 0 stores that row's key, 1.
  user.Do([&] { lookup->Select(0); });
  EXPECT_EQ(1, query.FieldByName("CODIGO_EMPRESA").AsInteger());
  EXPECT_EQ("MATRIZ", lookup->Text());
  // empresas and lista are locals of the test and go before the fixture's form frees the lookup,
  // so the lookup is first unbound from the list and its dataset closed.
  lookup->SetDataSource(nullptr);
  empresas.Close();
}

TEST_F(DataControlsTest, DataSourceFreedFirstLeavesTheControlUnbound) {
  auto other = std::make_unique<TDataSource>();
  other->SetDataSet(&query);
  descricao->SetDataSource(other.get());
  query.Open();
  EXPECT_EQ("PADRAO", descricao->Text());
  // Freeing the data source clears the control's reference to it.
  other.reset();
  EXPECT_EQ(nullptr, descricao->DataSource());
  // Moving the query afterwards must not reach the freed data source.
  query.Next();
}

TEST_F(DataControlsTest, AFreedBoundControlTellsOnlyThatItIsGoing) {
  auto* combo = Make<TDBComboBox>("DBComboBox1");
  combo->Values().Assign({"S", "O"});
  combo->Items().Assign({"Padrão", "Sobre Preço"});
  combo->SetDataSource(&source);
  combo->SetDataField("COMPOSICAO");
  std::vector<std::string> notices;
  combo->SubscribeChanges([&notices](TComponent&, std::string_view property) { notices.emplace_back(property); });
  // Deleting the control while still bound.
  delete combo;
  EXPECT_EQ(notices, (std::vector<std::string>{"Destroying"})) << "the data link let go without reading freed parts";
}

}  // namespace
}  // namespace vcl::test
