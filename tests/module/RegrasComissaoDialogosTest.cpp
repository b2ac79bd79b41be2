/*
 * Opens each rule dialog of the commission type editor on the editor's own data sources, driven by
 * a scripted user. The tests check tab order, the searches and code lookups, the messages shown on
 * leaving a field, and what a save writes to the demo database. The fixture fills the demo data,
 * creates the two shared search dialogs in the global pointers the search scripts read, and opens
 * the editor. Tipo then points the editor's queries at one demo type before a test calls
 * NovoRegistro or AlteraRegistro, which return once the queued script has closed the dialog.
 * Data-layer errors collect in errors_.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commission/ComissaoDataSet.h"
#include "commission/ComissaoTabelas.h"
#include "commission/U_Tipo_Comissao_Detalhe.h"
#include "commission/U_Tipo_Comissao_Detalhe_Fixa.h"
#include "commission/U_Tipo_Comissao_Detalhe_Margem.h"
#include "commission/U_Tipo_Comissao_Detalhe_Sobre_Preco.h"
#include "commission/U_Tipo_Comissao_Detalhe_VarIndicador.h"
#include "commission/U_Tipo_Comissao_Detalhe_VarVolume.h"
#include "commission/U_Tipo_Comissao_Detalhe_Variavel.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal5.h"
#include "platform/data/DataSource.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScriptedWindowSystem.h"
#include "session/ModuleState.h"
#include "tests/module/EditorFixture.h"

// The rule dialogs of the commission type editor, opened on the editor's datasets over the demo data, with a scripted
// user; the shared search dialogs answer the searches.
namespace kovra::test {
namespace {

using namespace commission;

// Form names the search scripts wait for: the first answers the fixed, on-price and variable band
// searches, and the second answers the indicator searches.
constexpr const char* kPesquisa = "F_PesquisaGlobal";
constexpr const char* kPesquisa5 = "F_PesquisaGlobal5";
// Flags expected on the error boxes checked here: an OK button with the error icon.
constexpr int kMensagemErro = vcl::MB_OK | vcl::MB_ICONERROR;

class RegrasComissaoDialogosTest : public EditorFixture {
 protected:
  // The search dialogs exist, owned by application_, before OpenEditor runs. CollectErrors gathers
  // data-layer errors into errors_ so tests can assert on them.
  RegrasComissaoDialogosTest() {
    database_.FillDemo();
    F_PesquisaGlobal = new TF_PesquisaGlobal(&application_);
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5(&application_);
    CollectErrors();
    OpenEditor();
  }
  // Deletes the search dialogs and clears the global pointers, so no later test finds a pointer to
  // a freed form.
  ~RegrasComissaoDialogosTest() override {
    delete F_PesquisaGlobal5;
    delete F_PesquisaGlobal;
    F_PesquisaGlobal5 = nullptr;
    F_PesquisaGlobal = nullptr;
  }

  // Makes the demo type the list's current row and reads its rules into the editor's datasets, as the editor's
  // opening does; the award dataset for the indicator given, which it takes from the indicator list.
  void Tipo(double id, double indicador = 1) {
    // A failed ASSERT in this void helper only ends the helper, so the calling test goes on and
    // its later expectations fail too.
    ASSERT_TRUE(list_.Locate("ID_TIPO_COMISSAO", id));
    for (vcl::TQuery* query : {editor_->Q_Tipo_Comissao_Variavel.get(), editor_->qryComissaoVarVolume.get(),
                               editor_->Q_Comissao_Fixa.get(), editor_->Q_Criterio_Sobre_Preco.get(),
                               editor_->Q_criterio_comissao_margem.get(), editor_->qryMetas.get()}) {
      // Each query is closed before its parameter changes and then reopened, so its rows follow
      // the new type.
      query->Close();
      query->ParamByName("id_tipo_comissao").SetValue(id);
      query->Open();
    }
    // Order matters here: reopening the award query before this Locate would load the awards of
    // whichever indicator was current.
    ASSERT_TRUE(editor_->qryMetas->Locate("ID_META_VENDA", indicador));
    editor_->qryComissaoVarIndicador->Close();
    editor_->qryComissaoVarIndicador->Open();
  }

  // The first demo type of the method, or with a row in the table given.
  double TipoCom(const std::string& where) {
    // The argument is pasted right after FROM, so it may carry its own WHERE clause; MIN gives the
    // lowest matching type id.
    return database_.Value("SELECT MIN(ID_TIPO_COMISSAO) FROM " + where).AsFloat();
  }

  // The session works for CONSULTA, who may not change commission types.
  void SemPermissao() {
    database_.Exec("INSERT INTO KOVRA.KOVRA_SESSION (NAME, N_VALUE) VALUES ('PROGRAMA', 4746)");
    database_.Exec("INSERT INTO KOVRA.KOVRA_SESSION (NAME, C_VALUE) VALUES ('USUARIO', 'CONSULTA')");
  }

  // The focused control's name after each Tab, starting with the one focused now.
  static std::vector<std::string> OrdemTab(vcl::TScriptedUser& user, int controles) {
    // An empty name stands for no focused control. Asking for one more name than there are stops
    // shows where Tab wraps, as with the fixed dialog's seven names over six edits.
    std::vector<std::string> nomes;
    for (int i = 0; i < controles; ++i) {
      nomes.push_back(user.Form().ActiveControl() ? user.Form().ActiveControl()->Name() : "");
      user.Press(vcl::VK_TAB);
    }
    return nomes;
  }

  // Expects the shared search dialog (before the dialogs already waiting) with the statement given, and picks the
  // row whose column holds the value; an empty value gives up.
  void Escolhe(const std::vector<std::string>& sql, int resultField, bool wordSearch, const std::string& coluna,
               const std::string& valor) {
    // ExpectAhead places the search ahead of the forms and messages already queued, since it opens
    // while the rule dialog's own script is still running. The inner script copies its arguments
    // because it runs after Escolhe has returned.
    script_->ExpectAhead([&] {
      script_->ExpectForm(kPesquisa, [sql, resultField, wordSearch, coluna, valor](vcl::TScriptedUser& user) {
        const vcl::TStringList& statement = F_PesquisaGlobal->Query->SQL();
        // The statement, result field and word-search flag are checked before any answer, even
        // when the search is to be given up.
        EXPECT_EQ(std::vector<std::string>(statement.begin(), statement.end()), sql);
        EXPECT_EQ(F_PesquisaGlobal->ResultField, resultField);
        EXPECT_EQ(F_PesquisaGlobal->WordSearch, wordSearch);
        if (valor.empty()) return user.Click("B_Cancela");
        vcl::TQuery& lista = *F_PesquisaGlobal->Query;
        const int indice = lista.FieldByName(coluna).Index();
        // Rows are scanned 1-based up to RecordCount, comparing the text of the named column. The
        // first match is picked and confirmed with B_OK.
        for (int row = 1; row <= lista.RecordCount(); ++row)
          if (lista.ValueAt(row, indice).AsString() == valor) {
            user.PickRow("DBGrid1", row);
            return user.Click("B_OK");
          }
        // A value that is not listed fails the test and cancels, so the rule dialog's script can
        // still finish.
        ADD_FAILURE() << valor << " is not listed";
        user.Click("B_Cancela");
      });
    });
  }

  std::string Texto(vcl::TDataSource* fonte, const char* campo) { return fonte->DataSet()->FieldByName(campo).AsString(); }

};

// Only components derived from TF_DetailGridBase are listed, in creation order. The volume and
// award dialogs are not among them, so the tests below build those themselves on the editor's
// sources.
TEST_F(RegrasComissaoDialogosTest, TheEditorKeepsItsRuleDialogsOnItsDataSources) {
  EXPECT_EQ(editor_->F_Tipo_Comissao_Detalhe_Variavel->Owner(), editor_);
  EXPECT_EQ(editor_->F_Tipo_Comissao_Detalhe_Fixa->DS_Comissao_Fixa, editor_->DS_Comissao_Fixa.get());
  EXPECT_EQ(editor_->F_Tipo_Comissao_Detalhe_Sobre_Preco->Caption(), "Detalhes Critério Comissão Sobre Preço");
  EXPECT_EQ(editor_->F_Tipo_Comissao_Detalhe_Margem->ClientWidth(), 565);
  const std::vector<std::string> criados{"F_Tipo_Comissao_Detalhe_Variavel", "F_Tipo_Comissao_Detalhe_Fixa",
                                         "F_Tipo_Comissao_Detalhe_Sobre_Preco", "F_Tipo_Comissao_Detalhe_Margem",
                                         "F_Tipo_Comissao_Detalhe_Impostos"};
  std::vector<std::string> dialogos;
  for (int i = 0; i < editor_->ComponentCount(); ++i)
    if (dynamic_cast<TF_DetailGridBase*>(editor_->Components(i))) dialogos.push_back(editor_->Components(i)->Name());
  EXPECT_EQ(dialogos, criados) << "created in this order, owned by the editor";
}

// A new fixed-criterion row: the six code edits tab in a ring, and each code is filled from a
// search or by typing and leaving. The save writes one row with region 11, client 7 and commission
// 2.5.
TEST_F(RegrasComissaoDialogosTest, FixedCriterionSearchesAndNamesEachCodeInTabOrder) {
  Tipo(TipoCom("KOVRA_FIN.TIPO_COMISSAO WHERE COMPOSICAO = 'S'"));
  auto& d = *editor_->F_Tipo_Comissao_Detalhe_Fixa;
  vcl::TDataSource* fonte = editor_->DS_Comissao_Fixa.get();
  script_->ExpectForm("F_Tipo_Comissao_Detalhe_Fixa", [&](vcl::TScriptedUser& user) {
    EXPECT_EQ(user.Form().Caption(), "Detalhes Comissão Fixa");
    EXPECT_EQ(OrdemTab(user, 7), (std::vector<std::string>{"DBEdit_Regiao", "DBEdit_Linha", "DBEdit_TabelaPreco",
                                                           "DBEdit_Produto", "DBEdit_Cliente", "DBEdit_Comissao",
                                                           "DBEdit_Regiao"}));
    Escolhe({"SELECT /*PRG#4747*/ nome \"Nome\", sequencial_regiao_venda \"Código\"", "FROM kovra_fin.regiao_venda",
             "WHERE nome like :wordsearch"},
            2, true, "Nome", "PANTANAL");
    // The region button runs a word search, and the picked name PANTANAL fills code 11 and its
    // name before the focus returns to the region code.
    user.Click("b_regiao");
    EXPECT_EQ(Texto(fonte, "SEQUENCIAL_REGIAO_VENDA"), "11");
    EXPECT_EQ(Texto(fonte, "NOME_REGIAO_VENDA"), "PANTANAL");
    EXPECT_EQ(user.Form().ActiveControl(), d.Regiao.Codigo);

    Escolhe({"SELECT /*PRG#4747*/ descricao \"Descrição\", Codigo_Linha \"Código\"", "FROM KOVRA_VEN.Linha"}, 2,
            false, "Código", "03");
    // The search key in the line edit opens a plain list with wordSearch false. Leaving with code
    // 99 only empties the description.
    user.Focus("DBEdit_Linha");
    user.Press(114);
    EXPECT_EQ(Texto(fonte, "CODIGO_LINHA"), "03");
    EXPECT_EQ(Texto(fonte, "DESCRICAO_LINHA"), "SUÍNOS");
    user.Type("DBEdit_Linha", "99");
    user.Press(vcl::VK_TAB);
    EXPECT_EQ(Texto(fonte, "DESCRICAO_LINHA"), "") << "an unknown line is not refused here";

    Escolhe({"SELECT /*PRG#4747*/ p.descricao \"Descrição\", p.codigo_produto \"Código\"",
             "FROM kovra_ven.produto p", "WHERE p.descricao like :wordsearch"},
            2, true, "", "");
    // The product search is cancelled, so the code stays empty. Codes typed and then left with Tab
    // are looked up and their names filled in.
    user.Click("b_produto");
    EXPECT_EQ(Texto(fonte, "CODIGO_PRODUTO"), "") << "a search given up changes nothing";
    user.Type("DBEdit_Produto", "1001");
    user.Type("DBEdit_Cliente", "7");
    user.Press(vcl::VK_TAB);
    EXPECT_EQ(Texto(fonte, "DESCRICAO_PRODUTO"), "PICANHA BOVINA RESFRIADA");
    EXPECT_FALSE(Texto(fonte, "RAZAO_SOCIAL_CLIENTE").empty());
    EXPECT_EQ(Texto(fonte, "RAZAO_SOCIAL_CLIENTE"),
              database_.Value("SELECT RAZAO_SOCIAL FROM KOVRA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 7").AsString());
    user.Type("DBEdit_Comissao", "2.5");
    user.Click("B_Grava");
    EXPECT_TRUE(user.Closed());
  });
  // NovoRegistro opens the dialog on a new row of Q_Comissao_Fixa and returns once the script has
  // closed it.
  d.NovoRegistro(editor_->Q_Comissao_Fixa.get());
  script_->VerifyDone();
  EXPECT_TRUE(errors_.empty());
  // Exactly one row holds the values picked and typed above.
  EXPECT_EQ(database_.Value("SELECT COUNT(*) FROM KOVRA_FIN.CRITERIO_COMISSAO_FIXA WHERE SEQUENCIAL_REGIAO_VENDA = 11"
                            " AND CODIGO_CLIENTE = 7 AND COMISSAO = 2.5")
                .AsInteger(),
            1);
}

