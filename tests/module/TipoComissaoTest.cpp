#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commission/U_Tipo_Comissao.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScriptedWindowSystem.h"
#include "tests/module/RoutineFixture.h"

// The commission type list, shown as the export shows it, with a scripted user.
namespace kovra::test {
namespace {

using commission::F_Tipo_Comissao;
using commission::TF_Tipo_Comissao;

constexpr const char* kLista = "F_Tipo_Comissao";
constexpr const char* kEditor = "F_Tipo_Comissao_Detalhe";

TEST(RelogiosProximosTest, TheLocalClockMayDifferFromTheServersByAnEighthOfADayAtMost) {
  const vcl::TDateTime servidor{46000.5};
  struct TCaso {
    const char* Nome;
    double Diferenca;  // days, local minus server
    bool Proximos;
  };
  for (const TCaso& c : {TCaso{"same", 0, true},
                         {"server 2 hours ahead", -2.0 / 24, true},
                         {"exactly an eighth ahead", 0.125, true},
                         {"exactly an eighth behind", -0.125, true},
                         {"server 4 hours ahead", -4.0 / 24, false},
                         {"server 4 hours behind", 4.0 / 24, false}}) {
    SCOPED_TRACE(c.Nome);
    EXPECT_EQ(commission::RelogiosProximos(servidor, vcl::TDateTime{servidor.value + c.Diferenca}), c.Proximos);
  }
}

class TipoComissaoTest : public RoutineFixture {
 protected:
  TipoComissaoTest() {
    database_.AddCompany(1, "Frigorífico Teste");
    database_.Exec(
        "INSERT INTO KOVRA_FIN.ESPECIE_COMISSAO (SEQUENCIAL_ESPECIE_COMISSAO, CODIGO_ESPECIE, NOME, OPERACAO,"
        " VISIBILIDADE_VENDAS, CONTA_CONTABIL) VALUES (8, 201, 'Pagamento de comissões', 'D', 1, '2.1.05.001')");
    database_.Exec("INSERT INTO KOVRA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO) VALUES (1, 'IRRF')");
    script_ = &vcl::TScriptedWindowSystem::Install();
    application_.OnException = [this](vcl::TComponent*, const vcl::Exception& e) { errors_.push_back(e.Message()); };
  }
  ~TipoComissaoTest() override { vcl::SetWindowSystem(nullptr); }

  void Tipo(int id, const std::string& descricao, double fixa) {
    database_.Exec(
        "INSERT INTO KOVRA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO, COMISSAO_FIXA, COMISSAO_VARIAVEL,"
        " FATURAMENTO, LIQUIDACAO, ESPECIE_COMISSAO_PAGAMENTO) VALUES (:id, :d, 'S', :f, 0.5, 40, 60, 8)",
        {{"id", id}, {"d", descricao}, {"f", fixa}});
    database_.Exec(
        "INSERT INTO KOVRA_FIN.TIPO_COMISSAO_IMPOSTO (ID_TIPO_COMISSAO_IMPOSTO, ID_TIPO_COMISSAO,"
        " CODIGO_TIPO_IMPOSTO, SEQUENCIAL_ESPECIE_COMISSAO, ALIQUOTA) VALUES (:id, :id, 1, 8, 1.5)",
        {{"id", id}});
  }

  double Count(const std::string& tabela, const std::string& where = "1 = 1") {
    return database_.Value("SELECT COUNT(*) FROM " + tabela + " WHERE " + where).AsFloat();
  }

  void Mostra(bool modal) { commission::MostraTipoComissao(new TF_Tipo_Comissao(&application_), modal); }

