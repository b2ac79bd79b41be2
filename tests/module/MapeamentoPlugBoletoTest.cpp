/*
 * Checks the five field-mapping lists that the boleto service module builds when it loads. For
 * each entry it checks the key the list holds, plus the data-set column, service field name and
 * JSON type of its object. Entradas flattens a live list into comparable records in list order.
 * ComColunas and PorNome build the expected records from two shapes of field description. The
 * lists are globals shared by every test here, so the unload test builds them again before it
 * ends, leaving them as the load made them.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "services/boleto/U_MapeamentoDadosPlugBoleto.h"

namespace kovra::services {
namespace {

// One entry of a list as a consumer sees it: its key, then the object's column, service field and type.
struct TEntrada {
  std::string Chave;
  std::string Coluna;
  std::string Api;
  std::string Tipo;
  // Defaulted equality compares all four strings, which lets whole vectors of entries be compared
  // in one EXPECT_EQ.
  bool operator==(const TEntrada&) const = default;
};

// gtest calls this to print a mismatched entry as its four fields instead of raw bytes.
void PrintTo(const TEntrada& e, std::ostream* os) {
  *os << "{" << e.Chave << " | " << e.Coluna << " | " << e.Api << " | " << e.Tipo << "}";
}

// Turns a type into its enumerator name so that expected types can be written as text; "?" marks a
// value outside the seven listed.
std::string NomeDoTipo(TJSONTipoCampo tipo) {
  switch (tipo) {
    case TJSONTipoCampo::tpString: return "tpString";
    case TJSONTipoCampo::tpNumeric: return "tpNumeric";
    case TJSONTipoCampo::tpInteger: return "tpInteger";
    case TJSONTipoCampo::tpBoolean: return "tpBoolean";
    case TJSONTipoCampo::tpDate: return "tpDate";
    case TJSONTipoCampo::tpDateTime: return "tpDateTime";
    case TJSONTipoCampo::tpMoney: return "tpMoney";
  }
  return "?";
}

std::vector<TEntrada> Entradas(const TListaDeDadosParaJSON& lista) {
  std::vector<TEntrada> entradas;
  // Reads by index from 0 to Count, pairing each key string with the fields of the object at the
  // same index.
  for (int i = 0; i < lista.Count(); ++i) {
    const TDeDadosParaJSON& campo = lista.Objects(i);
    entradas.push_back({lista.Strings(i), campo.NomeColunaDataSet(), campo.NomeColunaAPI(),
                        NomeDoTipo(campo.TipoDoCampoJSON())});
  }
  return entradas;
}

// The expected lists, written out from the service's contract. A field with a data-set column is keyed by it; a
// field without one has an empty key and an empty column; a field named by its key alone has neither column nor
// service name in its object.
struct TCampoEsperado {
  std::string Api;
  std::string Coluna;
  std::string Tipo = "tpString";
};

std::vector<TEntrada> ComColunas(const std::vector<TCampoEsperado>& campos) {
  std::vector<TEntrada> entradas;
  // Key and column are the same string, so a field with an empty column also gets an empty key.
  for (const TCampoEsperado& c : campos) entradas.push_back({c.Coluna, c.Coluna, c.Api, c.Tipo});
  return entradas;
}

struct TNomeEsperado {
  std::string Nome;
  std::string Tipo = "tpString";
};

std::vector<TEntrada> PorNome(const std::vector<TNomeEsperado>& campos) {
  std::vector<TEntrada> entradas;
  // These objects carry no column and no service name, so the name lives in the key alone.
  for (const TNomeEsperado& c : campos) entradas.push_back({c.Nome, "", "", c.Tipo});
  return entradas;
}

// Some fields use their own service name as column, such as SacadoEnderecoPais, and many have an
// empty column, so the empty key occurs many times; order matters because vectors compare by
// position.
const std::vector<TEntrada> kTituloEsperado = ComColunas({
    {"TituloLocalPagamento", "LOCAL_PAGAMENTO"},
    {"CedenteContaNumero", "CONTA_CORRENTE_DEFAULT"},
    {"CedenteContaNumeroDV", "DIGITO_CONTA_CORRENTE_DEFAULT"},
    {"CedenteConvenioNumero", "ID_ESPECIE_COBRANCA"},
    {"CedenteContaCodigoBanco", "CODIGO_BANCO"},
    {"SacadoCPFCNPJ", "CNPJ_CLIENTE"},
    {"SacadoEmail", "EMAIL_FINANCEIRO"},
    {"SacadoEnderecoNumero", "ENDERECO_NUMERO_PLUGBOLETO"},
    {"SacadoEnderecoBairro", "BAIRRO"},
    {"SacadoEnderecoCep", "CEP"},
    {"SacadoEnderecoCidade", "CIDADE"},
    {"SacadoEnderecoComplemento", "COMPLEMENTO_CEDENTE"},
    {"SacadoEnderecoLogradouro", "ENDERECO"},
    {"SacadoEnderecoPais", "SacadoEnderecoPais"},
    {"SacadoEnderecoUf", "UF"},
    {"SacadoNome", "NOME_CLIENTE"},
    {"SacadoTelefone", "SacadoTelefone"},
    {"SacadoCelular", "SacadoCelular"},
    {"TituloDataEmissao", "DATA_EMISSAO"},
    {"TituloDataVencimento", "DATA_VENCIMENTO"},
    {"TituloNossoNumero", "NUMERO_TITULO_BANCO"},
    {"TituloNumeroDocumento", "NUMERO_TITULO"},
    {"TituloValor", "VALOR", "tpMoney"},
    {"TituloAceite", "ACEITE_COBRANCA"},
    {"TituloDocEspecie", "TituloDocEspecie"},
    {"TituloCodDesconto", ""},
    {"TituloDataDesconto", "DATA_DESCONTO"},
    {"TituloValorDescontoTaxa", "DESCONTO"},
    {"TituloCodDesconto2", ""},
    {"TituloDataDesconto2", ""},
    {"TituloValorDescontoTaxa2", ""},
    {"TituloCodigoJuros", ""},
    {"TituloDataJuros", ""},
    {"TituloValorJuros", ""},
    {"TituloCodigoMulta", "TituloCodigoMulta"},
    {"TituloDataMulta", "TituloDataMulta"},
    {"TituloValorMultaTaxa", "MULTA"},
    {"TituloCodProtesto", "TituloCodProtesto"},
    {"TituloPrazoProtesto", "DIAS_PROTESTO"},
    {"TituloCodBaixaDevolucao", ""},
    {"TituloPrazoBaixa", ""},
    {"TituloSacadorAvalista", ""},
    {"TituloSacadorAvalistaEndereco", ""},
    {"TituloSacadorAvalistaCidade", ""},
    {"TituloSacadorAvalistaCEP", ""},
    {"TituloSacadorAvalistaUF", ""},
    {"TituloInscricaoSacadorAvalista", ""},
    {"TituloEmissaoBoleto", ""},
    {"TituloCategoria", ""},
    {"TituloPostagemBoleto", ""},
    {"TituloCodEmissaoBloqueto", ""},
    {"TituloOutrosAcrescimos", ""},
    {"TituloInformacoesAdicionais", ""},
    {"TituloInstrucoes", ""},
    {"TituloParcela", ""},
    {"TituloVariacaoCarteira", ""},
    {"TituloCodigoReferencia", ""},
    {"TituloTipoCobranca", ""},
});

// One integer field, keyed by its column.
const std::vector<TEntrada> kImpressaoEsperada =
    ComColunas({{"TipoImpressao", "TIPO_IMPRESSAO_PLUGBOLETO", "tpInteger"}});

const std::vector<TEntrada> kCedenteEsperado = PorNome({
    {"CedenteRazaoSocial"},
    {"CedenteNomeFantasia"},
    {"CedenteCPFCNPJ"},
    {"CedenteEnderecoLogradouro"},
    {"CedenteEnderecoNumero"},
    {"CedenteEnderecoComplemento"},
    {"CedenteEnderecoBairro"},
    {"CedenteEnderecoCEP"},
    {"CedenteEnderecoCidadeIBGE"},
    {"CedenteTelefone"},
    {"CedenteEmail"},
});

// Two flags are boolean; all the other fields keep the string default.
const std::vector<TEntrada> kContaEsperada = PorNome({
    {"ContaCodigoBanco"},
    {"ContaAgencia"},
    {"ContaAgenciaDV"},
    {"ContaNumero"},
    {"ContaNumeroDV"},
    {"ContaTipo"},
    {"ContaCodigoBeneficiario"},
    {"ContaCodigoEmpresa"},
    {"ContaValidacaoAtiva", "tpBoolean"},
    {"ContaImpressaoAtualizada", "tpBoolean"},
});

// Conta and ConvenioDensidaDeRemessa are integers, three flags are boolean, and the rest are
// strings.
const std::vector<TEntrada> kConvenioEsperado = PorNome({
    {"ConvenioNumero"},
    {"ConvenioDescricao"},
    {"ConvenioCarteira"},
    {"ConvenioEspecie"},
    {"ConvenioPadraoCNAB"},
    {"ConvenioReiniciarDiariamente", "tpBoolean"},
    {"ConvenioNumeroRemessa"},
    {"ConvenioUtilizaVan", "tpBoolean"},
    {"Conta", "tpInteger"},
    {"ConvenioDensidaDeRemessa", "tpInteger"},
    {"ConvenioApiId"},
    {"ConvenioApiKey"},
    {"ConvenioApiSecret"},
    {"ConvenioEstacao"},
    {"ConvenioNossoNumeroBanco", "tpBoolean"},
});

TEST(MapeamentoPlugBoleto, TheListsExistFromTheModulesLoadWithEveryEntryInOrder) {
  // The lists must already exist before any test runs, so they come from the module load rather
  // than from the tests.
  ASSERT_TRUE(MapaTitulo && MapaImpressao && MapaCedente && MapaConta && MapaConvenio);
  EXPECT_EQ(Entradas(*MapaTitulo), kTituloEsperado);
  EXPECT_EQ(Entradas(*MapaImpressao), kImpressaoEsperada);
  EXPECT_EQ(Entradas(*MapaCedente), kCedenteEsperado);
  EXPECT_EQ(Entradas(*MapaConta), kContaEsperada);
  EXPECT_EQ(Entradas(*MapaConvenio), kConvenioEsperado);
}

TEST(MapeamentoPlugBoleto, ALookupFindsTheFirstEntryOfAKey) {
  // IndexOf searches keys, so the column name VALOR finds the entry for TituloValor with the money
  // type.
  const int valor = MapaTitulo->IndexOf("VALOR");
  ASSERT_GE(valor, 0);
  EXPECT_EQ(MapaTitulo->Objects(valor).NomeColunaAPI(), "TituloValor");
  EXPECT_EQ(MapaTitulo->Objects(valor).TipoDoCampoJSON(), TJSONTipoCampo::tpMoney);
  // Many entries share the empty key, and IndexOf returns the lowest index, which is
  // TituloCodDesconto, the first title field without a column.
  const int semColuna = MapaTitulo->IndexOf("");
  ASSERT_GE(semColuna, 0);
  EXPECT_EQ(MapaTitulo->Objects(semColuna).NomeColunaAPI(), "TituloCodDesconto") << "a lookup finds only the first";
}

TEST(MapeamentoPlugBoleto, UnloadingFreesTheListsAndClearsTheReferences) {
  LiberaMapas();
  // Unloading frees the lists and sets every one of the five global pointers to null.
  EXPECT_FALSE(MapaTitulo || MapaImpressao || MapaCedente || MapaConta || MapaConvenio);
  LiberaMapas();  // a second unload finds nothing to free
  // CriaMapas rebuilds the lists in full, so tests that run later see the same entries as after
  // the load.
  CriaMapas();
  EXPECT_EQ(Entradas(*MapaTitulo), kTituloEsperado);
}

}  // namespace
}  // namespace kovra::services
