#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/boleto/U_MapeamentoDadosPlugBoleto.h"

namespace kovra::services {
namespace {

std::vector<std::string> Keys(const TListaDeDadosParaJSON& lista) {
  std::vector<std::string> keys;
  for (int i = 0; i < lista.Count(); ++i) keys.push_back(lista.Strings(i));
  return keys;
}

TEST(MapeamentoPlugBoleto, TheListsExistFromTheModulesLoadWithTheirEntries) {
  ASSERT_TRUE(MapaTitulo && MapaImpressao && MapaCedente && MapaConta && MapaConvenio);
  EXPECT_EQ(MapaTitulo->Count(), 58);
  EXPECT_EQ(MapaImpressao->Count(), 1);
  EXPECT_EQ(MapaCedente->Count(), 11);
  EXPECT_EQ(MapaConta->Count(), 10);
  EXPECT_EQ(MapaConvenio->Count(), 15);
}

TEST(MapeamentoPlugBoleto, ADataSetColumnLeadsToItsServiceFieldAndType) {
  struct TCase {
    const TListaDeDadosParaJSON* Lista;
    const char* Key;
    const char* Api;
    TJSONTipoCampo Tipo;
  };
  const TCase cases[] = {
      {MapaTitulo.get(), "VALOR", "TituloValor", TJSONTipoCampo::tpMoney},
      {MapaTitulo.get(), "LOCAL_PAGAMENTO", "TituloLocalPagamento", TJSONTipoCampo::tpString},
      {MapaTitulo.get(), "SacadoTelefone", "SacadoTelefone", TJSONTipoCampo::tpString},
      {MapaTitulo.get(), "DIAS_PROTESTO", "TituloPrazoProtesto", TJSONTipoCampo::tpString},
      {MapaImpressao.get(), "TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", TJSONTipoCampo::tpInteger},
      {MapaConta.get(), "ContaValidacaoAtiva", "", TJSONTipoCampo::tpBoolean},
      {MapaConvenio.get(), "Conta", "", TJSONTipoCampo::tpInteger},
      {MapaConvenio.get(), "ConvenioNossoNumeroBanco", "", TJSONTipoCampo::tpBoolean},
      {MapaCedente.get(), "CedenteEmail", "", TJSONTipoCampo::tpString},
  };
  for (const TCase& c : cases) {
    const int index = c.Lista->IndexOf(c.Key);
    ASSERT_GE(index, 0) << c.Key;
    const TDeDadosParaJSON& campo = c.Lista->Objects(index);
    EXPECT_EQ(campo.NomeColunaAPI(), c.Api) << c.Key;
    EXPECT_EQ(campo.TipoDoCampoJSON(), c.Tipo) << c.Key;
    EXPECT_EQ(campo.NomeColunaDataSet(), c.Lista == MapaTitulo.get() || c.Lista == MapaImpressao.get() ? c.Key : "")
        << c.Key;
  }
}

TEST(MapeamentoPlugBoleto, FieldsWithoutAColumnKeepTheirPlacesAndShareTheEmptyKey) {
  const int first = MapaTitulo->IndexOf("");
  ASSERT_GE(first, 0);
  EXPECT_EQ(MapaTitulo->Objects(first).NomeColunaAPI(), "TituloCodDesconto") << "a lookup finds only the first";
  EXPECT_EQ(MapaTitulo->Strings(first - 1), "TituloDocEspecie");
  EXPECT_EQ(MapaTitulo->Strings(first + 1), "DATA_DESCONTO");
  int withoutColumn = 0;
  for (int i = 0; i < MapaTitulo->Count(); ++i)
    if (MapaTitulo->Strings(i).empty()) ++withoutColumn;
  EXPECT_EQ(withoutColumn, 26);
  EXPECT_EQ(MapaTitulo->Objects(MapaTitulo->Count() - 1).NomeColunaAPI(), "TituloTipoCobranca");
  EXPECT_EQ(Keys(*MapaConta).front(), "ContaCodigoBanco");
  EXPECT_EQ(Keys(*MapaConvenio).back(), "ConvenioNossoNumeroBanco");
}

TEST(MapeamentoPlugBoleto, UnloadingFreesTheListsAndClearsTheReferences) {
  LiberaMapas();
  EXPECT_FALSE(MapaTitulo || MapaImpressao || MapaCedente || MapaConta || MapaConvenio);
  LiberaMapas();  // a second unload finds nothing to free
  CriaMapas();
  EXPECT_EQ(MapaTitulo->Count(), 58);
}

}  // namespace
}  // namespace kovra::services