  vcl::TApplication application_;
  vcl::TScriptedWindowSystem* script_ = nullptr;
  std::vector<std::string> errors_;
};

TEST_F(TipoComissaoTest, TheListShowsSixColumnsWithTheirFormatsAndIsDestroyedWhenItCloses) {
  Tipo(1, "Representantes", 2.5);
  script_->ExpectForm(kLista, [](vcl::TScriptedUser& user) {
    ASSERT_NE(F_Tipo_Comissao, nullptr);
    EXPECT_EQ(&user.Form(), F_Tipo_Comissao);
    EXPECT_EQ(user.Form().Caption(), "Tipo Comissão");
    vcl::TDBGrid& grid = *F_Tipo_Comissao->DBGrid1;
    ASSERT_EQ(grid.ColumnCount(), 6);
    const std::vector<std::string> titulos{"Código", "Descrição", "Fixa", "Variável", "Faturamento", "Liquidação"};
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(grid.Columns(i).TitleCaption(), titulos[static_cast<std::size_t>(i)]);
      EXPECT_EQ(grid.Columns(i).Alignment(),
                i == 1 ? vcl::TAlignment::taLeftJustify : vcl::TAlignment::taRightJustify);
    }
    vcl::TQuery& tipos = F_Tipo_Comissao->Q_Tipo_Comissao;
    EXPECT_EQ(tipos.FieldByName("COMISSAO_FIXA").DisplayText(), "2.50");
    EXPECT_EQ(tipos.FieldByName("BONUS_EXTRA").DisplayFormat(), "R$###,##0.00");
    EXPECT_EQ(tipos.FieldByName("ALIQUOTA_IRRF").DisplayFormat(), ",0.00");
    EXPECT_TRUE(F_Tipo_Comissao->B_Print->Enabled());
    user.Click("B_Sair");
  });
  Mostra(true);
  script_->VerifyDone();
  EXPECT_EQ(F_Tipo_Comissao, nullptr);
  EXPECT_EQ(application_.ComponentCount(), 0);
}

TEST_F(TipoComissaoTest, AModelessListStaysOpenWithoutAClockCheck) {
  Mostra(false);
  ASSERT_NE(F_Tipo_Comissao, nullptr);
  ASSERT_EQ(script_->Shown().size(), 1u);
  EXPECT_EQ(script_->Shown()[0].kind, "modeless form");
  EXPECT_EQ(script_->Shown()[0].text, kLista);
  EXPECT_TRUE(F_Tipo_Comissao->Q_Tipo_Comissao.Active());
  delete F_Tipo_Comissao;
  EXPECT_EQ(F_Tipo_Comissao, nullptr);
}

TEST_F(TipoComissaoTest, NovoOpensTheEditorOnANewTypeAndTheSavedTypeStaysInTheList) {
  script_->ExpectForm(kLista, [](vcl::TScriptedUser& user) {
    user.Press(vcl::VK_INSERT);
    EXPECT_EQ(F_Tipo_Comissao->Q_Tipo_Comissao.RecordCount(), 1);
    EXPECT_EQ(F_Tipo_Comissao->Q_Tipo_Comissao.FieldByName("DESCRICAO").AsString(), "Novo tipo");
    user.Press(vcl::VK_F4, vcl::ssAlt);
  });
  script_->ExpectForm(kEditor, [](vcl::TScriptedUser& user) {
    user.TypeText("Novo tipo");
    user.Type("DBEdit_Especie_Pagamento", "201");
    user.Type("DBEdit_Liquidacao", "100");
    user.Press('S', vcl::ssCtrl);
    EXPECT_TRUE(user.Closed());
  });
  Mostra(true);
  script_->VerifyDone();
  EXPECT_TRUE(errors_.empty());
  EXPECT_EQ(Count("KOVRA_FIN.TIPO_COMISSAO", "DESCRICAO = 'Novo tipo' AND FATURAMENTO = 0"), 1);
}

TEST_F(TipoComissaoTest, DeletingATypeDeletesItsTaxesAndDecliningDeletesNothing) {
  Tipo(1, "A manter", 1);
  Tipo(2, "A excluir", 1);
  script_->ExpectForm(kLista, [](vcl::TScriptedUser& user) {
    user.PickRow("DBGrid1", 2);
    user.Press(vcl::VK_DELETE, vcl::ssCtrl);
    user.Click("B_Exclui");
    EXPECT_EQ(F_Tipo_Comissao->Q_Tipo_Comissao.RecordCount(), 1);
    user.Click("B_Sair");
  });
  script_->ExpectMessage("Deseja excluir registro?", vcl::IDNO);
  script_->ExpectMessage("Deseja excluir registro?", vcl::IDYES);
  Mostra(true);
  script_->VerifyDone();
  EXPECT_EQ(Count("KOVRA_FIN.TIPO_COMISSAO"), 1);
  EXPECT_EQ(Count("KOVRA_FIN.TIPO_COMISSAO_IMPOSTO", "ID_TIPO_COMISSAO = 2"), 0);
  EXPECT_EQ(Count("KOVRA_FIN.TIPO_COMISSAO_IMPOSTO", "ID_TIPO_COMISSAO = 1"), 1);
}

TEST_F(TipoComissaoTest, TheEditorOpensOnTheCurrentRowWithADoubleClick) {
  Tipo(1, "Representantes", 1);
  script_->ExpectForm(kLista, [](vcl::TScriptedUser& user) {
    user.DblClick("DBGrid1");
    user.Click("B_Sair");
  });
  script_->ExpectForm(kEditor, [](vcl::TScriptedUser& user) {
    EXPECT_EQ(F_Tipo_Comissao->F_Tipo_Comissao_Detalhe->DBEdit_Descricao->Text(), "Representantes");
    EXPECT_FALSE(F_Tipo_Comissao->F_Tipo_Comissao_Detalhe->CMB_Metodo->Enabled());
    user.Press(vcl::VK_ESCAPE);
  });
  Mostra(true);
  script_->VerifyDone();
  EXPECT_TRUE(errors_.empty());
}

}  // namespace
}  // namespace kovra::test