// The price table code is checked on leaving. Table 101 fills its name and moves on to the
// product, while 104 and 777 raise the not-found box and keep the focus. An emptied code clears
// the name without a box.
TEST_F(RegrasComissaoDialogosTest, APriceTableThatIsCancelledOrUnknownCannotBeLeft) {
  Tipo(TipoCom("KOVRA_FIN.TIPO_COMISSAO WHERE COMPOSICAO = 'S'"));
  auto& d = *editor_->F_Tipo_Comissao_Detalhe_Fixa;
  vcl::TDataSource* fonte = editor_->DS_Comissao_Fixa.get();
  constexpr const char* kNaoEncontrada = "ATENÇÃO! Tabela Preço não encontrado. Por favor verifique.";
  script_->ExpectForm("F_Tipo_Comissao_Detalhe_Fixa", [&](vcl::TScriptedUser& user) {
    user.Type("DBEdit_TabelaPreco", "101");
    user.Press(vcl::VK_TAB);
    EXPECT_EQ(Texto(fonte, "DESCRICAO_TABELA_PRECO"), "Tabela Atacado");
    EXPECT_EQ(user.Form().ActiveControl(), d.Produto.Codigo);

    // The box appears during the Tab, so it is queued ahead of the closing question that is
    // already waiting.
    script_->ExpectAhead([&] { script_->ExpectMessageWithFlags(kNaoEncontrada, kMensagemErro, vcl::IDOK); });
    user.Type("DBEdit_TabelaPreco", "104");
    user.Press(vcl::VK_TAB);
    EXPECT_EQ(user.Form().ActiveControl(), d.TabelaPreco.Codigo) << "a cancelled table keeps the focus";
    EXPECT_EQ(Texto(fonte, "DESCRICAO_TABELA_PRECO"), "");

    script_->ExpectAhead([&] { script_->ExpectMessageWithFlags(kNaoEncontrada, kMensagemErro, vcl::IDOK); });
    user.Type("DBEdit_TabelaPreco", "777");
    // Clicking Grava first leaves the code edit, so the exit check runs and shows the box, and the
    // dialog stays open.
    user.Click("B_Grava");
    EXPECT_FALSE(user.Closed()) << "the save that ran the exit stops";
    EXPECT_EQ(user.Form().ActiveControl(), d.TabelaPreco.Codigo);

    user.Type("DBEdit_TabelaPreco", "\b");
    user.Press(vcl::VK_TAB);
    EXPECT_EQ(Texto(fonte, "DESCRICAO_TABELA_PRECO"), "") << "an empty box clears without a message";
    EXPECT_EQ(user.Form().ActiveControl(), d.Produto.Codigo);
    user.Click("B_Sair");
  });
  // Leaving with changes asks whether to save; answering no closes the dialog without writing.
  script_->ExpectMessage("Dados alterados. Deseja gravar o registro?", vcl::IDNO);
  d.NovoRegistro(editor_->Q_Comissao_Fixa.get());
  script_->VerifyDone();
  EXPECT_TRUE(errors_.empty());
}

