/*
 * Tests the taxes dialog that the commission type editor owns. It works on the editor's Q_Impostos
 * query, opened for the stored type 900 and its single tax row. The fixture seeds tax types,
 * withholding codes and two debit species, and creates the search window F_PesquisaGlobal5, which
 * the destructor deletes. NoImposto opens the dialog on that row, runs the given steps and leaves
 * with Escape, declining the save question. Espera and Desiste queue a message box or a given-up
 * search ahead of what is already queued, because both come up while the dialog is still open.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "commission/ComissaoDataSet.h"
#include "commission/RegrasTipoComissao.h"
#include "commission/U_Tipo_Comissao_Detalhe.h"
#include "commission/U_Tipo_Comissao_Detalhe_Impostos.h"
#include "framework/C_PesquisaGlobal5.h"
#include "platform/data/DataSource.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScriptedWindowSystem.h"
#include "session/ModuleState.h"
#include "tests/module/EditorFixture.h"

// The taxes dialog as the commission type editor owns it, opened on the editor's query of taxes with a scripted
// user.
namespace kovra::test {
namespace {

using commission::TF_Tipo_Comissao_Detalhe;
using commission::TF_Tipo_Comissao_Detalhe_Impostos;

constexpr const char* kDialogo = "F_Tipo_Comissao_Detalhe_Impostos";
constexpr const char* kPesquisa = "F_PesquisaGlobal5";
constexpr const char* kPergunta = "Dados alterados. Deseja gravar o registro?";
constexpr const char* kTipoInvalido = "Tipo de Imposto não cadastrado no Sistema!";
constexpr const char* kEspecieInvalida = "Espécie de Comissão inválida!";
// Kept character for character, carriage return and trailing text included, as the dialog shows
// it.
constexpr const char* kAliquota = "Operação não Permitida! \rPercentual deve estar entre a faixa de 0 a 100+ ";

class TipoComissaoImpostosTest : public EditorFixture {
 protected:
  TipoComissaoImpostosTest() {
    database_.AddCompany(1, "Frigorífico Teste");
    database_.Exec(
        "INSERT INTO KOVRA_FIN.ESPECIE_COMISSAO (SEQUENCIAL_ESPECIE_COMISSAO, CODIGO_ESPECIE, NOME, OPERACAO,"
        " VISIBILIDADE_VENDAS, CONTA_CONTABIL) VALUES (8, 201, 'Pagamento de comissões', 'D', 1, '2.1.05.001')");
    database_.Exec(
        "INSERT INTO KOVRA_FIN.ESPECIE_COMISSAO (SEQUENCIAL_ESPECIE_COMISSAO, CODIGO_ESPECIE, NOME, OPERACAO,"
        " VISIBILIDADE_VENDAS, CONTA_CONTABIL) VALUES (16, 209, 'Retenção de IRRF', 'D', 1, '2.1.03.001')");
    // Tax type codes 1 to 3; code 7 is absent and serves as the unknown type below.
    for (auto [codigo, descricao] : {std::pair{1, "IRRF"}, {2, "ISS"}, {3, "INSS"}})
      database_.Exec("INSERT INTO KOVRA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO) VALUES (:c, :d)",
                     {{"c", codigo}, {"d", descricao}});
    // Withholding codes 1708 and 8045 have ids 1 and 2; the stored tax points at id 1.
    database_.Exec(
        "INSERT INTO KOVRA_FIS.TIPO_RETENCAO_IRRF (ID_TIPO_RETENCAO_IRRF, CODIGO_RETENCAO, DESCRICAO, ALIQUOTA)"
        " VALUES (1, 1708, 'Serviços profissionais', 1.5)");
    database_.Exec(
        "INSERT INTO KOVRA_FIS.TIPO_RETENCAO_IRRF (ID_TIPO_RETENCAO_IRRF, CODIGO_RETENCAO, DESCRICAO, ALIQUOTA)"
        " VALUES (2, 8045, 'Comissões e corretagens', 1.5)");
    database_.Exec(
        "INSERT INTO KOVRA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO, FATURAMENTO, LIQUIDACAO,"
        " ESPECIE_COMISSAO_PAGAMENTO) VALUES (900, 'Existente', 'S', 0, 100, 8)");
    // The single stored tax: type 1, species key 16 (code 209), rate 1.5, withholding id 1.
    database_.Exec(
        "INSERT INTO KOVRA_FIN.TIPO_COMISSAO_IMPOSTO (ID_TIPO_COMISSAO_IMPOSTO, ID_TIPO_COMISSAO,"
        " CODIGO_TIPO_IMPOSTO, SEQUENCIAL_ESPECIE_COMISSAO, ALIQUOTA, ID_TIPO_RETENCAO_IRRF)"
        " VALUES (50, 900, 1, 16, 1.5, 1)");
    CollectErrors();
    OpenEditor();
    commission::LigaEditor(list_, *editor_);
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5(&application_);
    // The query takes the type id as a parameter, so it holds only type 900's taxes.
    Impostos().ParamByName("id_tipo_comissao").SetValue(900);
    Impostos().Open();
  }
  ~TipoComissaoImpostosTest() override {
    delete F_PesquisaGlobal5;
    F_PesquisaGlobal5 = nullptr;
  }

  // A message box of the dialog with an OK button and that icon, which comes before those expected after the dialog.
  void Espera(const char* mensagem, int icone) {
    // ExpectAhead places the box before the expectations already queued for after the dialog, such
    // as kPergunta.
    script_->ExpectAhead([&] { script_->ExpectMessageWithFlags(mensagem, vcl::MB_OK | icone, vcl::IDOK); });
  }
  // A search of the dialog that the user gives up.
  void Desiste() {
    script_->ExpectAhead(
        [&] { script_->ExpectForm(kPesquisa, [](vcl::TScriptedUser& pesquisa) { pesquisa.Click("B_Cancela"); }); });
  }

  vcl::TQuery& Impostos() { return *editor_->Q_Impostos; }
  TF_Tipo_Comissao_Detalhe_Impostos& Dialogo() { return *editor_->F_Tipo_Comissao_Detalhe_Impostos; }
  vcl::TField& Campo(const char* nome) { return Impostos().FieldByName(nome); }

  // Opens the dialog on the stored tax, runs `passos` in it and leaves it without saving what they changed.
  void NoImposto(const std::function<void(vcl::TScriptedUser&)>& passos, bool altera = true) {
    script_->ExpectForm(kDialogo, [&](vcl::TScriptedUser& user) {
      passos(user);
      user.Press(vcl::VK_ESCAPE);
    });
    // Pass altera as false for steps that leave the row unchanged, when no save question appears.
    if (altera) script_->ExpectMessage(kPergunta, vcl::IDNO);
    Dialogo().AlteraRegistro(&Impostos());
    script_->VerifyDone();
  }
};

TEST_F(TipoComissaoImpostosTest, TheEditorOwnsOneDialogBoundToItsTaxesInTabOrder) {
  TF_Tipo_Comissao_Detalhe_Impostos& d = Dialogo();
  EXPECT_EQ(d.Owner(), editor_);
  EXPECT_EQ(d.Name(), kDialogo);
  EXPECT_EQ(d.Caption(), "Detalhes Impostos");
  EXPECT_EQ(d.ClientWidth(), 578);
  EXPECT_EQ(d.ClientHeight(), 221);
  EXPECT_EQ(d.FirstTabField, nullptr);
  EXPECT_EQ(d.DS_Impostos, editor_->DS_Impostos.get());
  EXPECT_EQ(editor_->DS_Impostos->DataSet(), &Impostos());
  // The four code boxes must follow each other in tab order: tax type, withholding, species, rate.
  const std::vector<std::pair<vcl::TDBEdit*, const char*>> caixas{
      {d.DBEdit1, "CODIGO_TIPO_IMPOSTO"}, {d.DBEdit3, "CODIGO_RETENCAO"}, {d.DBEdit2, "CODIGO_ESPECIE"},
      {d.DBEdit5, "ALIQUOTA"}};
  for (std::size_t i = 0; i < caixas.size(); ++i) {
    EXPECT_EQ(caixas[i].first->DataField(), caixas[i].second);
    EXPECT_EQ(caixas[i].first->TabOrder(), caixas[0].first->TabOrder() + static_cast<int>(i));
  }
  EXPECT_EQ(d.DBText_Imposto->DataField(), "DESCRICAO_IMPOSTOS");
  EXPECT_EQ(d.DBText_Retencao->DataField(), "DESCRICAO_RETENCAO");
  EXPECT_EQ(d.DBText_Especie->DataField(), "DESCRICAO_ESPECIE_COMISSAO");
}

TEST_F(TipoComissaoImpostosTest, AStoredTaxIsShownAndItsCodesAreNamedWhenLeft) {
  NoImposto([this](vcl::TScriptedUser& user) {
    TF_Tipo_Comissao_Detalhe_Impostos& d = Dialogo();
    EXPECT_EQ(d.DBEdit1->Text(), "1");
    EXPECT_EQ(d.DBText_Imposto->Caption(), "IRRF");
    EXPECT_EQ(d.DBText_Retencao->Caption(), "Serviços profissionais");
    EXPECT_EQ(d.DBText_Especie->Caption(), "Retenção de IRRF");
    user.Type("DBEdit1", "2");
    user.Type("DBEdit3", "8045");
    user.Type("DBEdit2", "201");
    // The descriptions are refreshed when focus leaves each box, so they are checked after moving
    // to the rate box.
    user.Focus("DBEdit5");
    EXPECT_EQ(d.DBText_Imposto->Caption(), "ISS");
    EXPECT_EQ(d.DBText_Retencao->Caption(), "Comissões e corretagens");
    EXPECT_EQ(d.DBText_Especie->Caption(), "Pagamento de comissões");
  });
  EXPECT_TRUE(errors_.empty());
}

// The exit checks: the box the user is kept in, the message, and what is cleared.
TEST_F(TipoComissaoImpostosTest, AnUnknownTaxTypeOrSpeciesKeepsTheUserInTheBoxAndClearsTheCode) {
  struct TCaso {
    const char* Caixa;
    const char* Codigo;
    const char* Mensagem;
    std::vector<const char*> Limpos;
    const char* Descricao;
    const char* DescricaoAnterior;
  };
  // An unknown tax type clears only its code, and an unknown species clears its code and key. In
  // both cases the description keeps its old text.
  for (const TCaso& c :
       {TCaso{"DBEdit1", "7", kTipoInvalido, {"CODIGO_TIPO_IMPOSTO"}, "DESCRICAO_IMPOSTOS", "IRRF"},
        {"DBEdit2", "999", kEspecieInvalida, {"CODIGO_ESPECIE", "SEQUENCIAL_ESPECIE_COMISSAO"},
         "DESCRICAO_ESPECIE_COMISSAO", "Retenção de IRRF"}}) {
    SCOPED_TRACE(c.Caixa);
    NoImposto([&](vcl::TScriptedUser& user) {
      user.Type(c.Caixa, c.Codigo);
      // Queued before Tab, since the warning comes up while the box is being left.
      Espera(c.Mensagem, vcl::MB_ICONWARNING);
      user.Press(vcl::VK_TAB);
      EXPECT_EQ(user.Form().ActiveControl()->Name(), c.Caixa);
      for (const char* campo : c.Limpos) EXPECT_TRUE(Campo(campo).IsNull()) << campo;
      EXPECT_EQ(Campo(c.Descricao).AsString(), c.DescricaoAnterior);
    });
  }
}

TEST_F(TipoComissaoImpostosTest, EmptyBoxesAndAnUnknownWithholdingCodePassWithoutAMessage) {
  NoImposto([this](vcl::TScriptedUser& user) {
    // Each box is emptied and Backspace pressed; empty codes pass the exit checks without a
    // message.
    for (const char* caixa : {"DBEdit1", "DBEdit3", "DBEdit2", "DBEdit5"}) {
      user.Type(caixa, "");
      user.Press(vcl::VK_BACK);
    }
    user.Focus("DBEdit1");
    EXPECT_EQ(user.Form().ActiveControl(), Dialogo().DBEdit1);
    // Empty codes leave the earlier descriptions in place.
    EXPECT_EQ(Campo("DESCRICAO_IMPOSTOS").AsString(), "IRRF");
    EXPECT_EQ(Campo("DESCRICAO_RETENCAO").AsString(), "Serviços profissionais");
    // 1234 is no withholding code, yet focus moves on, the code is kept and the old description
    // stays.
    user.Type("DBEdit3", "1234");
    user.Press(vcl::VK_TAB);
    EXPECT_EQ(user.Form().ActiveControl(), Dialogo().DBEdit2);
    EXPECT_EQ(Campo("CODIGO_RETENCAO").AsFloat(), 1234);
    EXPECT_EQ(Campo("DESCRICAO_RETENCAO").AsString(), "Serviços profissionais");
  });
}

TEST_F(TipoComissaoImpostosTest, TheRateMustLieBetweenZeroAndAHundred) {
  struct TCaso {
    const char* Aliquota;
    bool Recusada;
  };
  // Both bounds are inclusive: 0 and 100 pass, while values just outside are refused and keep
  // focus in the rate box.
  for (const TCaso& c : {TCaso{"100", false}, {"0", false}, {"100.01", true}, {"-0.01", true}}) {
    SCOPED_TRACE(c.Aliquota);
    NoImposto([&](vcl::TScriptedUser& user) {
      user.Type("DBEdit5", c.Aliquota);
      if (c.Recusada) Espera(kAliquota, vcl::MB_ICONERROR);
      user.Focus("DBEdit1");
      EXPECT_EQ(user.Form().ActiveControl(), c.Recusada ? Dialogo().DBEdit5 : Dialogo().DBEdit1);
      // A valid rate replaces the refused one before the dialog is left.
      if (c.Recusada) user.Type("DBEdit5", "50");
    });
  }
}

TEST_F(TipoComissaoImpostosTest, AWrongRateTypedLastStopsTheSave) {
  NoImposto([this](vcl::TScriptedUser& user) {
    user.Type("DBEdit5", "150");
    Espera(kAliquota, vcl::MB_ICONERROR);
    // Saving runs the rate check again: the dialog stays open, focus stays on the rate and the
    // query stays in edit state.
    user.Click("B_Grava");
    EXPECT_FALSE(user.Closed());
    EXPECT_EQ(user.Form().ActiveControl(), Dialogo().DBEdit5);
    EXPECT_EQ(Impostos().State(), vcl::TDataSetState::dsEdit);
    user.Type("DBEdit5", "50");
  });
  // Nothing was written: the stored rate is still 1.5.
  EXPECT_EQ(database_.Value("SELECT ALIQUOTA FROM KOVRA_FIN.TIPO_COMISSAO_IMPOSTO WHERE ID_TIPO_COMISSAO_IMPOSTO = 50")
                .AsFloat(),
            1.5);
}

// Each code box searches through the shared dialog with its button or F3, by description from its start; the code
// chosen is written and named, a search given up changes nothing.
TEST_F(TipoComissaoImpostosTest, TheThreeSearchesWriteTheCodeChosenAndNameIt) {
  struct TCaso {
    const char* Caixa;
    const char* Botao;
    const char* Tabela;
    int Linha;
    const char* Codigo;
    double Escolhido;
    const char* Descricao;
    const char* Nome;
  };
  // Each case gives the box, its search button, a table the search query must name, the grid row
  // to pick, and the code and description that row must produce.
  for (const TCaso& c : {TCaso{"DBEdit1", "b_linha", "kovra_fis.tipo_imposto", 3, "CODIGO_TIPO_IMPOSTO", 3,
                               "DESCRICAO_IMPOSTOS", "INSS"},
                         {"DBEdit3", "b_tiporetencao", "kovra_fis.tipo_retencao_irrf", 2, "CODIGO_RETENCAO", 8045,
                          "DESCRICAO_RETENCAO", "Comissões e corretagens"},
                         {"DBEdit2", "SpeedButton1", "kovra_fin.especie_comissao", 1, "CODIGO_ESPECIE", 201,
                          "DESCRICAO_ESPECIE_COMISSAO", "Pagamento de comissões"}}) {
    for (bool porF3 : {false, true}) {
      SCOPED_TRACE(std::string(c.Botao) + (porF3 ? " F3" : ""));
      NoImposto([&](vcl::TScriptedUser& user) {
        // Queues the search ahead, then opens it by button or by F3 in the box; confirma chooses
        // B_OK, otherwise B_Cancela.
        auto escolhe = [&](bool confirma) {
          script_->ExpectAhead([&] { script_->ExpectForm(kPesquisa, [&](vcl::TScriptedUser& pesquisa) {
            auto& dialogo = *F_PesquisaGlobal5;
            EXPECT_NE(dialogo.Query->SQL().Text().find(c.Tabela), std::string::npos);
            // Every search starts on description, matching from its start.
            EXPECT_EQ(dialogo.ComboBox1->Text(), "Descrição");
            EXPECT_EQ(dialogo.ComboBox2->Text(), "Iniciado");
            pesquisa.PickRow("DBGrid1", c.Linha);
            pesquisa.Click(confirma ? "B_OK" : "B_Cancela");
          }); });
          if (porF3) {
            user.Focus(c.Caixa);
            user.Press(vcl::VK_F3);
          } else {
            user.Click(c.Botao);
          }
        };
        user.Focus("DBEdit5");
        // A given-up search must leave the code exactly as it was.
        const vcl::Variant antes = Campo(c.Codigo).Value();
        escolhe(false);
        EXPECT_EQ(Campo(c.Codigo).Value(), antes);
        escolhe(true);
        EXPECT_EQ(Campo(c.Codigo).AsFloat(), c.Escolhido);
        EXPECT_EQ(Campo(c.Descricao).AsString(), c.Nome);
      });
    }
  }
  EXPECT_TRUE(errors_.empty());
}

// Only the withholding search takes the focus to its box, also when given up.
TEST_F(TipoComissaoImpostosTest, TheWithholdingSearchMovesTheFocusIntoItsBox) {
  NoImposto([this](vcl::TScriptedUser& user) {
    user.Focus("DBEdit5");
    // Started from the rate box, the tax type search leaves focus there, while the withholding
    // search moves it to DBEdit3. Nothing changes, so NoImposto is told to expect no save
    // question.
    Desiste();
    user.Click("b_linha");
    EXPECT_EQ(user.Form().ActiveControl(), Dialogo().DBEdit5);
    Desiste();
    user.Click("b_tiporetencao");
    EXPECT_EQ(user.Form().ActiveControl(), Dialogo().DBEdit3);
  }, false);
}

TEST_F(TipoComissaoImpostosTest, ANewTaxStartsEmptyForTheType) {
  // Makes type 900 current in the list; the new tax takes its id.
  list_.Locate("ID_TIPO_COMISSAO", 900);
  script_->ExpectForm(kDialogo, [this](vcl::TScriptedUser& user) {
    EXPECT_EQ(Impostos().State(), vcl::TDataSetState::dsInsert);
    EXPECT_EQ(Campo("ID_TIPO_COMISSAO").AsFloat(), 900);
    EXPECT_EQ(user.Form().ActiveControl(), Dialogo().DBEdit1);
    EXPECT_EQ(Dialogo().DBEdit1->Text(), "");
    user.Click("B_Sair");
  });
  script_->ExpectMessage(kPergunta, vcl::IDNO);
  Dialogo().NovoRegistro(&Impostos());
  script_->VerifyDone();
  // Leaving without saving drops the inserted row, leaving only the stored tax.
  EXPECT_EQ(Impostos().RecordCount(), 1);
}

}  // namespace
}  // namespace kovra::test
