/*
 * Tests the global filter dialog on a list of price tables, driven by a scripted user. The fixture
 * inserts three tables and opens list_ on kBase with `cancelado` bound to 0. It creates the dialog
 * with SQL_MAINTABLE set to the same statement. Filter() runs the dialog's Filtro on list_, either
 * shown or hidden, and returns a statement that wraps kBase as a subquery followed by a where
 * and/or order by clause. Listed() executes such a statement to check which rows it really
 * selects. The tests cover the operator buttons, value formatting, refused input, ranges, criteria
 * the database rejects, hidden runs, ordering, restore, and AjustaOrdemDesc.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/C_FiltroGlobal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StrUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScriptedWindowSystem.h"
#include "tests/module/RoutineFixture.h"

// The filter dialog on a list of price tables, with a scripted user.
namespace kovra::test {
namespace {

constexpr const char* kBase = "SELECT * FROM KOVRA_VEN.TABELA_PRECO WHERE CANCELADO = :cancelado";

class FiltroGlobalTest : public RoutineFixture {
 protected:
  FiltroGlobalTest() {
    // The rows are numbered 1 to 3. "Tabela AB" matches only 1, "D'Ávila" only 2, and dates on or
    // after 2024-02-01 match 2 and 3.
    for (auto [key, number, description, date] : {std::tuple{1, 1, "Tabela AB Atacado", "2024-01-15"},
                                                  {2, 2, "Tabela D'Ávila", "2024-03-01"},
                                                  {3, 3, "Varejo", "2024-03-20"}})
      database_.Exec(
          "INSERT INTO KOVRA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO,"
          " DATA_VIGENCIA, CANCELADO) VALUES (:s, :n, :d, TO_DATE(:v, 'YYYY-MM-DD'), 0)",
          {{"s", key}, {"n", number}, {"d", description}, {"v", date}});
    script_ = &vcl::TScriptedWindowSystem::Install();
    list_.SetDatabaseName("Data_Base");
    list_.SQL().Add(kBase);
    // The parameter is set as a float; the hidden-run test checks that the dialog recorded it with
    // type ftFloat.
    list_.ParamByName("cancelado").SetAsFloat(0);
    list_.Open();
    dialog_ = new TF_FiltroGlobal(&application_);
    dialog_->SQL_MAINTABLE = kBase;
  }
  // The dialog is deleted before the window system is removed.
  ~FiltroGlobalTest() override {
    delete dialog_;
    vcl::SetWindowSystem(nullptr);
  }

  std::string Filter(bool hidden = false) {
    vcl::TQuery* mainTable = &list_;
    return dialog_->Filtro(mainTable, hidden);
  }

  // The numbers of the price tables the statement lists, with the list's parameter.
  std::vector<int> Listed(const std::string& statement) {
    // The returned statement still holds kBase's :cancelado parameter, so it is bound here exactly
    // as on list_.
    vcl::TQuery query;
    query.SetDatabaseName("Data_Base");
    query.SQL().SetText(statement);
    query.ParamByName("cancelado").SetAsFloat(0);
    query.Open();
    std::vector<int> numbers;
    for (query.First(); !query.Eof(); query.Next())
      numbers.push_back(static_cast<int>(query.FieldByName("NUMERO_TABELA").AsInteger()));
    return numbers;
  }

  vcl::TApplication application_;
  vcl::TScriptedWindowSystem* script_ = nullptr;
  vcl::TQuery list_;
  TF_FiltroGlobal* dialog_ = nullptr;
};

TEST_F(FiltroGlobalTest, OperatorButtonsBuildACriterionThatSelectsTheRows) {
  std::string result;
  script_->ExpectForm("F_FiltroGlobal", [](vcl::TScriptedUser& user) {
    user.Choose("ListFieldWhere", "DESCRICAO");
    user.Click("SpeedButton7");   // Iniciado por
    user.Click("SpeedButton8");   // OU
    user.Click("SpeedButton11");  // Contendo
    user.Click("SpeedButton9");   // E
    user.Choose("ListFieldWhere", "DATA_VIGENCIA");
    user.Click("SpeedButton15");  // >=
    user.Click("B_OK");
  });
  // Inputs are consumed in the order the buttons ask for them. The spaces around " D'Ávila " are
  // trimmed and its quote is doubled inside the literal.
  script_->ExpectInput("Iniciado por", "Tabela AB");
  script_->ExpectInput("Contendo", " D'Ávila ");
  script_->ExpectInput("Maior ou igual a", "01/02/2024");
  result = Filter();
  script_->VerifyDone();
  EXPECT_EQ(dialog_->MemoWhere->Text(),
            " \"DESCRICAO\" like 'Tabela AB%' OR  \"DESCRICAO\" like '%D''Ávila%' AND "
            " \"DATA_VIGENCIA\" >= TO_DATE('01/02/2024', 'DD-MM-YYYY')");
  // The result is "SELECT * FROM ( " + kBase + ") X where (" + the trimmed memo + ")".
  EXPECT_EQ(result,
            std::string("SELECT * FROM ( ") + kBase + ") X where (" + vcl::Trim(dialog_->MemoWhere->Text()) + ")");
  // Row 1 matches the first like. Row 2 matches the contains test and its date 2024-03-01 is at
  // least 2024-02-01. AND binds tighter than OR, so row 3 (Varejo) is not selected.
  EXPECT_EQ(Listed(result), (std::vector<int>{1, 2})) << "a quote typed in a value stays inside its literal";
}

TEST_F(FiltroGlobalTest, ComparisonsWriteTheValueAsTheFieldsKindWants) {
  struct TCase {
    const char* Field;
    const char* Button;
    const char* Prompt;
    const char* Value;
    const char* Appended;
  };
  // The values show numbers written bare, text quoted, and a date padded from 1/3/2024 to
  // 01/03/2024. An empty answer appends nothing.
  const TCase cases[] = {
      {"NUMERO_TABELA", "SpeedButton3", "Valor igual a", "2", " \"NUMERO_TABELA\" = 2"},
      {"DESCRICAO", "SpeedButton6", "Diferente de", "Varejo", " \"DESCRICAO\" <> 'Varejo'"},
      {"DATA_VIGENCIA", "SpeedButton14", "Menor que", "1/3/2024",
       " \"DATA_VIGENCIA\" < TO_DATE('01/03/2024', 'DD-MM-YYYY')"},
      {"NUMERO_TABELA", "SpeedButton16", "Maior que", "", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Button);
    script_->ExpectForm("F_FiltroGlobal", [&c](vcl::TScriptedUser& user) {
      // Each case starts with Limpar, so the memo holds only that case's text. Cancelling does not
      // undo what the buttons wrote.
      user.Click("SpeedButton1");  // Limpar
      user.Choose("ListFieldWhere", c.Field);
      user.Click(c.Button);
      user.Click("B_Cancela");
    });
    script_->ExpectInput(c.Prompt, c.Value);
    Filter();
    script_->VerifyDone();
    EXPECT_EQ(dialog_->MemoWhere->Text(), c.Appended);
  }
}

TEST_F(FiltroGlobalTest, RefusedValuesAndMissingFieldsAppendNothing) {
  script_->ExpectForm("F_FiltroGlobal", [](vcl::TScriptedUser& user) {
    // The first three buttons are clicked with no field chosen. SpeedButton3 asks for its value
    // before refusing, while the other two refuse straight away. The two date operators then get
    // an impossible day and a year alone, and both are refused.
    user.Click("SpeedButton3");
    user.Click("SpeedButton7");
    user.Click("SpeedButton12");
    user.Choose("ListFieldWhere", "DATA_VIGENCIA");
    user.Click("SpeedButton13");
    user.Click("SpeedButton12");
    user.Click("B_Cancela");
  });
  script_->ExpectInput("Valor igual a", "5");  // asked before the field is looked at
  script_->ExpectMessage("Selecione um campo disponível!");
  script_->ExpectMessage("Nenhum campo foi selecionado !");
  script_->ExpectMessage("Selecione um campo disponível!");
  script_->ExpectInput("Menor ou igual a", "31/02/2024");
  script_->ExpectMessage("Data Inválida!\r\nEstilo válido : DD/MM/AAAA");
  script_->ExpectInput("Valor Inicial", "01/01/2024");
  script_->ExpectInput("Valor Final", "2024");
  script_->ExpectMessage("Data Inválida!\r\nEstilo válido : DD/MM/AAAA");
  // On Cancel, Filtro returns list_'s own statement text unchanged.
  EXPECT_EQ(Filter(), list_.SQL().Text()) << "Cancel returns the query's statement unchanged";
  script_->VerifyDone();
  EXPECT_EQ(dialog_->MemoWhere->Text(), "");
}

TEST_F(FiltroGlobalTest, ARangeAndTheJoiningButtons) {
  script_->ExpectForm("F_FiltroGlobal", [](vcl::TScriptedUser& user) {
    // SpeedButton4 and SpeedButton5 add an opening and a closing parenthesis around the range.
    // BETWEEN includes both ends, so tables 2 and 3 are listed.
    user.Click("SpeedButton4");
    user.Choose("ListFieldWhere", "NUMERO_TABELA");
    user.Click("SpeedButton12");
    user.Click("SpeedButton5");
    user.Click("B_OK");
  });
  script_->ExpectInput("Valor Inicial", "2");
  script_->ExpectInput("Valor Final", "3");
  const std::string result = Filter();
  script_->VerifyDone();
  EXPECT_EQ(dialog_->MemoWhere->Text(), " (  \"NUMERO_TABELA\" BETWEEN 2 AND 3 ) ");
  EXPECT_EQ(Listed(result), (std::vector<int>{2, 3}));
}

TEST_F(FiltroGlobalTest, ACriterionTheDatabaseRefusesKeepsTheDialogOpen) {
  // Captures the database's own error text for the unknown column from a statement of the same
  // shape. The expected message then embeds that text instead of hard-coding it.
  vcl::TQuery probe;
  probe.SetDatabaseName("Data_Base");
  probe.SQL().SetText(std::string("SELECT * FROM ( ") + kBase + ") X where (NAO_EXISTE = 1) and 1 = 0");
  probe.ParamByName("cancelado").SetAsFloat(0);
  std::string databaseError;
  try {
    probe.Open();
  } catch (const std::exception& e) {
    databaseError = e.what();
  }
  ASSERT_FALSE(databaseError.empty());

  bool stayedOpen = false;
  script_->ExpectForm("F_FiltroGlobal", [&](vcl::TScriptedUser& user) {
    user.Type("MemoWhere", "NAO_EXISTE = 1");
    user.Click("B_OK");
    // ModalResult is still mrNone after OK, so the dialog refused to close on the bad criterion.
    stayedOpen = user.Form().ModalResult() == vcl::mrNone;
    user.Click("B_Cancela");
  });
  script_->ExpectMessage("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r" + databaseError);
  Filter();
  script_->VerifyDone();
  EXPECT_TRUE(stayedOpen);
}

TEST_F(FiltroGlobalTest, AHiddenRunAddsTheExtraConditionAndKeepsTheParameters) {
  // A memo holding only spaces counts as empty, so the where clause carries only CONDICAO_EXTRA.
  dialog_->MemoWhere->SetText("   ");
  dialog_->CONDICAO_EXTRA = "NUMERO_TABELA > 1";
  const std::string result = Filter(true);
  EXPECT_EQ(result, std::string("SELECT * FROM ( ") + kBase + ") X where (NUMERO_TABELA > 1)");
  // A hidden run records list_'s parameters: one entry, `cancelado`, float 0.
  ASSERT_EQ(dialog_->ParametersCount, 1);
  EXPECT_EQ(dialog_->ParametersValues[0].Nome, "cancelado");
  EXPECT_EQ(dialog_->ParametersValues[0].Valor.AsFloat(), 0);
  EXPECT_EQ(dialog_->ParametersValues[0].Tipo, vcl::TFieldType::ftFloat);
  EXPECT_EQ(Listed(result), (std::vector<int>{2, 3}));
  EXPECT_TRUE(script_->Shown().empty()) << "nothing is shown";

  dialog_->MemoWhere->SetText("DESCRICAO LIKE 'T%'");
  // When both are present, the memo criterion comes first and the extra condition is joined to it
  // with AND, each in its own parentheses.
  EXPECT_EQ(Filter(true),
            std::string("SELECT * FROM ( ") + kBase + ") X where (DESCRICAO LIKE 'T%') AND (NUMERO_TABELA > 1)");

  dialog_->MemoWhere->SetText("NAO_EXISTE = 1");
  script_->ExpectMessage("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r" + [] {
    try {
      vcl::TQuery probe;
      probe.SetDatabaseName("Data_Base");
      probe.SQL().SetText(std::string("SELECT * FROM ( ") + kBase +
                          ") X where (NAO_EXISTE = 1) AND (NUMERO_TABELA > 1) and 1 = 0");
      probe.ParamByName("cancelado").SetAsFloat(0);
      probe.Open();
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
    return std::string();
  }());
  // In a hidden run, a rejected criterion shows the message and then throws EAbort, since there is
  // no open dialog to return to.
  EXPECT_THROW(Filter(true), vcl::EAbort);
  script_->VerifyDone();
}

TEST_F(FiltroGlobalTest, OrderingIsChosenOnItsPageAndWrittenAfterTheMarker) {
  // The quoted comma text makes a single entry, "DESCRICAO desc". A field already in the order
  // list is not offered again.
  dialog_->ListFieldOrderSelect->Items().SetCommaText("\"DESCRICAO desc\"");
  script_->ExpectForm("F_FiltroGlobal", [this](vcl::TScriptedUser& user) {
    EXPECT_EQ(dialog_->ListFieldOrder->Items().IndexOf("DESCRICAO"), -1) << "a chosen field is not offered again";
    user.SelectPage("TabSheet2");
    user.Choose("ListFieldOrder", "NUMERO_TABELA");
    user.Click("B_adiciona");
    // ckDesc is ticked after NUMERO_TABELA is added, so only DATA_VIGENCIA gets desc. After
    // removing it and adding it again, it ends last.
    user.Tick("ckDesc", true);
    user.Choose("ListFieldOrder", "DATA_VIGENCIA");
    user.Click("B_adiciona");
    user.Choose("ListFieldOrderSelect", "DATA_VIGENCIA desc");
    user.Click("B_Remove");
    user.Click("B_adiciona");
    user.Click("B_OK");
  });
  const std::string result = Filter();
  script_->VerifyDone();
  EXPECT_EQ(dialog_->ListFieldOrderSelect->Items().Strings(),
            (std::vector<std::string>{"DESCRICAO desc", "NUMERO_TABELA", "DATA_VIGENCIA desc"}));
  // With no criterion there is no where clause, and the order clause follows the marker directly
  // after "X". Descending entries are rewritten by AjustaOrdemDesc. The rows come out as 3, 2, 1:
  // Varejo, then Tabela D'Ávila, then Tabela AB, sorted descending by description.
  EXPECT_EQ(result, std::string("SELECT * FROM ( ") + kBase +
                        ") X/* Clausula ORDER BY */ order by \"DESCRICAO\" desc,NUMERO_TABELA,\"DATA_VIGENCIA\" desc");
  EXPECT_EQ(Listed(result), (std::vector<int>{3, 2, 1}));
}

