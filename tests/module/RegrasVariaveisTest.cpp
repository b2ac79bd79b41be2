/*
 * Tests the rules of the commission-type editor's volume-band, award-band and variable-band
 * datasets, using the editor that EditorFixture opens over the demo data plus three types of its
 * own. The fixture creates the two global search forms before OpenEditor and frees them
 * afterwards. Volume makes a type the list's current row and reloads its volume bands. Grava sets
 * values, posts and applies them, while the caller chooses Insert or Edit first. Tests queue the
 * "Atenção" boxes they expect before posting and call VerifyDone afterwards. Faixas reads
 * "count/sum of indicators" straight from the table.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "commission/ComissaoDataSet.h"
#include "commission/ComissaoTabelas.h"
#include "commission/RegrasVariaveis.h"
#include "commission/U_Tipo_Comissao_Detalhe.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal5.h"
#include "platform/core/Exceptions.h"
#include "platform/data/DataSource.h"
#include "platform/data/Database.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScriptedWindowSystem.h"
#include "session/ModuleState.h"
#include "tests/module/EditorFixture.h"

// The rules of the editor's volume, award and variable band datasets, on the editor's own datasets over the demo
// data and the real tables.
namespace kovra::test {
namespace {

using namespace commission;

// Expected when a band without an indicator is posted for a type whose stored bands have one, as
// type 902 shows below.
constexpr const char* kSemIndicador =
    "Atenção! Não é permitido informar registro sem \"Indicador Comercial\" quando existe registro com \"Indicador "
    "Comercial\" informado.";
// The opposite case: a band with an indicator posted for a type whose stored bands have none, as
// type 901 shows below.
constexpr const char* kComIndicador =
    "Atenção! Não é permitido informar registro com \"Indicador Comercial\" quando existe registro sem \"Indicador "
    "Comercial\" informado.";

// Types of their own: 900 without bands, 901 with one band without an indicator, 902 with two bands of indicator 1.
class RegrasVariaveisTest : public EditorFixture {
 protected:
  // The demo data is loaded first, so the rows below are added on top of it. Type 902's two bands
  // both carry indicator 1, which makes Faixas(902) start at "2/2".
  RegrasVariaveisTest() {
    database_.FillDemo();
    for (const char* sql : {
             "INSERT INTO KOVRA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO, FATURAMENTO, LIQUIDACAO)"
             " VALUES (900, 'Sem faixas', 'S', 0, 100)",
             "INSERT INTO KOVRA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO, FATURAMENTO, LIQUIDACAO)"
             " VALUES (901, 'Sem indicador', 'S', 0, 100)",
             "INSERT INTO KOVRA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO, FATURAMENTO, LIQUIDACAO)"
             " VALUES (902, 'Com indicador', 'V', 0, 100)",
             "INSERT INTO KOVRA_FIN.COMISSAO_VARIAVEL_VOLUME (ID_COMISSAO_VARIAVEL_VOLUME, ID_TIPO_COMISSAO,"
             " FAIXA_INICIAL, FAIXA_FINAL, ALIQUOTA, BASE_CALCULO) VALUES (9011, 901, 0, 1000, 1, 'P')",
             "INSERT INTO KOVRA_FIN.COMISSAO_VARIAVEL_VOLUME (ID_COMISSAO_VARIAVEL_VOLUME, ID_TIPO_COMISSAO, "
             "ID_META_VENDA,"
             " FAIXA_INICIAL, FAIXA_FINAL, ALIQUOTA, BASE_CALCULO) VALUES (9021, 902, 1, 0, 500, 1, 'Q')",
             "INSERT INTO KOVRA_FIN.COMISSAO_VARIAVEL_VOLUME (ID_COMISSAO_VARIAVEL_VOLUME, ID_TIPO_COMISSAO, "
             "ID_META_VENDA,"
             " FAIXA_INICIAL, FAIXA_FINAL, ALIQUOTA, BASE_CALCULO) VALUES (9022, 902, 1, 500, 1000, 2, 'Q')",
         })
      database_.Exec(sql);
    // Assigned to the globals before OpenEditor. The destructor deletes them in reverse order and
    // resets them to null, so no later test sees a dangling form.
    F_PesquisaGlobal = new TF_PesquisaGlobal(&application_);
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5(&application_);
    OpenEditor();
  }
  ~RegrasVariaveisTest() override {
    delete F_PesquisaGlobal5;
    delete F_PesquisaGlobal;
    F_PesquisaGlobal5 = nullptr;
    F_PesquisaGlobal = nullptr;
  }

  // The type becomes the list's current row and its volume bands are read, as the editor's opening does.
  vcl::TQuery& Volume(double tipo) {
    // EXPECT rather than ASSERT, so a missing type is reported but the query is still reloaded.
    EXPECT_TRUE(list_.Locate("ID_TIPO_COMISSAO", tipo));
    vcl::TQuery& volume = *editor_->qryComissaoVarVolume;
    // Closed before the parameter changes so that Open reads the bands of the new type, not those
    // already loaded.
    volume.Close();
    volume.ParamByName("id_tipo_comissao").SetValue(tipo);
    volume.Open();
    return volume;
  }

  // Posts the row with the values written in, as a dialog's save does; a refused row stays in editing and is then
  // given up.
  bool Grava(vcl::TQuery& query, const std::map<std::string, vcl::Variant>& valores) {
    // No Insert here: the caller has already called Insert or Edit, which lets the same helper
    // test edits.
    for (const auto& [campo, valor] : valores) query.FieldByName(campo).SetValue(valor);
    try {
      query.Post();
    } catch (const vcl::EAbort&) {
      // A refused row may be in insertion or in editing, so the check only requires that it has
      // left browse.
      EXPECT_NE(query.State(), vcl::TDataSetState::dsBrowse);
      query.Cancel();
      return false;
    }
    AplicaAtualizacoes(query);
    return true;
  }

  void EsperaAtencao(const std::string& mensagem) {
    script_->ExpectMessage(mensagem, vcl::IDOK, [](const vcl::TScriptedWindowSystem::TShownDialog& box) {
      EXPECT_EQ(box.caption, "Atenção");
      // The box must also show only an OK button and the error icon.
      EXPECT_EQ(box.flags, vcl::MB_OK | vcl::MB_ICONERROR);
    });
  }

  std::string Faixas(double tipo) {
    // COALESCE turns the sum for a type without bands into 0, so such a type reads "0/0" rather
    // than a null result.
    return database_
        .Value(
            "SELECT COUNT(*) || '/' || COALESCE(SUM(ID_META_VENDA), 0) FROM KOVRA_FIN.COMISSAO_VARIAVEL_VOLUME"
            " WHERE ID_TIPO_COMISSAO = :t",
            {{"t", tipo}})
        .AsString();
  }
};

TEST_F(RegrasVariaveisTest, AVolumeBandIsCheckedStepByStepBeforeItIsPosted) {
  const vcl::Variant nada = vcl::Variant::Null();
  struct TCaso {
    const char* Nome;
    std::map<std::string, vcl::Variant> Valores;  // over a new band: P, 0 to 0, 0 %
    std::optional<std::string> Recusa;
  };
  // The order of the checks shows in the cases. Range presence and order come first, even when the
  // rate is also missing. A missing rate comes before a blank base. A blank base comes before the
  // rate's bounds (1000). The bounds come before the indicator rule. Ranges print with two
  // decimals and no thousands separator, for example "[1234567.50]".
  const TCaso casos[] = {
      {"sem faixa inicial nem final",
       {{"FAIXA_INICIAL", nada}, {"FAIXA_FINAL", nada}},
       "Atenção! É obrigatório informar a Faixa Inicial."},
      {"sem faixa final",
       {{"FAIXA_FINAL", nada}, {"ALIQUOTA", nada}},
       "Atenção! É obrigatório informar a Faixa Final."},
      {"de 10 a 5, sem alíquota",
       {{"FAIXA_INICIAL", 10}, {"FAIXA_FINAL", 5}, {"ALIQUOTA", nada}},
       "Atenção! A Faixa Final [5.00] não pode ser Menor que a Faixa Inicial [10.00]."},
      {"de 0 a 0", {}, "Atenção! A Faixa Final [0.00] não pode ser Igual a Faixa Inicial [0.00]."},
      {"sem separador de milhar",
       {{"FAIXA_INICIAL", 1234567.5}, {"FAIXA_FINAL", 1234567.5}},
       "Atenção! A Faixa Final [1234567.50] não pode ser Igual a Faixa Inicial [1234567.50]."},
      {"sem alíquota nem base",
       {{"FAIXA_FINAL", 100}, {"ALIQUOTA", nada}, {"BASE_CALCULO", nada}},
       "Atenção! É obrigatório informar o \"Aliquota Comissão\"."},
      {"base em branco, alíquota acima",
       {{"FAIXA_FINAL", 100}, {"BASE_CALCULO", " "}, {"ALIQUOTA", 1000}},
       "Atenção! É obrigatório informar a Base Cálculo."},
      {"999,01 %, com indicador",
       {{"FAIXA_FINAL", 100}, {"ALIQUOTA", 999.01}, {"ID_META_VENDA", 1}},
       "Atenção! Porcentagem de Alíquota Comissão é maior que 4 digitos. Por favor verifique!"},
      {"-0,01 %",
       {{"FAIXA_FINAL", 100}, {"ALIQUOTA", -0.01}},
       "Atenção! Porcentagem de Alíquota Comissão não pode ser Menor que 0(zero)%. Por favor verifique!"},
      {"com indicador", {{"FAIXA_FINAL", 100}, {"ALIQUOTA", 1}, {"ID_META_VENDA", 1}}, kComIndicador},
      {"999 %, sobrepondo a faixa guardada", {{"FAIXA_INICIAL", 500}, {"FAIXA_FINAL", 1500}, {"ALIQUOTA", 999}}, {}},
      {"negativas, 0 %", {{"FAIXA_INICIAL", -10}, {"FAIXA_FINAL", -5}, {"BASE_CALCULO", "V"}}, {}},
  };
  // Type 901 is used throughout; its stored band 9011 has no indicator, which is why the "com
  // indicador" case gets kComIndicador.
  vcl::TQuery& volume = Volume(901);
  for (const TCaso& caso : casos) {
    SCOPED_TRACE(caso.Nome);
    const std::string antes = Faixas(901);
    if (caso.Recusa) EsperaAtencao(*caso.Recusa);
    // Each case inserts a fresh row, so values not named in the case keep the new band's defaults.
    volume.Insert();
    EXPECT_EQ(Grava(volume, caso.Valores), !caso.Recusa);
    script_->VerifyDone();
    // A refusal must leave the table exactly as it was before the case.
    if (caso.Recusa) EXPECT_EQ(Faixas(901), antes) << "the database is as it was";
  }
  // Band 9011 plus the two accepted cases. The band from 500 to 1500 overlaps 9011, so no overlap
  // check exists.
  EXPECT_EQ(Faixas(901), "3/0");
}

TEST_F(RegrasVariaveisTest, ABandIsTiedToAnIndicatorExactlyWhenTheTypesStoredBandsAre) {
  struct TCaso {
    double Tipo;
    vcl::Variant Indicador;
    const char* Recusa;
  };
  // Only the presence of an indicator is compared: type 902 accepts indicator 2 even though its
  // bands use 1. Type 900 has no bands, so either choice passes.
  const TCaso casos[] = {
      {900, 1, nullptr},
      {900, vcl::Variant::Null(), nullptr},
      {901, 2, kComIndicador},
      {901, vcl::Variant::Null(), nullptr},
      {902, vcl::Variant::Null(), kSemIndicador},
      {902, 2, nullptr},
  };
  for (const TCaso& caso : casos) {
    SCOPED_TRACE(caso.Tipo);
    vcl::TQuery& volume = Volume(caso.Tipo);
    // Each case of the type without bands starts without any.
    if (caso.Tipo == 900) database_.Exec("DELETE FROM KOVRA_FIN.COMISSAO_VARIAVEL_VOLUME WHERE ID_TIPO_COMISSAO = 900");
    if (caso.Recusa) EsperaAtencao(caso.Recusa);
    volume.Insert();
    EXPECT_EQ(
        Grava(volume,
              {{"FAIXA_INICIAL", 2000}, {"FAIXA_FINAL", 3000}, {"ALIQUOTA", 1}, {"ID_META_VENDA", caso.Indicador}}),
        caso.Recusa == nullptr);
    script_->VerifyDone();
  }
  // 901 gains only the band without an indicator, giving "2/0". 902 gains the band with indicator
  // 2, giving 1 + 1 + 2 = 4 and "3/4".
  EXPECT_EQ(Faixas(901), "2/0");
  EXPECT_EQ(Faixas(902), "3/4");

  // The only stored band of a type is itself a band without an indicator: giving it one is refused too.
  database_.Exec(
      "DELETE FROM KOVRA_FIN.COMISSAO_VARIAVEL_VOLUME WHERE ID_TIPO_COMISSAO = 901 AND FAIXA_INICIAL = 2000");
  vcl::TQuery& volume = Volume(901);
  // Only band 9011 is left, and it has no indicator.
  ASSERT_EQ(volume.RecordCount(), 1);
  EsperaAtencao(kComIndicador);
  volume.Edit();
  // Editing the only band to carry an indicator is refused: the row's own stored version counts as
  // a band without an indicator.
  EXPECT_FALSE(Grava(volume, {{"ID_META_VENDA", 3}}));
  script_->VerifyDone();
  EXPECT_EQ(Faixas(901), "1/0");
}

TEST_F(RegrasVariaveisTest, AVolumeBandShowsItsBaseAndFormatsItsNumbers) {
  vcl::TQuery& volume = Volume(900);
  // Rates use "0.00" and ranges ",0.00". The comma adds thousands separators, so a final range of
  // 10000 displays as "10,000.00".
  EXPECT_EQ(volume.FieldByName("ALIQUOTA").DisplayFormat(), "0.00");
  EXPECT_EQ(volume.FieldByName("FAIXA_INICIAL").DisplayFormat(), ",0.00");
  EXPECT_EQ(volume.FieldByName("FAIXA_FINAL").DisplayFormat(), ",0.00");
  // std::map iterates P, Q and V in sorted order. Each pass saves a band from 0 to 10000, and type
  // 900 has no indicator bands to conflict with.
  for (const auto& [base, descricao] : std::map<std::string, std::string>{
           {"P", "Sobre Peso Vendido"}, {"V", "Sobre Valor Vendido"}, {"Q", "Sobre Quantidade Vendida"}}) {
    volume.Insert();
    EXPECT_EQ(volume.FieldByName("BASE_CALCULO").AsString(), "P") << "a new band is by weight";
    ASSERT_TRUE(Grava(volume, {{"FAIXA_FINAL", 10000}, {"ALIQUOTA", 1.5}, {"BASE_CALCULO", base}}));
    // The description field is read from the posted row, so it must follow BASE_CALCULO once the
    // row is saved.
    EXPECT_EQ(volume.FieldByName("BASE_CALCULO_DESCRICAO").AsString(), descricao);
  }
  EXPECT_EQ(volume.FieldByName("FAIXA_FINAL").DisplayText(), "10,000.00");
}

TEST_F(RegrasVariaveisTest, AVolumeDeletionIsStoredAtOnceOrListedAgain) {
  vcl::TQuery& volume = Volume(902);
  ASSERT_TRUE(volume.Locate("ID_COMISSAO_VARIAVEL_VOLUME", 9021));
  // Deleting is written to the table at once: nothing stays pending, and Faixas drops from "2/2"
  // to "1/1".
  volume.Delete();
  EXPECT_FALSE(volume.UpdatesPending());
  EXPECT_EQ(Faixas(902), "1/1");

  // Another user deleted the band meanwhile: nothing is stored and the band is listed as before.
  database_.Exec("DELETE FROM KOVRA_FIN.COMISSAO_VARIAVEL_VOLUME WHERE ID_COMISSAO_VARIAVEL_VOLUME = 9022");
  // The band has already gone from the table, so Delete throws. The row stays listed, no update is
  // left pending and no transaction is left open.
  EXPECT_THROW(volume.Delete(), vcl::Exception);
  EXPECT_EQ(volume.RecordCount(), 1);
  EXPECT_FALSE(volume.UpdatesPending());
  EXPECT_FALSE(dataBase_.InTransaction());
}

TEST_F(RegrasVariaveisTest, AwardBandsAreThoseOfTheCurrentIndicatorAndAChangeIsStoredAtOnce) {
  // An award band for indicator 3 of type 900, with rate 1 and kind 'F', inserted straight into
  // the table.
  database_.Exec(
      "INSERT INTO KOVRA_FIN.COMISSAO_VARIAVEL_INDICADOR (ID_COMISSAO_VARIAVEL_INDICADOR, ID_META_VENDA,"
      " ID_TIPO_COMISSAO, FAIXA_INICIAL, FAIXA_FINAL, ALIQUOTA, TIPO_COMISSAO, COR) VALUES (9001, 3, 900, 0, 99.99, 1, "
      "'F', 0)");
  ASSERT_TRUE(list_.Locate("ID_TIPO_COMISSAO", 900));
  vcl::TQuery& metas = *editor_->qryMetas;
  metas.ParamByName("id_tipo_comissao").SetValue(900);
  metas.Open();
  // The award query follows the current indicator, so locating indicator 3 decides which bands
  // Open loads.
  ASSERT_TRUE(metas.Locate("ID_META_VENDA", 3));
  vcl::TQuery& premios = *editor_->qryComissaoVarIndicador;
  premios.Open();
  ASSERT_EQ(premios.RecordCount(), 1);
  EXPECT_EQ(premios.FieldByName("ALIQUOTA").DisplayFormat(), "0.00");
  EXPECT_EQ(premios.FieldByName("FAIXA_INICIAL").DisplayText(), "0.00");
  EXPECT_EQ(premios.FieldByName("FAIXA_FINAL").DisplayText(), "99.99");

  // A change posted in the grid is stored at once; inside a dialog's save it is left to that save.
  premios.Edit();
  premios.FieldByName("ALIQUOTA").SetValue(2.5);
  premios.Post();
  // Outside a transaction the post is applied immediately.
  EXPECT_FALSE(premios.UpdatesPending());
  EXPECT_EQ(
      database_
          .Value(
              "SELECT ALIQUOTA FROM KOVRA_FIN.COMISSAO_VARIAVEL_INDICADOR WHERE ID_COMISSAO_VARIAVEL_INDICADOR = 9001")
          .AsFloat(),
      2.5);
  dataBase_.StartTransaction();
  premios.Edit();
  premios.FieldByName("TIPO_COMISSAO").SetValue("V");
  premios.Post();
  // Inside a transaction started on dataBase_, the post stays pending. The caller must apply,
  // commit and then CommitUpdates, in that order.
  EXPECT_TRUE(premios.UpdatesPending());
  premios.ApplyUpdates();
  dataBase_.Commit();
  premios.CommitUpdates();
  EXPECT_EQ(database_
                .Value("SELECT TIPO_COMISSAO || ALIQUOTA FROM KOVRA_FIN.COMISSAO_VARIAVEL_INDICADOR"
                       " WHERE ID_COMISSAO_VARIAVEL_INDICADOR = 9001")
                .AsString(),
            "V2.5");

  // A new award band belongs to the type and to the current indicator.
  premios.Insert();
  // A new band is filled from the type (900), the current indicator (3) and the default kind "F".
  EXPECT_EQ(premios.FieldByName("ID_TIPO_COMISSAO").AsInteger(), 900);
  EXPECT_EQ(premios.FieldByName("ID_META_VENDA").AsInteger(), 3);
  EXPECT_EQ(premios.FieldByName("TIPO_COMISSAO").AsString(), "F");
  premios.Cancel();

  ASSERT_TRUE(metas.Locate("ID_META_VENDA", 1));
  premios.Close();
  premios.Open();
  // Indicator 1 has no award bands, so reopening after moving to it lists none.
  EXPECT_TRUE(premios.IsEmpty());
}

TEST_F(RegrasVariaveisTest, AVariableBandIsDescribedByItsKindAndTakesTheKeysOfItsCodes) {
  // SE and the empty code get the same text as MI.
  const std::pair<const char*, const char*> tipos[] = {
      {"IN", "Inadimplência"},
      {"CO", "Cobertura de Cadastro"},
      {"CA", "Cobertura de Cota"},
      {"VI", "Positivação de Visitas"},
      {"LU", "Margem de Lucro(Tabela Preços)"},
      {"EX", "Cobertura Cota - Prêmio Extra"},
      {"MI", "Cobertura Cota - MIX"},
      {"SE", "Cobertura Cota - MIX"},
      {"", "Cobertura Cota - MIX"},
  };
  for (const auto& [tipo, descricao] : tipos) EXPECT_EQ(DescricaoTipoVariavel(tipo), descricao) << tipo;

  ASSERT_TRUE(list_.Locate("ID_TIPO_COMISSAO", 900));
  vcl::TQuery& variaveis = *editor_->Q_Tipo_Comissao_Variavel;
  variaveis.ParamByName("id_tipo_comissao").SetValue(900);
  variaveis.Open();
  // Both "##0.00" formats show two decimals, and the prize value adds a currency prefix and
  // thousands separators.
  EXPECT_EQ(variaveis.FieldByName("PREMIO").DisplayFormat(), "##0.00");
  EXPECT_EQ(variaveis.FieldByName("FAIXA_FINAL").DisplayFormat(), "##0.00");
  EXPECT_EQ(variaveis.FieldByName("VALOR_PREMIO").DisplayFormat(), "R$###,##0.00");
  variaveis.Insert();
  // A new variable band starts with the MIX description before any kind is chosen.
  EXPECT_EQ(variaveis.FieldByName("DESCRICAO").AsString(), "Cobertura Cota - MIX");
  const std::string linha = database_.Value("SELECT MIN(CODIGO_LINHA) FROM KOVRA_VEN.LINHA").AsString();
  const vcl::Variant especie = database_.Value("SELECT MIN(CODIGO_ESPECIE) FROM KOVRA_FIN.ESPECIE_COMISSAO");
  variaveis.FieldByName("TIPO").SetValue("IN");
  variaveis.FieldByName("CODIGO_LINHA").SetValue(linha);
  // The kind code goes into the field named "Código". Its key and the line's key are resolved on
  // save, and the join below proves both were stored.
  variaveis.FieldByName("Código").SetValue(especie);
  ASSERT_TRUE(Grava(variaveis, {}));
  EXPECT_EQ(
      database_
          .Value(
              "SELECT COUNT(*) FROM KOVRA_FIN.TIPO_COMISSAO_VARIAVEL TV"
              " JOIN KOVRA_VEN.LINHA LI ON LI.SEQUENCIAL_LINHA = TV.SEQUENCIAL_LINHA"
              " JOIN KOVRA_FIN.ESPECIE_COMISSAO EC ON EC.SEQUENCIAL_ESPECIE_COMISSAO = TV.SEQUENCIAL_ESPECIE_COMISSAO"
              " WHERE TV.ID_TIPO_COMISSAO = 900 AND LI.CODIGO_LINHA = :l AND EC.CODIGO_ESPECIE = :e",
              {{"l", linha}, {"e", especie}})
          .AsInteger(),
      1);

  // Codes that name nothing leave no keys.
  variaveis.Edit();
  variaveis.FieldByName("CODIGO_LINHA").SetValue("???");
  variaveis.FieldByName("Código").SetValue(vcl::Variant::Null());
  // An unknown line code and a null kind code both save with null keys, unlike the tax resolution,
  // which keeps old keys.
  ASSERT_TRUE(Grava(variaveis, {}));
  EXPECT_EQ(database_
                .Value("SELECT COUNT(*) FROM KOVRA_FIN.TIPO_COMISSAO_VARIAVEL WHERE ID_TIPO_COMISSAO = 900"
                       " AND SEQUENCIAL_LINHA IS NULL AND SEQUENCIAL_ESPECIE_COMISSAO IS NULL")
                .AsInteger(),
            1);
}

TEST_F(RegrasVariaveisTest, TheIndicatorListDrawsItsCurrentRowWhiteOnDarkBlue) {
  ASSERT_TRUE(list_.Locate("ID_TIPO_COMISSAO", 900));
  vcl::TQuery& metas = *editor_->qryMetas;
  metas.ParamByName("id_tipo_comissao").SetValue(900);
  metas.Open();
  // Indicator 2 is located before the grid is read, so the styles below reflect that position.
  ASSERT_TRUE(metas.Locate("ID_META_VENDA", 2));
  vcl::TcxGridDBTableView& view = *editor_->Lista_Indicadores.View;
  vcl::TcxGridDBColumn& coluna = view.Columns(1);
  EXPECT_EQ(coluna.Caption(), "Possui Regras");
  EXPECT_EQ(view.CellText(2, coluna), "Não");
  // Row 2 of the indicator column gets this colour and a white font, while row 1's first column
  // keeps clWindow.
  EXPECT_EQ(view.CellStyle(2, coluna).Color, 6956042);
  EXPECT_EQ(view.CellStyle(2, coluna).FontColor, vcl::clWhite);
  EXPECT_EQ(view.CellStyle(1, view.Columns(0)).Color, vcl::clWindow);
}

}  // namespace
}  // namespace kovra::test
