/*
 * Tests the commission type editor and its save check against the fixture's database. The fixture
 * seeds two companies, commission species with credit, debit and other operations, one title
 * species and one collection species, then opens the editor and joins it to the list with
 * commission::LigaEditor. The editor tests queue the expected form with its scripted steps and the
 * expected message boxes. They then call NovoRegistro or AlteraRegistro on the list's dataset and
 * check that the script was used up. The save check tests post rows straight to the list and
 * expect either an EAbort with its message, or a stored row matching a condition after
 * AplicaAtualizacoes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commission/ComissaoDataSet.h"
#include "commission/RegrasTipoComissao.h"
#include "commission/U_Tipo_Comissao_Detalhe.h"
#include "framework/C_PesquisaGlobal.h"
#include "platform/core/Exceptions.h"
#include "platform/data/DataSource.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Application.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ScriptedWindowSystem.h"
#include "session/ModuleState.h"
#include "tests/module/EditorFixture.h"

// The commission type editor on the list's dataset of commission types, with a scripted user.
namespace kovra::test {
namespace {

using commission::TF_Tipo_Comissao_Detalhe;

constexpr const char* kEditor = "F_Tipo_Comissao_Detalhe";
// Asked when the editor is left with changes; the tests answer IDNO so nothing is written.
constexpr const char* kPergunta = "Dados alterados. Deseja gravar o registro?";
// Kept character for character as the editor shows it, trailing characters included.
constexpr const char* kFormaPagamento =
    "Informe as parametrizações no grupo \"Forma de Pagamento\" na aba \"Parâmetros\".! ";

class TipoComissaoDetalheTest : public EditorFixture {
 protected:
  TipoComissaoDetalheTest() {
    database_.AddCompany(1, "Frigorífico Teste");
    database_.AddCompany(2, "Filial Campo Grande");
    struct TEspecie {
      int Chave;
      int Codigo;
      const char* Nome;
      const char* Operacao;
      int Visivel;
    };
    // Keys differ from the codes the user types, and the save check resolves one to the other:
    // code 201 is stored as key 8, as later tests assert. Species 103, 203 and 301 have no sales
    // visibility; codes 201 to 208 are debit species.
    for (const TEspecie& e : {TEspecie{1, 101, "Comissão sobre vendas", "C", 1},
                              {2, 102, "Comissão variável", "C", 1},
                              {3, 103, "Bonificação interna", "C", 0},
                              {8, 201, "Pagamento de comissões", "D", 1},
                              {9, 202, "Devolução de vendas", "D", 1},
                              {11, 203, "Preço abaixo da tabela", "D", 0},
                              {15, 208, "Desconto Fundersul", "D", 1},
                              {20, 301, "Conta gráfica", "M", 0}})
      database_.Exec(
          "INSERT INTO KOVRA_FIN.ESPECIE_COMISSAO (SEQUENCIAL_ESPECIE_COMISSAO, CODIGO_ESPECIE, NOME,"
          " OPERACAO, VISIBILIDADE_VENDAS, CONTA_CONTABIL) VALUES (:s, :c, :n, :o, :v, '2.1.05.001')",
          {{"s", e.Chave}, {"c", e.Codigo}, {"n", e.Nome}, {"o", e.Operacao}, {"v", e.Visivel}});
    // Title species key 4 with code DP, so a typed "DP" is stored as SEQ_ESPECIE_TIT_MARCHANT = 4.
    database_.Exec(
        "INSERT INTO KOVRA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO)"
        " VALUES (4, 'DP', 'Duplicata mercantil')");
    // Collection species 2, used by the complete boleto case of the save check.
    database_.Exec("INSERT INTO KOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (2, 'Boleto', 'BL')");
    // Starts with the setting at 0, so the GNRE slot stays read-only unless a test calls
    // Configuracao(1).
    Configuracao(0);
    CollectErrors();
    OpenEditor();
    commission::LigaEditor(list_, *editor_);
  }

  // Deletes every configuration row first, so the single row inserted here is the one the editor
  // reads.
  void Configuracao(int utilizaIcmsSt) {
    database_.Exec("DELETE FROM KOVRA.CONFIG_KOVRA");
    database_.Exec(
        "INSERT INTO KOVRA.CONFIG_KOVRA (ID_CONFIG, UTILIZA_ICMS_ST_ANTECIPADO, NOME_SISTEMA) VALUES (1, :u, 'Kovra')",
        {{"u", utilizaIcmsSt}});
  }

  // A saved type of that method, current in the list, with the payment species and the payment form filled in.
  void TipoSalvo(const std::string& composicao, double liquidacao = 100) {
    // Billing takes the rest of 100: liquidacao 60 stores FATURAMENTO 40 and LIQUIDACAO 60. The
    // row has key 900 and payment species key 8.
    database_.Exec(
        "INSERT INTO KOVRA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO, COMISSAO_FIXA, COMISSAO_VARIAVEL,"
        " FATURAMENTO, LIQUIDACAO, ESPECIE_COMISSAO_PAGAMENTO, DEDUZ_ALIQUOTA_COMISSAO, APLICAR_ALIQUOTA_SOBRE_PRECO,"
        " EMITE_BOLETO_NOTA) VALUES (900, 'Existente', :c, 0, 0, :f, :l, 8, 0, 0, 0)",
        {{"c", composicao}, {"f", 100 - liquidacao}, {"l", liquidacao}});
    // Reopening makes the list see the inserted row, its only commission type.
    list_.Close();
    list_.Open();
  }

  // A new row in the list, as "&Novo" of the list inserts it, filled in so that it passes the check.
  void NovaLinhaValida() {
    // Description, payment species code 201 and billing 100 are what a bare row needs to pass the
    // save check.
    list_.Insert();
    list_.FieldByName("DESCRICAO").SetAsString("Tipo válido");
    list_.FieldByName("CODIGO_ESPECIE_PAGAMENTO").SetAsFloat(201);
    list_.FieldByName("FATURAMENTO").SetAsFloat(100);
  }

  vcl::TField& Campo(const char* nome) { return list_.FieldByName(nome); }

  // Read as a float, since the database value is taken with AsFloat; tests compare it with whole
  // counts.
  double Count(const std::string& where = "1 = 1") {
    return database_.Value("SELECT COUNT(*) FROM KOVRA_FIN.TIPO_COMISSAO WHERE " + where).AsFloat();
  }
};

TEST_F(TipoComissaoDetalheTest, ANewTypeOpensOnPadraoAndIsSavedOnceItsPaymentFormIsFilledIn) {
  // The callback runs once NovoRegistro below shows the editor; it then plays the user's steps.
  script_->ExpectForm(kEditor, [this](vcl::TScriptedUser& user) {
    auto& e = *editor_;
    EXPECT_EQ(user.Form().ActiveControl(), e.DBEdit_Descricao);
    EXPECT_EQ(e.CMB_Metodo->Text(), "Padrão");
    EXPECT_TRUE(e.CMB_Metodo->Enabled());
    EXPECT_EQ(e.PageControl1->ActivePage(), e.TS_Parametros);
    for (vcl::TTabSheet* page : {e.TS_Parametros, e.TS_Comissao_Fixa, e.TS_Comissao_Variavel, e.TS_Impostos})
      EXPECT_TRUE(page->TabVisible()) << page->Name();
    for (vcl::TTabSheet* page : {e.TS_Criterios_Sobre_Preco, e.TS_Comissao_Volume, e.TS_Criterios_Margem,
                                 e.TS_Financeiro})
      EXPECT_FALSE(page->TabVisible()) << page->Name();
    EXPECT_FALSE(e.Especie_Abaixo_Tabela.Codigo->Enabled());
    EXPECT_FALSE(e.Panel_Sobre_Preco->Visible());
    EXPECT_EQ(Campo("COMPOSICAO").AsString(), "S");
    user.TypeText("Representantes");
    // Billing and settlement are both empty, so the first save is refused with kFormaPagamento,
    // the editor stays open and focus moves to the billing box.
    user.Type("DBEdit_Especie_Pagamento", "201");
    user.Click("B_Grava");
    EXPECT_FALSE(user.Closed());
    EXPECT_EQ(user.Form().ActiveControl(), e.DBEdit_Faturamento);
    // Leaving billing at 30 fills settlement with 100 − 30 = 70.
    user.Type("DBEdit_Faturamento", "30");
    user.Press(vcl::VK_TAB);
    EXPECT_EQ(Campo("LIQUIDACAO").AsFloat(), 70);
    user.Click("B_Grava");
    EXPECT_TRUE(user.Closed());
  });
  // The message of the first, refused save.
  script_->ExpectMessage(kFormaPagamento);
  editor_->NovoRegistro(&list_);
  script_->VerifyDone();
  EXPECT_TRUE(errors_.empty());
  // Payment code 201 is stored as species key 8; the fixed species key stays null.
  EXPECT_EQ(Count("DESCRICAO = 'Representantes' AND COMPOSICAO = 'S' AND FATURAMENTO = 30 AND LIQUIDACAO = 70"
                  " AND ESPECIE_COMISSAO_PAGAMENTO = 8 AND SEQUENCIAL_ESPECIE_COMISSAO IS NULL"),
            1);
  EXPECT_FALSE(editor_->CMB_Metodo->Enabled()) << "a saved type keeps its method";
}

TEST_F(TipoComissaoDetalheTest, LeavingBillingOrSettlementFillsInTheOtherUpTo100) {
  struct TCaso {
    const char* Edit;
    const char* Valor;
    const char* Outro;
    double Esperado;
    const char* Erro;
  };
  // Every case starts from billing 60 and settlement 40. Within range, the other field becomes 100
  // minus the typed value (30 → 70, 25 → 75). Above 100 an error box appears and the other field
  // keeps its value (40 or 60).
  for (const TCaso& c : {TCaso{"DBEdit_Faturamento", "30", "LIQUIDACAO", 70, nullptr},
                         {"DBEdit_Faturamento", "120", "LIQUIDACAO", 40, "Porcentagem sobre Faturamento Excede 100%"},
                         {"DBEdit_Liquidacao", "25", "FATURAMENTO", 75, nullptr},
                         {"DBEdit_Liquidacao", "150", "FATURAMENTO", 60, "Porcentagem sobre Liquidação Excede 100%"}}) {
    SCOPED_TRACE(std::string(c.Edit) + " " + c.Valor);
    script_->ExpectForm(kEditor, [&](vcl::TScriptedUser& user) {
      // Set after the editor opens, so they land on the row that NovoRegistro started.
      list_.FieldByName("FATURAMENTO").SetAsFloat(60);
      list_.FieldByName("LIQUIDACAO").SetAsFloat(40);
      user.Type(c.Edit, c.Valor);
      user.Press(vcl::VK_RETURN);
      EXPECT_EQ(Campo(c.Outro).AsFloat(), c.Esperado);
      EXPECT_FALSE(user.Closed());
      user.Press(vcl::VK_ESCAPE);
    });
    // Only the cases over 100 show the OK error box, answered with IDOK.
    if (c.Erro) script_->ExpectMessageWithFlags(c.Erro, vcl::MB_OK | vcl::MB_ICONERROR, vcl::IDOK);
    script_->ExpectMessage(kPergunta, vcl::IDNO);
    editor_->NovoRegistro(&list_);
    script_->VerifyDone();
  }
}

TEST_F(TipoComissaoDetalheTest, RepasseShowsTheFinancePageAndLeavingItUnticksTheBoleto) {
  script_->ExpectForm(kEditor, [this](vcl::TScriptedUser& user) {
    auto& e = *editor_;
    // A fixed commission is typed first, so the switch to Repasse can be seen to zero it.
    user.SelectPage("TS_Comissao_Fixa");
    user.Type("DBEdit_Comissao_Fixa", "2");
    user.Choose("CMB_Metodo", "Repasse");
    EXPECT_EQ(Campo("COMPOSICAO").AsString(), "R");
    EXPECT_FALSE(e.TS_Comissao_Fixa->TabVisible());
    EXPECT_FALSE(e.TS_Comissao_Variavel->TabVisible());
    EXPECT_TRUE(e.TS_Financeiro->TabVisible());
    EXPECT_EQ(Campo("COMISSAO_FIXA").AsFloat(), 0);
    EXPECT_EQ(Campo("COMISSAO_VARIAVEL").AsFloat(), 0);
    user.SelectPage("TS_Financeiro");
    // The boleto group stays disabled until the generate-boleto box is ticked.
    EXPECT_FALSE(e.GroupBox_Boleto->Enabled());
    user.Tick("DBCheckBox_Gera_Boleto", true);
    EXPECT_TRUE(e.GroupBox_Boleto->Enabled());
    EXPECT_EQ(Campo("EMITE_BOLETO_NOTA").AsFloat(), 1);
    // Focus leaves the finance page before the method goes back to Padrão, which hides that page.
    user.Focus("DBEdit_Descricao");
    user.Choose("CMB_Metodo", "Padrão");
    EXPECT_EQ(Campo("COMPOSICAO").AsString(), "S");
    // Leaving Repasse also clears EMITE_BOLETO_NOTA back to 0.
    EXPECT_EQ(Campo("EMITE_BOLETO_NOTA").AsFloat(), 0);
    EXPECT_FALSE(e.TS_Financeiro->TabVisible());
    EXPECT_TRUE(e.TS_Comissao_Fixa->TabVisible());
    user.Press(vcl::VK_ESCAPE);
  });
  script_->ExpectMessage(kPergunta, vcl::IDNO);
  editor_->NovoRegistro(&list_);
  script_->VerifyDone();
}

TEST_F(TipoComissaoDetalheTest, PorcentagemDoSobrePrecoTicksTheRateOnPriceAndLocksIt) {
  script_->ExpectForm(kEditor, [this](vcl::TScriptedUser& user) {
    auto& e = *editor_;
    // This method forces the rate on price to 1 and locks its box. Switching to "Variável" below
    // sets the rate back to 0 and unlocks the box, while the rate edit stays disabled.
    user.Choose("CMB_Metodo", "Porcentagem do Sobre Preço");
    EXPECT_EQ(Campo("APLICAR_ALIQUOTA_SOBRE_PRECO").AsFloat(), 1);
    EXPECT_TRUE(e.DBCheckBox_Aplicar_Sobre_Preco->Checked());
    EXPECT_FALSE(e.DBCheckBox_Aplicar_Sobre_Preco->Enabled());
    EXPECT_TRUE(e.Panel_Sobre_Preco->Visible());
    EXPECT_TRUE(e.TS_Criterios_Sobre_Preco->TabVisible());
    EXPECT_TRUE(e.Especie_Abaixo_Tabela.Codigo->Enabled());
    user.Choose("CMB_Metodo", "Variável");
    EXPECT_EQ(Campo("APLICAR_ALIQUOTA_SOBRE_PRECO").AsFloat(), 0);
    EXPECT_TRUE(e.DBCheckBox_Aplicar_Sobre_Preco->Enabled());
    EXPECT_FALSE(e.DBEdit_Aliquota_Sobre_Preco->Enabled());
    EXPECT_TRUE(e.TS_Comissao_Volume->TabVisible());
    EXPECT_FALSE(e.Especie_Abaixo_Tabela.Codigo->Enabled());
    user.Press(vcl::VK_ESCAPE);
  });
  script_->ExpectMessage(kPergunta, vcl::IDNO);
  editor_->NovoRegistro(&list_);
  script_->VerifyDone();
}

TEST_F(TipoComissaoDetalheTest, AnExistingTypeKeepsItsMethodPaymentFormDiscountAndRateOnPrice) {
  // COMPOSICAO "O" is shown as "Sobre Preço".
  TipoSalvo("O");
  script_->ExpectForm(kEditor, [this](vcl::TScriptedUser& user) {
    auto& e = *editor_;
    EXPECT_EQ(e.CMB_Metodo->Text(), "Sobre Preço");
    EXPECT_FALSE(e.CMB_Metodo->Enabled());
    // On a stored type, the payment form, discount and rate-on-price controls are locked, while
    // the description stays writable.
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{
             e.DBEdit_Faturamento, e.DBEdit_Liquidacao, e.DBCheckBox_Deduz_Aliquota, e.DBEdit_Aliquota_Sobre_Preco,
             e.DBCheckBox_Aplicar_Sobre_Preco})
      EXPECT_FALSE(c->Enabled()) << c->Name();
    EXPECT_FALSE(e.DBEdit_Descricao->ReadOnly());
    EXPECT_TRUE(e.Especie_Fixa.Codigo->Enabled());
    user.Type("DBEdit_Descricao", "Renomeado");
    user.Click("B_Grava");
    EXPECT_TRUE(user.Closed());
  });
  editor_->AlteraRegistro(&list_);
  script_->VerifyDone();
  EXPECT_EQ(Count("DESCRICAO = 'Renomeado' AND COMPOSICAO = 'O'"), 1);
}

TEST_F(TipoComissaoDetalheTest, AnExistingMargemTypeSettlesEverythingAndAsksWhenThatChangedIt) {
  // Stored with settlement 60; opening the Margem type raises it to 100. That counts as a change,
  // so Escape brings up kPergunta.
  TipoSalvo("M", 60);
  script_->ExpectForm(kEditor, [this](vcl::TScriptedUser& user) {
    auto& e = *editor_;
    EXPECT_EQ(Campo("LIQUIDACAO").AsFloat(), 100);
    EXPECT_FALSE(e.DBEdit_Faturamento->Enabled());
    EXPECT_FALSE(e.DBEdit_Liquidacao->Enabled());
    EXPECT_FALSE(e.Especie_Variavel.Codigo->Enabled());
    EXPECT_FALSE(e.Especie_Variavel.Nome->Visible());
    EXPECT_TRUE(e.TS_Criterios_Margem->TabVisible());
    user.Press(vcl::VK_ESCAPE);
  });
  script_->ExpectMessage(kPergunta, vcl::IDNO);
  editor_->AlteraRegistro(&list_);
  script_->VerifyDone();
}

TEST_F(TipoComissaoDetalheTest, TheGnreSlotIsEditableOnlyWhenTheConfigurationSaysSo) {
  for (int utiliza : {0, 1}) {
    SCOPED_TRACE(utiliza);
    Configuracao(utiliza);
    script_->ExpectForm(kEditor, [this, utiliza](vcl::TScriptedUser& user) {
      auto& gnre = editor_->Especie_GNRE;
      // With 1 the code box is writable and white and its search is enabled. With 0 it is
      // read-only with the button-face colour. The label is grey either way.
      EXPECT_EQ(gnre.Codigo->ReadOnly(), utiliza != 1);
      EXPECT_EQ(gnre.Pesquisa->Enabled(), utiliza == 1);
      EXPECT_EQ(gnre.Codigo->Color(), utiliza == 1 ? vcl::clWhite : vcl::clBtnFace);
      EXPECT_EQ(gnre.Rotulo->Font().Color, vcl::clGrayText);
      user.Press(vcl::VK_ESCAPE);
    });
    script_->ExpectMessage(kPergunta, vcl::IDNO);
    editor_->NovoRegistro(&list_);
    script_->VerifyDone();
  }
}

TEST_F(TipoComissaoDetalheTest, TheCompanyListsShowTheCodeAndTheName) {
  script_->ExpectForm(kEditor, [this](vcl::TScriptedUser& user) {
    // Each code is shown zero-padded to two digits inside parentheses, after a leading space.
    EXPECT_EQ(editor_->DBLookup_Empresa->ListItems(),
              (std::vector<std::string>{"( 01) Frigorífico Teste", "( 02) Filial Campo Grande"}));
    user.Press(vcl::VK_ESCAPE);
  });
  script_->ExpectMessage(kPergunta, vcl::IDNO);
  editor_->NovoRegistro(&list_);
  script_->VerifyDone();
}

// The save check on the list's row, without the editor on the screen.
TEST_F(TipoComissaoDetalheTest, TheSaveCheckRefusesWithItsMessageAndResolvesTheCodes) {
  struct TCaso {
    const char* Nome;
    std::vector<std::pair<const char*, vcl::Variant>> Valores;
    const char* Mensagem;  // nullptr: saved, as the condition says
    // Condition that exactly one stored row must match when the save succeeds.
    const char* Gravado = "1 = 1";
  };
  // Each case changes only the listed fields of a row that otherwise passes, so the message
  // belongs to those fields. Code 203 has no sales visibility yet is accepted in the below-price
  // slot and stored as key 11. The boleto message names only the missing fields: with NX, which is
  // no title species, only the title species is named. A rate of 100 passes and 100.01 does not,
  // so the upper bound is inclusive.
  const std::vector<TCaso> casos{
      {"blank description", {{"DESCRICAO", "   "}}, "A Descrição para o tipo de comissão deve ser informada.!"},
      {"empty payment species",
       {{"CODIGO_ESPECIE_PAGAMENTO", vcl::Variant::Null()}},
       "Espécie de Comissão de Pagamento (Fechamento) não encontrada ou não possui visibilidade para a comissão "
       "sobre vendas!"},
      {"debit species in the fixed slot",
       {{"CODIGO_ESPECIE_COMISSAO", 201}},
       "Espécie de Comissão Fixa não encontrada ou não possui visibilidade para a comissão sobre vendas!"},
      {"species without sales visibility",
       {{"CODIGO_ESPECIE_COMISSAO", 103}},
       "Espécie de Comissão Fixa não encontrada ou não possui visibilidade para a comissão sobre vendas!"},
      {"below price needs no visibility",
       {{"CD_ESPECIE_PRECO_ABAIXO_TABELA", 203}},
       nullptr,
       "ESPECIE_PRECO_ABAIXO_TABELA = 11"},
      {"chart account of a credit species",
       {{"CODIGO_ESPECIE_CONTA_GRAFICA", 101}},
       "Conta Gráfica informada não é da espécie Demonstrativo! "},
      {"chart account unknown",
       {{"CODIGO_ESPECIE_CONTA_GRAFICA", 999}},
       "Espécie de Comissão Conta Gráfica (Demonstrativo) não Cadastrada no Sistema!"},
      {"boleto with nothing filled in",
       {{"EMITE_BOLETO_NOTA", 1}},
       "Os seguinte(s) campo(s): Empresa do título, Empresa local do título, Espécie Cobrança para o título do "
       "agente e Espécie do Título do cliente que se encontram na aba Finenceiro, devem ser informados quando "
       "parametro Gera Boleto Para Cliente estiver selecionado!"},
      {"boleto without the customer title species",
       {{"EMITE_BOLETO_NOTA", 1},
        {"CODIGO_EMPRESA_TIT_MARCHANT", 1},
        {"CODIGO_EMP_LOCAL_TIT_MARCHANT", 2},
        {"SEQ_ESPECIE_COBRANCA_MARCHANT", 2},
        {"CODIGO_ESPECIE", "NX"}},
       "Os seguinte(s) campo(s): Espécie Título do cliente que se encontram na aba Finenceiro, devem ser informados "
       "quando parametro Gera Boleto Para Cliente estiver selecionado!"},
      {"boleto complete",
       {{"EMITE_BOLETO_NOTA", 1},
        {"CODIGO_EMPRESA_TIT_MARCHANT", 1},
        {"CODIGO_EMP_LOCAL_TIT_MARCHANT", 2},
        {"SEQ_ESPECIE_COBRANCA_MARCHANT", 2},
        {"CODIGO_ESPECIE", "DP"}},
       nullptr,
       "SEQ_ESPECIE_TIT_MARCHANT = 4 AND EMITE_BOLETO_NOTA = 1"},
      {"no payment form", {{"FATURAMENTO", 0}}, kFormaPagamento},
      {"rate on price of 0",
       {{"APLICAR_ALIQUOTA_SOBRE_PRECO", 1}},
       "Por favor informe um percentual de Aliquota Sobre Preço maior que zero .!"},
      {"rate on price of 100",
       {{"APLICAR_ALIQUOTA_SOBRE_PRECO", 1}, {"ALIQUOTA_SOBREPRECO", 100}},
       nullptr,
       "ALIQUOTA_SOBREPRECO = 100"},
      {"rate on price of 100.01",
       {{"APLICAR_ALIQUOTA_SOBRE_PRECO", 1}, {"ALIQUOTA_SOBREPRECO", 100.01}},
       "Porcentagem de Aliquota Sobre Preço Excede 100%.!"},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.Nome);
    // Emptied for each case, so Count sees only the row this case saved.
    database_.Exec("DELETE FROM KOVRA_FIN.TIPO_COMISSAO");
    NovaLinhaValida();
    for (const auto& [campo, valor] : c.Valores) list_.FieldByName(campo).SetValue(valor);
    if (c.Mensagem) {
      script_->ExpectMessage(c.Mensagem);
      // A refused post raises EAbort and leaves the row in insert state; Cancel drops it before
      // the next case.
      EXPECT_THROW(list_.Post(), vcl::EAbort);
      EXPECT_EQ(list_.State(), vcl::TDataSetState::dsInsert);
      list_.Cancel();
    } else {
      list_.Post();
      // The posted row reaches the table through AplicaAtualizacoes.
      commission::AplicaAtualizacoes(list_);
      EXPECT_EQ(Count(c.Gravado), 1);
    }
    script_->VerifyDone();
  }
}

TEST_F(TipoComissaoDetalheTest, ResolvedCodesReachTheirKeyColumns) {
  NovaLinhaValida();
  // Codes 101, 102, 202 and 301 are stored as keys 1, 2, 9 and 20, and DP as key 4. The FUNDERSUL
  // code 208 is stored as typed, not as its key 15.
  for (auto [campo, codigo] : {std::pair{"CODIGO_ESPECIE_COMISSAO", 101}, {"CODIGO_ESPECIE_VARIAVEL", 102},
                               {"CODIGO_ESPECIE_DEVOLUCAO", 202}, {"CODIGO_ESPECIE_CONTA_GRAFICA", 301},
                               {"ESPECIE_COMISSAO_FUNDERSUL", 208}})
    list_.FieldByName(campo).SetAsFloat(codigo);
  list_.FieldByName("CODIGO_ESPECIE").SetAsString("DP");
  list_.Post();
  commission::AplicaAtualizacoes(list_);
  // The reversal species was never filled in, so its column must stay null.
  EXPECT_EQ(Count("SEQUENCIAL_ESPECIE_COMISSAO = 1 AND ESPECIE_COMISSAO_VARIAVEL = 2 AND ESPECIE_COMISSAO_DEVOLUCAO = 9"
                  " AND ESPECIE_CONTA_GRAFICA = 20 AND ESPECIE_COMISSAO_PAGAMENTO = 8 AND SEQ_ESPECIE_TIT_MARCHANT = 4"
                  " AND ESPECIE_COMISSAO_FUNDERSUL = 208 AND ESPECIE_ESTORNO_LIQUIDACAO IS NULL"),
            1);
}

// F3 in a species code runs its search only while the search button is enabled: the below-price slot's under "Sobre
// Preço" and "Porcentagem do Sobre Preço", the GNRE slot's when the configuration allows it.
TEST_F(TipoComissaoDetalheTest, F3SearchesOnlyWhileTheSlotsSearchButtonIsEnabled) {
  // Created with the application as owner; the global is set back to null at the end of the test.
  F_PesquisaGlobal = new TF_PesquisaGlobal(&application_);
  // Calls the box's key handler directly with F3, the key it searches on.
  auto f3 = [](vcl::TDBEdit* codigo) {
    vcl::Word key = vcl::VK_F3;
    codigo->OnKeyDown(codigo, key, vcl::ssNone);
  };
  script_->ExpectForm(kEditor, [&](vcl::TScriptedUser& user) {
    auto& e = *editor_;
    // Under the starting method Padrão and setting 0, both search buttons are disabled, so neither
    // F3 opens a search and no form is queued for them.
    user.Do([&] {
      f3(e.Especie_Abaixo_Tabela.Codigo);
      f3(e.Especie_GNRE.Codigo);
    });
    user.Choose("CMB_Metodo", "Sobre Preço");
    // Queued ahead, so the search form is expected before the messages already queued for after
    // the editor.
    script_->ExpectAhead([this] {
      script_->ExpectForm("F_PesquisaGlobal", [](vcl::TScriptedUser& pesquisa) { pesquisa.Click("B_Cancela"); });
    });
    user.Do([&] { f3(e.Especie_Abaixo_Tabela.Codigo); });
    // Focus is back in the code box after the search is given up.
    EXPECT_EQ(user.Form().ActiveControl(), e.Especie_Abaixo_Tabela.Codigo);
    user.Press(vcl::VK_ESCAPE);
  });
  script_->ExpectMessage(kPergunta, vcl::IDNO);
  editor_->NovoRegistro(&list_);
  script_->VerifyDone();
  EXPECT_TRUE(errors_.empty());
  F_PesquisaGlobal = nullptr;
}

TEST_F(TipoComissaoDetalheTest, TheSpeciesSearchButtonsSayWhatTheySearchButTheFinanceOnesSayNothing) {
  auto& e = *editor_;
  // The eleven commission species slots share one hint; the collection and title slots of the
  // finance page show none.
  for (const commission::TCampoCodigo* campo :
       {&e.Especie_Fixa, &e.Especie_Variavel, &e.Especie_Pagamento, &e.Especie_Devolucao, &e.Especie_Abaixo_Tabela,
        &e.Especie_Estorno, &e.Especie_Estorno_Debito, &e.Especie_Conta_Grafica, &e.Especie_Conversao,
        &e.Especie_GNRE, &e.Especie_Fundersul}) {
    EXPECT_EQ(campo->Pesquisa->Hint(), "Pesquisar espécie de comissão") << campo->Pesquisa->Name();
    EXPECT_TRUE(campo->Pesquisa->ShowHint()) << campo->Pesquisa->Name();
  }
  for (const commission::TCampoCodigo* campo : {&e.Especie_Cobranca, &e.Especie_Titulo})
    EXPECT_FALSE(campo->Pesquisa->ShowHint()) << campo->Pesquisa->Name();
}

}  // namespace
}  // namespace kovra::test