// Without permission the region button is disabled, and no search form is queued for the key press
// that follows.
TEST_F(RegrasComissaoDialogosTest, WithoutChangePermissionF3DoesNothingInTheFixedDialog) {
  // The type comes from the fixed criteria table, so AlteraRegistro opens on an existing row.
  Tipo(TipoCom("KOVRA_FIN.CRITERIO_COMISSAO_FIXA"));
  SemPermissao();
  script_->ExpectForm("F_Tipo_Comissao_Detalhe_Fixa", [&](vcl::TScriptedUser& user) {
    EXPECT_FALSE(user.Get<vcl::TSpeedButton>("b_regiao").Enabled());
    user.Focus("DBEdit_Regiao");
    user.Press(114);
    user.Click("B_Sair");
  });
  editor_->F_Tipo_Comissao_Detalhe_Fixa->AlteraRegistro(editor_->Q_Comissao_Fixa.get());
  script_->VerifyDone();
}

// The dialog has three tab stops. The line is filled from a word search via its button, the
// payment condition via the search key, and an unknown condition XX empties its description.
TEST_F(RegrasComissaoDialogosTest, OnPricePremiumSearchesTheLineAndNamesThePaymentCondition) {
  Tipo(TipoCom("KOVRA_FIN.TIPO_COMISSAO WHERE COMPOSICAO = 'O'"));
  vcl::TDataSource* fonte = editor_->DS_Criterio_Sobre_Preco.get();
  script_->ExpectForm("F_Tipo_Comissao_Detalhe_Sobre_Preco", [&](vcl::TScriptedUser& user) {
    EXPECT_EQ(OrdemTab(user, 3),
              (std::vector<std::string>{"DBEdit_Linha", "DBEdit_Condicao", "DBEdit_Premio"}));
    Escolhe({"SELECT descricao \"Descrição\", codigo_linha \"Código\"", "FROM KOVRA_VEN.linha",
             "WHERE descricao like :wordsearch"},
            2, true, "Código", "04");
    user.Click("b_linha");
    EXPECT_EQ(Texto(fonte, "CODIGO_LINHA"), "04");
    EXPECT_EQ(Texto(fonte, "DESCRICAO_LINHA"), "AVES");
    Escolhe({"SELECT descricao \"Descrição\", codigo_condicao_pagamento \"Código\"",
             "FROM KOVRA_VEN.condicao_pagamento", "WHERE descricao like :wordsearch"},
            2, true, "Código", "30/60");
    user.Focus("DBEdit_Condicao");
    user.Press(114);
    EXPECT_EQ(Texto(fonte, "DESCRICAO_CONDICAO_PAGAMENTO"), "30 E 60 DIAS");
    user.Type("DBEdit_Condicao", "XX");
    user.Press(vcl::VK_TAB);
    EXPECT_EQ(Texto(fonte, "DESCRICAO_CONDICAO_PAGAMENTO"), "");
    user.Click("B_Sair");
  });
  script_->ExpectMessage("Dados alterados. Deseja gravar o registro?", vcl::IDNO);
  editor_->F_Tipo_Comissao_Detalhe_Sobre_Preco->NovoRegistro(editor_->Q_Criterio_Sobre_Preco.get());
  script_->VerifyDone();
  EXPECT_TRUE(errors_.empty());
}

