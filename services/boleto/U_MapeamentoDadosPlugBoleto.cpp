/*
 * Builds the five mapping lists from constant tables when the module loads and frees them when it
 * unloads, through the namespace-scope object ciclo, whose constructor calls CriaMapas and whose
 * destructor calls LiberaMapas. Tables of TCampoComColuna go through ListaComColunas, which keys
 * each entry by its data-set column and stores both the column and the service's name in the
 * object. Tables of TCampoPorNome go through ListaPorNome, which keys each entry by the service's
 * name and leaves both strings in the object empty. Each list keeps its table's order, and that
 * order is what a consumer walking the list sees.
 */
#include "services/boleto/U_MapeamentoDadosPlugBoleto.h"

#include <initializer_list>

namespace kovra::services {

// Many title entries have an empty column and so share the empty key; IndexOf("") finds only the
// first of them, TituloCodDesconto, so the others are reached only by walking the list. A few keys
// are not upper-case columns but repeat the service's name, such as SacadoEnderecoPais.
std::unique_ptr<TListaDeDadosParaJSON> MapaTitulo;
std::unique_ptr<TListaDeDadosParaJSON> MapaImpressao;
std::unique_ptr<TListaDeDadosParaJSON> MapaCedente;
std::unique_ptr<TListaDeDadosParaJSON> MapaConta;
std::unique_ptr<TListaDeDadosParaJSON> MapaConvenio;

namespace {

using enum TJSONTipoCampo;

// A field fed by a data-set column (or by nothing, when the column is empty); the column is the key.
struct TCampoComColuna {
  const char* Api;
  // Becomes both the entry's key and its NomeColunaDataSet, so an empty string here gives an empty
  // key as well as an empty column.
  const char* Coluna;
  TJSONTipoCampo Tipo;
};

// A field named by its key alone.
struct TCampoPorNome {
  // Becomes the entry's key only; the object built for it carries no name.
  const char* Nome;
  TJSONTipoCampo Tipo;
};

// The title's fields in the service's order; those without a column stand where the service expects them.
constexpr TCampoComColuna kTitulo[] = {
    {"TituloLocalPagamento", "LOCAL_PAGAMENTO", tpString},
    {"CedenteContaNumero", "CONTA_CORRENTE_DEFAULT", tpString},
    {"CedenteContaNumeroDV", "DIGITO_CONTA_CORRENTE_DEFAULT", tpString},
    {"CedenteConvenioNumero", "ID_ESPECIE_COBRANCA", tpString},
    {"CedenteContaCodigoBanco", "CODIGO_BANCO", tpString},
    {"SacadoCPFCNPJ", "CNPJ_CLIENTE", tpString},
    {"SacadoEmail", "EMAIL_FINANCEIRO", tpString},
    {"SacadoEnderecoNumero", "ENDERECO_NUMERO_PLUGBOLETO", tpString},
    {"SacadoEnderecoBairro", "BAIRRO", tpString},
    {"SacadoEnderecoCep", "CEP", tpString},
    {"SacadoEnderecoCidade", "CIDADE", tpString},
    {"SacadoEnderecoComplemento", "COMPLEMENTO_CEDENTE", tpString},
    {"SacadoEnderecoLogradouro", "ENDERECO", tpString},
    {"SacadoEnderecoPais", "SacadoEnderecoPais", tpString},
    {"SacadoEnderecoUf", "UF", tpString},
    {"SacadoNome", "NOME_CLIENTE", tpString},
    {"SacadoTelefone", "SacadoTelefone", tpString},
    {"SacadoCelular", "SacadoCelular", tpString},
    {"TituloDataEmissao", "DATA_EMISSAO", tpString},
    {"TituloDataVencimento", "DATA_VENCIMENTO", tpString},
    {"TituloNossoNumero", "NUMERO_TITULO_BANCO", tpString},
    {"TituloNumeroDocumento", "NUMERO_TITULO", tpString},
    {"TituloValor", "VALOR", tpMoney},
    {"TituloAceite", "ACEITE_COBRANCA", tpString},
    {"TituloDocEspecie", "TituloDocEspecie", tpString},
    {"TituloCodDesconto", "", tpString},
    {"TituloDataDesconto", "DATA_DESCONTO", tpString},
    {"TituloValorDescontoTaxa", "DESCONTO", tpString},
    {"TituloCodDesconto2", "", tpString},
    {"TituloDataDesconto2", "", tpString},
    {"TituloValorDescontoTaxa2", "", tpString},
    {"TituloCodigoJuros", "", tpString},
    {"TituloDataJuros", "", tpString},
    {"TituloValorJuros", "", tpString},
    {"TituloCodigoMulta", "TituloCodigoMulta", tpString},
    {"TituloDataMulta", "TituloDataMulta", tpString},
    {"TituloValorMultaTaxa", "MULTA", tpString},
    {"TituloCodProtesto", "TituloCodProtesto", tpString},
    {"TituloPrazoProtesto", "DIAS_PROTESTO", tpString},
    {"TituloCodBaixaDevolucao", "", tpString},
    {"TituloPrazoBaixa", "", tpString},
    {"TituloSacadorAvalista", "", tpString},
    {"TituloSacadorAvalistaEndereco", "", tpString},
    {"TituloSacadorAvalistaCidade", "", tpString},
    {"TituloSacadorAvalistaCEP", "", tpString},
    {"TituloSacadorAvalistaUF", "", tpString},
    {"TituloInscricaoSacadorAvalista", "", tpString},
    {"TituloEmissaoBoleto", "", tpString},
    {"TituloCategoria", "", tpString},
    {"TituloPostagemBoleto", "", tpString},
    {"TituloCodEmissaoBloqueto", "", tpString},
    {"TituloOutrosAcrescimos", "", tpString},
    {"TituloInformacoesAdicionais", "", tpString},
    {"TituloInstrucoes", "", tpString},
    {"TituloParcela", "", tpString},
    {"TituloVariacaoCarteira", "", tpString},
    {"TituloCodigoReferencia", "", tpString},
    {"TituloTipoCobranca", "", tpString},
};

// The single print field, written as an integer.
constexpr TCampoComColuna kImpressao[] = {{"TipoImpressao", "TIPO_IMPRESSAO_PLUGBOLETO", tpInteger}};

constexpr TCampoPorNome kCedente[] = {
    {"CedenteRazaoSocial", tpString},
    {"CedenteNomeFantasia", tpString},
    {"CedenteCPFCNPJ", tpString},
    {"CedenteEnderecoLogradouro", tpString},
    {"CedenteEnderecoNumero", tpString},
    {"CedenteEnderecoComplemento", tpString},
    {"CedenteEnderecoBairro", tpString},
    {"CedenteEnderecoCEP", tpString},
    {"CedenteEnderecoCidadeIBGE", tpString},
    {"CedenteTelefone", tpString},
    {"CedenteEmail", tpString},
};

// Holds two boolean fields among strings; each field's type comes from this table alone.
constexpr TCampoPorNome kConta[] = {
    {"ContaCodigoBanco", tpString},        {"ContaAgencia", tpString},
    {"ContaAgenciaDV", tpString},          {"ContaNumero", tpString},
    {"ContaNumeroDV", tpString},           {"ContaTipo", tpString},
    {"ContaCodigoBeneficiario", tpString}, {"ContaCodigoEmpresa", tpString},
    {"ContaValidacaoAtiva", tpBoolean},    {"ContaImpressaoAtualizada", tpBoolean},
};

// Mixes string, boolean and integer fields.
constexpr TCampoPorNome kConvenio[] = {
    {"ConvenioNumero", tpString},
    {"ConvenioDescricao", tpString},
    {"ConvenioCarteira", tpString},
    {"ConvenioEspecie", tpString},
    {"ConvenioPadraoCNAB", tpString},
    {"ConvenioReiniciarDiariamente", tpBoolean},
    {"ConvenioNumeroRemessa", tpString},
    {"ConvenioUtilizaVan", tpBoolean},
    {"Conta", tpInteger},
    {"ConvenioDensidaDeRemessa", tpInteger},
    {"ConvenioApiId", tpString},
    {"ConvenioApiKey", tpString},
    {"ConvenioApiSecret", tpString},
    {"ConvenioEstacao", tpString},
    {"ConvenioNossoNumeroBanco", tpBoolean},
};

// N is deduced from the array, so a table grows or shrinks without a separate count to keep in
// step.
template <std::size_t N>
std::unique_ptr<TListaDeDadosParaJSON> ListaComColunas(const TCampoComColuna (&campos)[N]) {
  auto lista = std::make_unique<TListaDeDadosParaJSON>();
  // The object's constructor takes the column first and the service's name second, the reverse of
  // the table's order; {"TituloValor", "VALOR", tpMoney} becomes key "VALOR", column "VALOR", API
  // name "TituloValor", type tpMoney.
  for (const TCampoComColuna& campo : campos)
    lista->Add(campo.Coluna, std::make_unique<TDeDadosParaJSON>(campo.Coluna, campo.Api, campo.Tipo));
  return lista;
}

template <std::size_t N>
std::unique_ptr<TListaDeDadosParaJSON> ListaPorNome(const TCampoPorNome (&campos)[N]) {
  auto lista = std::make_unique<TListaDeDadosParaJSON>();
  // Both strings stay empty because the key already is the service's name, so a consumer of these
  // lists reads the name from Strings(i), not from Objects(i).NomeColunaAPI().
  for (const TCampoPorNome& campo : campos)
    lista->Add(campo.Nome, std::make_unique<TDeDadosParaJSON>("", "", campo.Tipo));
  return lista;
}

// The lists live from the module's load to its unload.
struct TCicloDosMapas {
  // Runs during the static initialisation of this unit.
  TCicloDosMapas() { CriaMapas(); }
  // Runs during static destruction, when the module is unloaded.
  ~TCicloDosMapas() { LiberaMapas(); }
} ciclo;

}  // namespace

// Each assignment replaces any list already held and frees the old one with its objects, so a
// second call rebuilds the lists rather than adding to them.
void CriaMapas() {
  MapaTitulo = ListaComColunas(kTitulo);
  MapaImpressao = ListaComColunas(kImpressao);
  MapaCedente = ListaPorNome(kCedente);
  MapaConta = ListaPorNome(kConta);
  MapaConvenio = ListaPorNome(kConvenio);
}

// Resetting a pointer that is already empty does nothing, so a second call has no further effect.
void LiberaMapas() {
  for (std::unique_ptr<TListaDeDadosParaJSON>* mapa :
       {&MapaTitulo, &MapaImpressao, &MapaCedente, &MapaConta, &MapaConvenio})
    mapa->reset();
}

}  // namespace kovra::services