TEST_F(FiltroGlobalTest, RestoreBringsBackTheCriterionTheDialogStartedWith) {
  dialog_->MemoWhere->SetText("NUMERO_TABELA = 1");
  script_->ExpectForm("F_FiltroGlobal", [](vcl::TScriptedUser& user) {
    // SpeedButton1 empties the memo and SpeedButton2 brings back the text the dialog opened with.
    // Cancel keeps the restored text.
    user.Click("SpeedButton1");
    EXPECT_EQ(user.Get<vcl::TMemo>("MemoWhere").Text(), "");
    user.Click("SpeedButton2");
    user.Click("B_Cancela");
  });
  Filter();
  script_->VerifyDone();
  EXPECT_EQ(dialog_->MemoWhere->Text(), "NUMERO_TABELA = 1");
}

// Only quoted entries ending in " desc" change: the name stays quoted and the keyword moves
// outside the quotes, keeping its case. Unquoted entries and quoted names without desc stay as
// they are.
TEST(AjustaOrdemDesc, DescendingEntriesEndAsTheQuotedNameFollowedByDesc) {
  const std::pair<const char*, const char*> cases[] = {
      {"CODIGO", "CODIGO"},
      {"\"NOME desc\",CODIGO", "\"NOME\" desc,CODIGO"},
      {"\"DATA EMISSAO\",\"VALOR desc\",\"DATA EMISSAO desc\"",
       "\"DATA EMISSAO\",\"VALOR\" desc,\"DATA EMISSAO\" desc"},
      {"\"NOME DESC\"", "\"NOME\" DESC"},
  };
  for (const auto& [text, adjusted] : cases) EXPECT_EQ(AjustaOrdemDesc(text), adjusted) << text;
}

}  // namespace
}  // namespace kovra::test