// The margin dialog opens on the type's last band, selected by Last(). The band saved keeps the
// typed 1200 days and the 4.75 rate.
TEST_F(RegrasComissaoDialogosTest, MarginBandShowsItsNumbersWithSeparatorsAndSavesWhatIsTyped) {
  const double tipo = TipoCom("KOVRA_FIN.CRITERIO_COMISSAO_MARGEM");
  Tipo(tipo);
  auto& d = *editor_->F_Tipo_Comissao_Detalhe_Margem;
  editor_->Q_criterio_comissao_margem->Last();
  script_->ExpectForm("F_Tipo_Comissao_Detalhe_Margem", [&](vcl::TScriptedUser& user) {
    EXPECT_EQ(d.DBNumEdit_Margem_Final->Text(), "100.00");
    EXPECT_EQ(d.DBNumEdit_Vencimento_Final->Text(), "60");
    EXPECT_EQ(OrdemTab(user, 5),
              (std::vector<std::string>{"DBNumEdit_Margem_Inicial", "DBNumEdit_Margem_Final",
                                        "DBNumEdit_Vencimento_Inicial", "DBNumEdit_Vencimento_Final",
                                        "DBNumEdit_Aliquota"}));
    user.Type("DBNumEdit_Vencimento_Final", "1200");
    // Typed as "4,75", the rate shows as 4.75 after Tab, while 1200 shows with a thousands
    // separator as 1,200.
    user.Type("DBNumEdit_Aliquota", "4,75");
    user.Press(vcl::VK_TAB);
    EXPECT_EQ(d.DBNumEdit_Vencimento_Final->Text(), "1,200");
    EXPECT_EQ(d.DBNumEdit_Aliquota->Text(), "4.75");
    user.Click("B_Grava");
    EXPECT_TRUE(user.Closed());
  });
  d.AlteraRegistro(editor_->Q_criterio_comissao_margem.get());
  script_->VerifyDone();
  EXPECT_TRUE(errors_.empty());
  // The type id is bound as the parameter t, and a count of one proves the edited band was saved.
  EXPECT_EQ(database_.Value("SELECT COUNT(*) FROM KOVRA_FIN.CRITERIO_COMISSAO_MARGEM WHERE ID_TIPO_COMISSAO = :t"
                            " AND DIAS_VENCIMENTO_FINAL = 1200 AND ALIQUOTA = 4.75",
                            {{"t", tipo}})
                .AsInteger(),
            1);
}

