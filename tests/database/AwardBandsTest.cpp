/*
 * Checks the stored procedure that copies an indicator's performance bands into award bands for
 * one commission type. Each test runs on demo data plus a commission type of its own, made in
 * SetUp. The procedure is called through CreateBands, and its rows are read back through Bands.
 * Both are keyed by the fixture's `type_`, so rows the demo data holds for other types never show
 * up.
 */
#include "DatabaseFixture.h"

namespace kovra::database::testing {
namespace {

using Table = std::vector<std::vector<std::string>>;

// Binds the indicator and the type by name. CreateBands and the refusal test both run it.
const std::string kCreateBands =
    "BEGIN KOVRA_VEN.PKG_META_VENDA_DESEMPENHO.inserir_Variacao_Da_Comissao(:p_id_meta_venda, :p_id_tipo_comissao); "
    "END;";
// Ordered by band start, so the tests can compare whole tables row by row.
const std::string kAwardBands =
    "SELECT FAIXA_INICIAL, FAIXA_FINAL, ALIQUOTA, TIPO_COMISSAO, COR FROM KOVRA_FIN.COMISSAO_VARIAVEL_INDICADOR\n"
    " WHERE ID_META_VENDA = :id_meta_venda AND ID_TIPO_COMISSAO = :id_tipo_comissao\n ORDER BY FAIXA_INICIAL";
// The indicator list of the editor: every indicator, with whether the type has award bands for it.
const std::string kIndicators =
    "SELECT M.ID_META_VENDA, M.DESCRICAO, :id_tipo_comissao ID_TIPO_COMISSAO,\n"
    "       (SELECT COUNT(*) FROM KOVRA_FIN.COMISSAO_VARIAVEL_INDICADOR C\n"
    "         WHERE C.ID_META_VENDA = M.ID_META_VENDA AND C.ID_TIPO_COMISSAO = :id_tipo_comissao) INDICADOR,\n"
    "       DECODE((SELECT COUNT(*) FROM KOVRA_FIN.COMISSAO_VARIAVEL_INDICADOR C\n"
    "                WHERE C.ID_META_VENDA = M.ID_META_VENDA AND C.ID_TIPO_COMISSAO = :id_tipo_comissao), 0, 'Não',"
    " 'Sim') POSSUI_REGRAS\n"
    "  FROM KOVRA_VEN.META_VENDA M\n ORDER BY M.ID_META_VENDA";

// Gives every test a fresh commission type, so the bands a test creates are the only ones under
// `type_`.
class AwardBandsTest : public DatabaseTest {
 protected:
  // FillDemo must come first, because the procedure copies from the demo indicators' performance
  // bands.
  void SetUp() override {
    DatabaseTest::SetUp();
    FillDemo();
    // Takes the key from the type sequence, so the inserted row cannot clash with the demo's
    // types. COMPOSICAO 'S' is the method whose pages list award bands.
    type_ = Value("SELECT KOVRA_FIN.SQ_Tipo_comissao.NEXTVAL SEQUENCIAL FROM DUAL").AsInteger();
    Exec("INSERT INTO KOVRA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (:id, 'Metas', 'S')",
         {{"id", type_}});
  }

  // The call throws the database error when the procedure refuses the indicator or the type.
  void CreateBands(int indicator) {
    Exec(kCreateBands, {{"p_id_meta_venda", indicator}, {"p_id_tipo_comissao", type_}});
  }
  // Each value comes back as text, in the five columns of kAwardBands.
  Table Bands(int indicator) { return Rows(kAwardBands, {{"id_meta_venda", indicator}, {"id_tipo_comissao", type_}}); }

