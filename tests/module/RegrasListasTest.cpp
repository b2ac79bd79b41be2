/*
 * Tests the fixed-criterion check and the code-to-key resolution of on-price premiums and taxes
 * against seeded tables. The fixture seeds regions, clients, a line, a product, two price tables
 * (table 4 with number 10 is active, table 5 with number 20 is cancelled), a payment condition, a
 * commission kind, a retention type, type 900 and stored criterion 50. It then installs a scripted
 * window system and opens the criteria query for type 900, with ValidaCriterioFixo as its
 * BeforePost. Each test queues the dialogs it expects before posting and calls VerifyDone
 * afterwards.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "commission/ComissaoDataSet.h"
#include "commission/ComissaoTabelas.h"
#include "commission/RegrasListas.h"
#include "platform/core/Exceptions.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedWindowSystem.h"
#include "tests/module/RoutineFixture.h"

// The checks of the editor's criteria and tax datasets before a row is posted, on the real tables.
namespace kovra::test {
namespace {

// Compared character for character with the shown dialogs, accents and punctuation included, so
// they must match the validator's texts exactly.
constexpr const char* kAlgumCampo = "É necessário informar algum dos campos!";
constexpr const char* kTabela = "ATENÇÃO! Tabela Preço não encontrado! Por favor verifique!";
// kMaior and kMenor are paired with EsperaAtencao below, so they come in an "Atenção" box, while
// kAlgumCampo and kTabela are mtError dialogs.
constexpr const char* kMaior = "Atenção! Porcentagem de Alíquota Comissão é maior que 4 digitos. Por favor verifique!";
constexpr const char* kMenor =
    "Atenção! Porcentagem de Alíquota Comissão não pode ser Menor que 0(zero)%. Por favor verifique!";

class RegrasListasTest : public RoutineFixture {
 protected:
  RegrasListasTest() {
    // Every code the tests type has a row here to resolve to. Criterion 50 (region 1, client 10,
    // 2.5 %) is the stored row the duplicate test collides with.
    for (const char* sql : {
             "INSERT INTO KOVRA_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (1, 'Capital')",
             "INSERT INTO KOVRA_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (2, 'Interior')",
             "INSERT INTO KOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (10, 'Açougue Central')",
             "INSERT INTO KOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (11, 'Açougue do Bairro')",
             "INSERT INTO KOVRA_VEN.LINHA (SEQUENCIAL_LINHA, CODIGO_LINHA, DESCRICAO) VALUES (7, 'BOV', 'Bovinos')",
             "INSERT INTO KOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, SEQUENCIAL_LINHA, UNIDADE)"
             " VALUES (3, '1001', 'Picanha', 7, 'KG')",
             "INSERT INTO KOVRA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, CANCELADO)"
             " VALUES (4, 10, 'Varejo', 0)",
             "INSERT INTO KOVRA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, CANCELADO)"
             " VALUES (5, 20, 'Antiga', 1)",
             "INSERT INTO KOVRA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO,"
             " DESCRICAO) VALUES (6, '30D', '30 dias')",
             "INSERT INTO KOVRA_FIN.ESPECIE_COMISSAO (SEQUENCIAL_ESPECIE_COMISSAO, CODIGO_ESPECIE, NOME, OPERACAO,"
             " VISIBILIDADE_VENDAS, CONTA_CONTABIL) VALUES (16, 209, 'Retenção de IRRF', 'D', 1, '2.1.03.001')",
             "INSERT INTO KOVRA_FIS.TIPO_RETENCAO_IRRF (ID_TIPO_RETENCAO_IRRF, CODIGO_RETENCAO, DESCRICAO, ALIQUOTA)"
             " VALUES (2, 8045, 'Comissões e corretagens', 1.5)",
             "INSERT INTO KOVRA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO, FATURAMENTO, LIQUIDACAO)"
             " VALUES (900, 'Existente', 'S', 0, 100)",
             "INSERT INTO KOVRA_FIN.CRITERIO_COMISSAO_FIXA (ID_CRITERIO_COMISSAO_FIXA, ID_TIPO_COMISSAO,"
             " SEQUENCIAL_REGIAO_VENDA, CODIGO_CLIENTE, COMISSAO) VALUES (50, 900, 1, 10, 2.5)",
         })
      database_.Exec(sql);
    // Installed before the query opens, so any dialog raised while opening or posting is answered
    // by the script; the destructor detaches it again.
    script_ = &vcl::TScriptedWindowSystem::Install();
    // Wires the query to update_ with the fixed-criterion table description, so posted rows can
    // later be written by AplicaAtualizacoes.
    commission::PreparaDataSet(criterios_, update_, commission::ComissaoFixa());
    // Runs the validation on every Post. A refused row makes Post throw EAbort, which Grava
    // catches.
    criterios_.BeforePost = [](vcl::TDataSet& criterio) { commission::ValidaCriterioFixo(criterio, nullptr); };
    // Set before Open, so only the criteria of type 900 are loaded.
    criterios_.ParamByName("id_tipo_comissao").SetValue(900);
    criterios_.Open();
  }
  ~RegrasListasTest() override { vcl::SetWindowSystem(nullptr); }

  // A criterion typed as the dialog writes it and saved as the dialog saves it; a refused one stays in insertion.
  bool Grava(const std::map<std::string, vcl::Variant>& valores) {
    // Insert comes before any field is set, and the type key is filled before the caller's values.
    // std::map visits keys in sorted order, so fields are set alphabetically, not in the order
    // they are listed.
    criterios_.Insert();
    criterios_.FieldByName("ID_TIPO_COMISSAO").SetValue(900);
    for (const auto& [campo, valor] : valores) criterios_.FieldByName(campo).SetValue(valor);
    try {
      criterios_.Post();
    } catch (const vcl::EAbort&) {
      // A refused post must leave the row in insertion. Cancel then drops it, so the next call
      // starts from browse.
      EXPECT_EQ(criterios_.State(), vcl::TDataSetState::dsInsert);
      criterios_.Cancel();
      return false;
    }
    // Posting alone does not reach the table; only after this call does Criterios() count the new
    // row.
    commission::AplicaAtualizacoes(criterios_);
    return true;
  }

  void EsperaErro(const std::string& mensagem) {
    // Answers an mtError dialog with only an OK button by pressing OK.
    script_->ExpectMessageWithFlags(mensagem, vcl::MessageDlgFlags(vcl::TMsgDlgType::mtError, vcl::mbOK), vcl::IDOK);
  }
  void EsperaAtencao(const std::string& mensagem) {
    script_->ExpectMessage(mensagem, vcl::IDOK, [](const vcl::TScriptedWindowSystem::TShownDialog& box) {
      EXPECT_EQ(box.caption, "Atenção");
    });
  }
  std::int64_t Criterios() {
    // Reads the table directly, so it counts stored rows only, never rows still pending in the
    // query.
    return database_.Value("SELECT COUNT(*) FROM KOVRA_FIN.CRITERIO_COMISSAO_FIXA").AsInteger();
  }

  vcl::TQuery criterios_;
  vcl::TUpdateSQL update_;
  vcl::TScriptedWindowSystem* script_ = nullptr;
};

TEST_F(RegrasListasTest, AFixedCriterionNeedsADimensionOrARateWithinItsBounds) {
  struct TCaso {
    const char* Nome;
    std::map<std::string, vcl::Variant> Valores;
    std::optional<std::string> Erro;
    std::optional<std::string> Atencao;
  };
  // The cases: no field and 0 % is refused with an error; a rate alone is accepted; 999 is the
  // highest accepted rate and 999.01 is refused; -0.01 is refused; a client alone with 0 % is
  // accepted. So a zero rate passes once any dimension is given.
  const TCaso casos[] = {
      {"nada, 0 %", {}, kAlgumCampo, {}},
      {"só 5 %", {{"COMISSAO", 5}}, {}, {}},
      {"999 %", {{"COMISSAO", 999}, {"SEQUENCIAL_REGIAO_VENDA", 2}}, {}, {}},
      {"999,01 %", {{"COMISSAO", 999.01}, {"SEQUENCIAL_REGIAO_VENDA", 1}}, {}, kMaior},
      {"-0,01 %", {{"COMISSAO", -0.01}, {"SEQUENCIAL_REGIAO_VENDA", 1}}, {}, kMenor},
      {"só um cliente, 0 %", {{"CODIGO_CLIENTE", 11}}, {}, {}},
  };
  for (const TCaso& caso : casos) {
    SCOPED_TRACE(caso.Nome);
    const std::int64_t antes = Criterios();
    if (caso.Erro) EsperaErro(*caso.Erro);
    if (caso.Atencao) EsperaAtencao(*caso.Atencao);
    // Either kind of message means refusal, so the count must stay unchanged. Otherwise it grows
    // by exactly one, for example 1 to 2 for "só 5 %".
    const bool recusado = caso.Erro || caso.Atencao;
    EXPECT_EQ(Grava(caso.Valores), !recusado);
    EXPECT_EQ(Criterios(), antes + (recusado ? 0 : 1));
    // Checked inside the loop, so each case's queued message must be consumed by that same case.
    script_->VerifyDone();
  }
}

TEST_F(RegrasListasTest, TypedCodesBecomeKeysAndAPriceTableMustExistUncancelled) {
  EsperaErro(kTabela);
  // Number 20 exists but belongs to cancelled table 5, and number 30 exists nowhere. Both get the
  // same error.
  EXPECT_FALSE(Grava({{"COMISSAO", 1}, {"NUMERO_TABELA", 20}}));
  EsperaErro(kTabela);
  EXPECT_FALSE(Grava({{"COMISSAO", 1}, {"NUMERO_TABELA", 30}}));
  EXPECT_TRUE(Grava({{"COMISSAO", 1}, {"NUMERO_TABELA", " 10 "}, {"CODIGO_LINHA", "BOV"}, {"CODIGO_PRODUTO", "1001"}}));
  script_->VerifyDone();
  EXPECT_EQ(database_.Value("SELECT SEQUENCIAL_TABELA_PRECO || '/' || SEQUENCIAL_LINHA || '/' || SEQUENCIAL_PRODUTO"
                            " FROM KOVRA_FIN.CRITERIO_COMISSAO_FIXA WHERE ID_CRITERIO_COMISSAO_FIXA <> 50")
                .AsString(),
            "4/7/3");

  // Clearing the number of a stored criterion takes its price table away; an unknown line code leaves no line.
  criterios_.Close();
  // Reopening reloads the stored rows, so Locate finds the criterion saved above and Edit works on
  // it.
  criterios_.Open();
  ASSERT_TRUE(criterios_.Locate("NUMERO_TABELA", 10));
  criterios_.Edit();
  criterios_.FieldByName("NUMERO_TABELA").SetValue(vcl::Variant::Null());
  criterios_.FieldByName("CODIGO_LINHA").SetValue("XXX");
  // No message is queued, so this post must pass silently: a criterion with neither a price-table
  // number nor a line still has its product and its rate.
  criterios_.Post();
  commission::AplicaAtualizacoes(criterios_);
  EXPECT_EQ(database_.Value("SELECT COUNT(*) FROM KOVRA_FIN.CRITERIO_COMISSAO_FIXA WHERE ID_CRITERIO_COMISSAO_FIXA"
                            " <> 50 AND SEQUENCIAL_TABELA_PRECO IS NULL AND SEQUENCIAL_LINHA IS NULL"
                            " AND SEQUENCIAL_PRODUTO = 3")
                .AsInteger(),
            1);
}

TEST_F(RegrasListasTest, ACriterionEqualToAStoredOneIsRefusedWithTheStoredRate) {
  // Accepted because client 11 differs from criterion 50's client 10, even though the region is
  // the same.
  EXPECT_TRUE(Grava({{"COMISSAO", 3}, {"SEQUENCIAL_REGIAO_VENDA", 1}, {"CODIGO_CLIENTE", 11}}));
  // Lines are joined with "\r\n", and the rate quoted is the stored 2.5, not the 4 being typed.
  EsperaAtencao(
      "Já existe um Critério de Comissão Fixa com esse mesmo dados: \r\n"
      "Região de Venda, Tipo Linha Produto, Produto e Cliente. Por favor Verifique!\r\n"
      "Comissão Já lançada pra esse critério com o Percentual de 2.5 %");
  EXPECT_FALSE(Grava({{"COMISSAO", 4}, {"SEQUENCIAL_REGIAO_VENDA", 1}, {"CODIGO_CLIENTE", 10}}));
  script_->VerifyDone();
  // Criterion 50 plus the one saved at the start of this test.
  EXPECT_EQ(Criterios(), 2);

  // A stored criterion changed into itself is not its own duplicate.
  criterios_.Close();
  criterios_.Open();
  ASSERT_TRUE(criterios_.Locate("ID_CRITERIO_COMISSAO_FIXA", 50));
  criterios_.Edit();
  criterios_.FieldByName("COMISSAO").SetValue(2.75);
  // No message is queued, so the duplicate check must not match the edited row against its own
  // stored self.
  criterios_.Post();
  commission::AplicaAtualizacoes(criterios_);
  EXPECT_EQ(database_.Value("SELECT COMISSAO FROM KOVRA_FIN.CRITERIO_COMISSAO_FIXA WHERE ID_CRITERIO_COMISSAO_FIXA = 50")
                .AsFloat(),
            2.75);
}

TEST_F(RegrasListasTest, AnOnPricePremiumTakesTheKeysOfItsCodesOrNone) {
  vcl::TQuery premios;
  vcl::TUpdateSQL update;
  // A premium query with its own update object, filtered to type 900. ResolveCriterioSobrePreco is
  // called directly here, not through a post.
  commission::PreparaDataSet(premios, update, commission::CriterioSobrePreco());
  premios.ParamByName("id_tipo_comissao").SetValue(900);
  premios.Open();
  premios.Insert();
  premios.FieldByName("CODIGO_LINHA").SetValue("BOV");
  premios.FieldByName("CODIGO_CONDICAO_PAGAMENTO").SetValue("30D");
  commission::ResolveCriterioSobrePreco(premios);
  EXPECT_EQ(premios.FieldByName("SEQUENCIAL_LINHA").AsInteger(), 7);
  EXPECT_EQ(premios.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").AsInteger(), 6);
  premios.FieldByName("CODIGO_LINHA").SetValue("XXX");
  premios.FieldByName("CODIGO_CONDICAO_PAGAMENTO").SetValue(vcl::Variant::Null());
  // An unknown line code and a null condition code both clear the keys found earlier.
  commission::ResolveCriterioSobrePreco(premios);
  EXPECT_TRUE(premios.FieldByName("SEQUENCIAL_LINHA").IsNull());
  EXPECT_TRUE(premios.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").IsNull());
}

// Unlike the premium resolution, the tax resolution keeps the keys it already holds when a code is
// unknown (999) or null.
TEST_F(RegrasListasTest, ATaxKeepsItsKeysWhenItsCodesNameNothing) {
  vcl::TQuery impostos;
  vcl::TUpdateSQL update;
  commission::PreparaDataSet(impostos, update, commission::Impostos());
  impostos.ParamByName("id_tipo_comissao").SetValue(900);
  impostos.Open();
  impostos.Insert();
  impostos.FieldByName("CODIGO_ESPECIE").SetValue(209);
  impostos.FieldByName("CODIGO_RETENCAO").SetValue(8045);
  commission::ResolveImposto(impostos);
  EXPECT_EQ(impostos.FieldByName("SEQUENCIAL_ESPECIE_COMISSAO").AsInteger(), 16);
  EXPECT_EQ(impostos.FieldByName("ID_TIPO_RETENCAO_IRRF").AsInteger(), 2);
  impostos.FieldByName("CODIGO_ESPECIE").SetValue(999);
  impostos.FieldByName("CODIGO_RETENCAO").SetValue(vcl::Variant::Null());
  commission::ResolveImposto(impostos);
  EXPECT_EQ(impostos.FieldByName("SEQUENCIAL_ESPECIE_COMISSAO").AsInteger(), 16);
  EXPECT_EQ(impostos.FieldByName("ID_TIPO_RETENCAO_IRRF").AsInteger(), 2);
}

}  // namespace
}  // namespace kovra::test