// A new variable band whose kind and award choices fill fields and move the focus, followed by an
// existing band whose description must survive a change of kind.
TEST_F(RegrasComissaoDialogosTest, VariableBandTakesItsDescriptionFromANewBandsKindAndMovesToThePremiums) {
  Tipo(TipoCom("KOVRA_FIN.TIPO_COMISSAO_VARIAVEL"));
  auto& d = *editor_->F_Tipo_Comissao_Detalhe_Variavel;
  vcl::TDataSource* fonte = editor_->DSQ_Tipo_Comissao_Variavel.get();
  script_->ExpectForm("F_Tipo_Comissao_Detalhe_Variavel", [&](vcl::TScriptedUser& user) {
    EXPECT_EQ(user.Form().ClientWidth(), 583);
    EXPECT_EQ(OrdemTab(user, 10),
              (std::vector<std::string>{"DBEdit_Linha", "DBRadioGroup_Tipo", "DBEdit_Descricao", "DBEdit_Faixa_Inicial",
                                        "DBEdit_Faixa_Final", "DBRadioGroup_Tipo_Premio", "DBEdit_Premio",
                                        "DBRadioGroup_Tipo_Valor_Premio", "DBEdit_Valor_Premio", "DBEdit_Especie"}));
    // On a new band, choosing a kind writes its code, LU here, and a matching description;
    // choosing another kind replaces that description.
    user.Choose("DBRadioGroup_Tipo", "Margem de Lucro (Tabela Preços)");
    EXPECT_EQ(Texto(fonte, "TIPO"), "LU");
    EXPECT_EQ(Texto(fonte, "DESCRICAO"), "Margem Lucro");
    user.Choose("DBRadioGroup_Tipo", "Cobertura Cota - Semanal");
    EXPECT_EQ(Texto(fonte, "DESCRICAO"), "Cobertura de Cota - Semanal");
    // Switching the award kind to Fixo moves the focus to the award edit with all of its text
    // selected.
    user.Choose("DBRadioGroup_Tipo_Premio", "De acordo com índice apurado");
    user.Choose("DBRadioGroup_Tipo_Premio", "Fixo");
    EXPECT_EQ(user.Form().ActiveControl(), d.DBEdit_Premio);
    EXPECT_EQ(d.DBEdit_Premio->SelLength(), static_cast<int>(d.DBEdit_Premio->Text().size()));
    user.Choose("DBRadioGroup_Tipo_Valor_Premio", "Valor Fixo");
    EXPECT_EQ(user.Form().ActiveControl(), d.DBEdit_Valor_Premio);
    EXPECT_EQ(Texto(fonte, "TIPO_VALOR_PREMIO"), "F");

    // The species search result lands in dataset fields named after the search's own column
    // aliases, Código and Espécie.
    Escolhe({"SELECT /*PRG#4748*/ nome \"Espécie\", Codigo_Especie \"Código\"", "FROM KOVRA_FIN.Especie_Comissao",
             "WHERE nome like :wordsearch"},
            2, true, "Código", "102");
    user.Focus("DBEdit_Especie");
    user.Press(114);
    EXPECT_EQ(Texto(fonte, "Código"), "102");
    EXPECT_EQ(Texto(fonte, "Espécie"), database_.Value("SELECT NOME FROM KOVRA_FIN.ESPECIE_COMISSAO"
                                                        " WHERE CODIGO_ESPECIE = 102").AsString());
    user.Type("DBEdit_Linha", "08");
    user.Press(vcl::VK_TAB);
    EXPECT_EQ(Texto(fonte, "DESCRICAO_LINHA"), "SUBPRODUTOS (COURO E SEBO)");
    user.Click("B_Sair");
  });
  script_->ExpectMessage("Dados alterados. Deseja gravar o registro?", vcl::IDNO);
  d.NovoRegistro(editor_->Q_Tipo_Comissao_Variavel.get());

  // After the new row is refused, the source sits on an existing band, whose description is kept
  // here for comparison.
  const std::string descricao = Texto(fonte, "DESCRICAO");
  script_->ExpectForm("F_Tipo_Comissao_Detalhe_Variavel", [&](vcl::TScriptedUser& user) {
    // Under AlteraRegistro the kind can change, but the stored description is not rewritten.
    user.Choose("DBRadioGroup_Tipo", "Margem de Lucro (Tabela Preços)");
    EXPECT_EQ(Texto(fonte, "DESCRICAO"), descricao) << "an existing band keeps its description";
    user.Click("B_Sair");
  });
  script_->ExpectMessage("Dados alterados. Deseja gravar o registro?", vcl::IDNO);
  d.AlteraRegistro(editor_->Q_Tipo_Comissao_Variavel.get());
  script_->VerifyDone();
  EXPECT_TRUE(errors_.empty());
}