  // Holds zero until SetUp draws the real key.
  std::int64_t type_ = 0;
};

// Indicator 1 has five performance bands, and each is copied with its range, rate and colour. The
// rate type comes out as 'F' on every row.
TEST_F(AwardBandsTest, BandsAreCopiedFromThePerformanceBandsWithTheirColours) {
  CreateBands(1);
  EXPECT_EQ(Bands(1), (Table{{"0", "49.99", "0", "F", "0"},
                             {"50", "79.99", "1", "F", "255"},
                             {"80", "94.99", "2", "F", "33023"},
                             {"95", "99.99", "3", "F", "65535"},
                             {"100", "999", "5", "F", "65280"}}));
}

// The first call gives the parameters in reverse order by name and still creates the five bands.
// The second call uses a name the procedure lacks, which Oracle refuses at compile time.
TEST_F(AwardBandsTest, TheProcedureTakesItsArgumentsByName) {
  Exec("BEGIN KOVRA_VEN.PKG_META_VENDA_DESEMPENHO.inserir_Variacao_Da_Comissao(p_id_tipo_comissao => :tipo, "
       "p_id_meta_venda => 1); END;",
       {{"tipo", type_}});
  EXPECT_EQ(Bands(1).size(), 5u);
  // DatabaseErrorOf fails the test if the block raises nothing.
  const std::string error = DatabaseErrorOf([&] {
    Exec("BEGIN KOVRA_VEN.PKG_META_VENDA_DESEMPENHO.inserir_Variacao_Da_Comissao(p_id_tipo => :tipo, p_id_meta_venda => 1); END;",
         {{"tipo", type_}});
  });
  EXPECT_EQ(error, "ORA-06550: line 1, column 7:\nPLS-00306: wrong number or types of arguments in call to "
                   "'INSERIR_VARIACAO_DA_COMISSAO'");
}

// The edit moves the band at 100 to rate 7 and type 'V', and the band at 0 is deleted. The second
// call brings back the band at 0 and leaves the edited band as it is.
TEST_F(AwardBandsTest, CallingAgainAddsOnlyMissingBandsAndKeepsChanges) {
  CreateBands(4);
  Exec(
      "UPDATE KOVRA_FIN.COMISSAO_VARIAVEL_INDICADOR SET ALIQUOTA = 7, TIPO_COMISSAO = 'V'"
      " WHERE ID_TIPO_COMISSAO = :tipo AND FAIXA_INICIAL = 100",
      {{"tipo", type_}});
  Exec("DELETE FROM KOVRA_FIN.COMISSAO_VARIAVEL_INDICADOR WHERE ID_TIPO_COMISSAO = :tipo AND FAIXA_INICIAL = 0",
       {{"tipo", type_}});
  // Only the band deleted above is recreated, so the result holds no duplicates.
  CreateBands(4);
  EXPECT_EQ(
      Bands(4),
      (Table{{"0", "79.99", "0", "F", "255"}, {"80", "99.99", "2", "F", "65535"}, {"100", "999", "7", "V", "65280"}}));
}

// The list has one row per indicator in ID order. Column 3 counts the type's bands, and column 4
// is 'Sim' when that count is nonzero and 'Não' when it is zero.
TEST_F(AwardBandsTest, IndicatorListShowsWhichIndicatorsHaveRules) {
  CreateBands(2);
  CreateBands(8);  // an indicator without performance bands gets none
  const Table indicators = Rows(kIndicators, {{"id_tipo_comissao", type_}});
  // The demo data holds eight indicators. Rows 1 and 7 are the second and the last.
  ASSERT_EQ(indicators.size(), 8u);
  EXPECT_EQ(indicators[1][3], "5");
  EXPECT_EQ(indicators[1][4], "Sim");
  EXPECT_EQ(indicators[7][3], "0");
  EXPECT_EQ(indicators[7][4], "Não");
}

// NEXTVAL uses up one value, so the procedure's first band should take the next one. That holds
// only while nothing else draws from the sequence between the two calls.
TEST_F(AwardBandsTest, BandsAreKeyedFromTheirSequence) {
  // Read before the call, as a baseline for the band keys.
  const auto before = Value("SELECT KOVRA_FIN.SQ_COMISSAO_VARIAVEL_INDICADOR.NEXTVAL SEQUENCIAL FROM DUAL").AsInteger();
  CreateBands(1);
  EXPECT_EQ(Value("SELECT MIN(ID_COMISSAO_VARIAVEL_INDICADOR) FROM KOVRA_FIN.COMISSAO_VARIAVEL_INDICADOR"
                  " WHERE ID_TIPO_COMISSAO = :tipo",
                  {{"tipo", type_}})
                .AsInteger(),
            before + 1);
}

// Each missing key gets its own application error code, and the message names the refused value.
TEST_F(AwardBandsTest, UnknownIndicatorOrTypeIsRefused) {
  EXPECT_EQ(DatabaseErrorOf([&] { CreateBands(99); }), "ORA-20301: Indicador comercial 99 não cadastrado.");
  const std::string error = DatabaseErrorOf([&] {
    Exec(kCreateBands, {{"p_id_meta_venda", 1}, {"p_id_tipo_comissao", 999999}});
  });
  EXPECT_EQ(error, "ORA-20302: Tipo de comissão 999999 não cadastrado.");
}

}  // namespace
}  // namespace kovra::database::testing