// The volume dialog is built here on the editor's volume source. The indicator is searched in the
// second search dialog, and the indicator and rate are checked on leaving their edits.
TEST_F(RegrasComissaoDialogosTest, VolumeBandChecksItsIndicatorAndRateOnLeaving) {
  Tipo(TipoCom("KOVRA_FIN.TIPO_COMISSAO WHERE COMPOSICAO = 'S'"));
  vcl::TDataSource* fonte = editor_->dsrComissaoVarVolume.get();
  // It lives on the test's stack, so it is destroyed when the test ends.
  TF_Tipo_Comissao_Detalhe_VarVolume d(&application_, fonte);
  constexpr const char* kMaior =
      "Atenção! Porcentagem de Alíquota Comissão é maior que 4 digitos. Por favor verifique!";
  constexpr const char* kMenor =
      "Atenção! Porcentagem de Alíquota Comissão não pode ser Menor que 0(zero)%. Por favor verifique!";
  script_->ExpectForm("F_Tipo_Comissao_Detalhe_VarVolume", [&](vcl::TScriptedUser& user) {
    EXPECT_EQ(user.Form().ActiveControl(), d.Indicador.Codigo) << "the dialog focuses no field: the first tab stop";
    EXPECT_TRUE(d.cmbBaseCalculo->Enabled());
    EXPECT_EQ(d.cmbBaseCalculo->Items().Strings(),
              (std::vector<std::string>{"Sobre Peso Vendido", "Sobre Valor Vendido"}));
    EXPECT_FALSE(d.edtFaixaInicial->ButtonVisible());
    // The indicator search opens on the first column with "Iniciado". "volume" matches one
    // indicator, so the search closes by itself and indicator 2 is filled in.
    script_->ExpectAhead([&] {
      script_->ExpectForm(kPesquisa5, [](vcl::TScriptedUser& search) {
        EXPECT_EQ(F_PesquisaGlobal5->ComboBox1->ItemIndex(), 0);
        EXPECT_EQ(F_PesquisaGlobal5->ComboBox2->Text(), "Iniciado");
        search.Type("Word_Search", "volume");
        search.Click("B_Localiza");
      });
    });
    user.Click("b_indicador");
    EXPECT_EQ(Texto(fonte, "ID_META_VENDA"), "2");
    EXPECT_EQ(Texto(fonte, "META_VENDA_DESCRICAO"), "Volume de Bovinos Vendido (kg)");

    script_->ExpectAhead([&] {
      script_->ExpectMessageWithFlags("O Indicador Comercial informado não foi encontrado", kMensagemErro, vcl::IDOK);
    });
    // Indicator 5 is refused: leaving shows the not-found box, keeps the focus and nulls the
    // description, while an emptied code moves on.
    user.Type("DBEdit_Indicador", "5");
    user.Press(vcl::VK_TAB);
    EXPECT_EQ(user.Form().ActiveControl(), d.Indicador.Codigo) << "an indicator of another kind is refused";
    EXPECT_TRUE(fonte->DataSet()->FieldByName("META_VENDA_DESCRICAO").IsNull());
    user.Type("DBEdit_Indicador", "\b");
    user.Press(vcl::VK_TAB);
    EXPECT_EQ(user.Form().ActiveControl(), d.cmbBaseCalculo);

    user.Choose("cmbBaseCalculo", "Sobre Valor Vendido");
    EXPECT_EQ(Texto(fonte, "BASE_CALCULO"), "V");
    user.Type("edtFaixaFinal", "12500");
    user.Type("edtAliquota", "999");
    user.Press(vcl::VK_TAB);
    // The final limit shows with thousands separators and two decimals, so 12500 becomes
    // 12,500.00.
    EXPECT_EQ(d.edtFaixaFinal->Text(), "12,500.00");
    // The typed 999 raised nothing on Tab. Writing 999.01 straight to the field makes the next
    // exit from the rate edit show the too-large box titled Atenção.
    user.Do([&] { fonte->DataSet()->FieldByName("ALIQUOTA").SetAsFloat(999.01); });
    script_->ExpectAhead([&] { script_->ExpectMessage(kMaior, vcl::IDOK, [](const auto& box) {
      EXPECT_EQ(box.caption, "Atenção");
      EXPECT_EQ(box.flags, kMensagemErro);
    }); });
    user.Focus("edtAliquota");
    user.Press(vcl::VK_TAB);
    // Both rate boxes only warn, and the focus still leaves the edit, unlike after the indicator
    // check.
    EXPECT_NE(user.Form().ActiveControl(), d.edtAliquota) << "the focus moves on";
    script_->ExpectAhead([&] { script_->ExpectMessageWithFlags(kMenor, kMensagemErro, vcl::IDOK); });
    user.Type("edtAliquota", "-1");
    user.Press(vcl::VK_TAB);
    EXPECT_NE(user.Form().ActiveControl(), d.edtAliquota);
    user.Click("B_Sair");
  });
  script_->ExpectMessage("Dados alterados. Deseja gravar o registro?", vcl::IDNO);
  // Answering no to the closing question leaves the new band unsaved.
  d.NovoRegistro(editor_->qryComissaoVarVolume.get());
  script_->VerifyDone();
  EXPECT_TRUE(errors_.empty());
}

// FBaseCalculo set to 1 before opening limits the base to quantity, shown disabled as the only
// choice. Without permission Grava is disabled, yet the search key still opens the indicator
// search, which is cancelled here.
TEST_F(RegrasComissaoDialogosTest, VolumeBandOnQuantityOffersOnlyThatBaseAndF3SearchesEvenWithoutPermission) {
  // The type comes from a volume band already on base Q, so AlteraRegistro opens on that band.
  Tipo(TipoCom("KOVRA_FIN.COMISSAO_VARIAVEL_VOLUME WHERE BASE_CALCULO = 'Q'"));
  SemPermissao();
  vcl::TDataSource* fonte = editor_->dsrComissaoVarVolume.get();
  TF_Tipo_Comissao_Detalhe_VarVolume d(&application_, fonte);
  d.FBaseCalculo = 1;
  fonte->DataSet()->FieldByName("BASE_CALCULO");
  script_->ExpectForm("F_Tipo_Comissao_Detalhe_VarVolume", [&](vcl::TScriptedUser& user) {
    EXPECT_FALSE(d.cmbBaseCalculo->Enabled());
    EXPECT_EQ(d.cmbBaseCalculo->Items().Strings(), (std::vector<std::string>{"Sobre Quantidade Vendida"}));
    EXPECT_EQ(d.cmbBaseCalculo->Text(), "Sobre Quantidade Vendida");
    EXPECT_EQ(Texto(fonte, "BASE_CALCULO"), "Q");
    EXPECT_FALSE(user.Get<vcl::TSpeedButton>("B_Grava").Enabled());
    script_->ExpectAhead([&] {
      script_->ExpectForm(kPesquisa5, [](vcl::TScriptedUser& search) { search.Click("B_Cancela"); });
    });
    user.Focus("DBEdit_Indicador");
    user.Press(114);
    user.Click("B_Sair");
  });
  d.AlteraRegistro(editor_->qryComissaoVarVolume.get());
  script_->VerifyDone();
  EXPECT_TRUE(errors_.empty());
}

// The award dialog is built here on the award and indicator sources. It shows the indicator's
// stored bands, where only the rate and kind can be changed, and the save rewrites them without
// adding rows.
TEST_F(RegrasComissaoDialogosTest, AwardsShowTheStoredBandsAndSaveARateChangedInTheGrid) {
  const double tipo = TipoCom("KOVRA_FIN.COMISSAO_VARIAVEL_INDICADOR WHERE ID_META_VENDA = 1");
  Tipo(tipo, 1);
  TF_Tipo_Comissao_Detalhe_VarIndicador d(&application_, editor_->dsrComissaoVarIndicador.get(),
                                          editor_->dsrMetas.get());
  vcl::TQuery& premios = *editor_->qryComissaoVarIndicador;
  script_->ExpectForm("F_Tipo_Comissao_Detalhe_VarIndicador", [&](vcl::TScriptedUser& user) {
    EXPECT_FALSE(d.B_Novo->Visible());
    EXPECT_EQ(d.dbtIndicador->Caption(), "Positivação de Clientes");
    EXPECT_FALSE(d.lblMensagem->Visible());
    EXPECT_EQ(premios.State(), vcl::TDataSetState::dsBrowse) << "the inserted row is discarded";
    ASSERT_EQ(d.cxGrid1DBTableView1->RowCount(), 5);
    vcl::TcxGridDBTableView& v = *d.cxGrid1DBTableView1;
    // Limits show as percentages with two decimals: grid row 2 starts at 50.00 % and row 5 ends at
    // 999.00 %.
    EXPECT_EQ(v.CellText(2, *d.cxColFaixaInicial), "50.00 %");
    EXPECT_EQ(v.CellText(5, *d.cxColFaixaFinal), "999.00 %");
    EXPECT_EQ(v.CellValue(2, *d.cxColCor).AsInteger(), 255);
    EXPECT_EQ(d.cxColTipo->Properties().LookupItems,
              (std::vector<std::pair<std::string, std::string>>{{"F", "Fixo"}, {"V", "Variável"}}));
    // Rate cells take a color of their own, while limit cells keep clWindow.
    EXPECT_EQ(v.CellStyle(1, *d.cxColAliquota).Color, 8454143);
    EXPECT_EQ(v.CellStyle(1, *d.cxColFaixaInicial).Color, vcl::clWindow);
    user.PickRow("cxGrid1", 3);
    // EditCell reports whether the grid took the value: a limit is never taken, a rate above 100
    // is refused, and 2.25 and kind V are accepted.
    user.Do([&] {
      EXPECT_FALSE(v.EditCell(*d.cxColFaixaInicial, 1.0)) << "the limits are read-only";
      EXPECT_FALSE(v.EditCell(*d.cxColAliquota, 100.5)) << "beyond 100";
      EXPECT_TRUE(v.EditCell(*d.cxColAliquota, 2.25));
      EXPECT_TRUE(v.EditCell(*d.cxColTipo, vcl::Variant("V")));
    });
    EXPECT_EQ(v.CellText(3, *d.cxColTipo), "Variável");
    user.Click("B_Grava");
    EXPECT_TRUE(user.Closed());
  });
  d.NovoRegistro(&premios);
  script_->VerifyDone();
  EXPECT_TRUE(errors_.empty());
  // There are still five bands for indicator 1, and the one starting at 80, the row picked in the
  // grid, holds the new rate and kind.
  EXPECT_EQ(database_.Value("SELECT COUNT(*) FROM KOVRA_FIN.COMISSAO_VARIAVEL_INDICADOR WHERE ID_TIPO_COMISSAO = :t"
                            " AND ID_META_VENDA = 1",
                            {{"t", tipo}})
                .AsInteger(),
            5);
  EXPECT_EQ(database_.Value("SELECT TIPO_COMISSAO FROM KOVRA_FIN.COMISSAO_VARIAVEL_INDICADOR WHERE ID_TIPO_COMISSAO = :t"
                            " AND ID_META_VENDA = 1 AND FAIXA_INICIAL = 80 AND ALIQUOTA = 2.25",
                            {{"t", tipo}})
                .AsString(),
            "V");
}

// A save with no edit in progress fails once, logs one data-layer error and leaves the query in
// edit; the second Grava then saves and closes.
TEST_F(RegrasComissaoDialogosTest, AwardsGravaWithoutAnEditFailsOnceAndThenSaves) {
  Tipo(TipoCom("KOVRA_FIN.COMISSAO_VARIAVEL_INDICADOR WHERE ID_META_VENDA = 1"), 1);
  TF_Tipo_Comissao_Detalhe_VarIndicador d(&application_, editor_->dsrComissaoVarIndicador.get(),
                                          editor_->dsrMetas.get());
  script_->ExpectForm("F_Tipo_Comissao_Detalhe_VarIndicador", [&](vcl::TScriptedUser& user) {
    user.PickRow("cxGrid1", 2);
    user.Click("B_Grava");
    EXPECT_FALSE(user.Closed());
    EXPECT_EQ(errors_.size(), 1u) << "the data layer's not-editing error";
    EXPECT_EQ(editor_->qryComissaoVarIndicador->State(), vcl::TDataSetState::dsEdit);
    user.Click("B_Grava");
    EXPECT_TRUE(user.Closed());
  });
  d.NovoRegistro(editor_->qryComissaoVarIndicador.get());
  script_->VerifyDone();
}

// Indicator 8 has no bands for this type, so the grid is empty and the label says so.
TEST_F(RegrasComissaoDialogosTest, AwardsOfAnIndicatorWithoutBandsSayThereAreNone) {
  Tipo(TipoCom("KOVRA_FIN.TIPO_COMISSAO WHERE COMPOSICAO = 'S'"), 8);
  TF_Tipo_Comissao_Detalhe_VarIndicador d(&application_, editor_->dsrComissaoVarIndicador.get(),
                                          editor_->dsrMetas.get());
  script_->ExpectForm("F_Tipo_Comissao_Detalhe_VarIndicador", [&](vcl::TScriptedUser& user) {
    EXPECT_TRUE(d.lblMensagem->Visible());
    EXPECT_EQ(d.lblMensagem->Caption(),
              "Não foram encontradas informações de faixas de desempenho no cadastro de Indicador Comercial para serem "
              "apresentadas aqui.");
    EXPECT_EQ(d.cxGrid1DBTableView1->RowCount(), 0);
    user.Click("B_Sair");
  });
  d.NovoRegistro(editor_->qryComissaoVarIndicador.get());
  script_->VerifyDone();
  EXPECT_TRUE(errors_.empty());
}

}  // namespace
}  // namespace kovra::test
