/*
 * Builds, as plain values, the searches and name lookups of the species code fields. Each search
 * is SQL lines for PesquisaGlobal plus the 1-based column whose value is returned; each lookup
 * names the table, result column, key and condition that BuscaValorCampo uses.
 */
#include "commission/CamposEspecie.h"

namespace kovra::commission {
namespace {

// Placed right after SELECT in every search here, so all these statements carry the same marker.
constexpr const char* kTag = "/*PRG#4746*/";
constexpr const char* kEspecieComissao = "KOVRA_FIN.ESPECIE_COMISSAO";

// The operation filter; for 'D' it gives OPERACAO = 'D'.
std::string Operacao(char operacao) { return std::string("OPERACAO = '") + operacao + "'"; }

}  // namespace

TPesquisaCodigo PesquisaEspecie(char operacao, bool visivel) {
  // ResultField 2 returns the second column, the code, because the name is listed first;
  // :wordsearch is matched against NOME.
  TPesquisaCodigo pesquisa{.Sql = {std::string("SELECT ") + kTag + " NOME \"Descrição\", CODIGO_ESPECIE \"Código\"",
                                   std::string("  FROM ") + kEspecieComissao,
                                   " WHERE NOME LIKE :wordsearch",
                                   "   AND " + Operacao(operacao)},
                           .ResultField = 2};
  // Appended after the operation filter, so the visibility test joins the same WHERE with AND.
  if (visivel) pesquisa.Sql.push_back("   AND VISIBILIDADE_VENDAS = 1");
  return pesquisa;
}

TPesquisaCodigo PesquisaEspecieCodigoPrimeiro() {
  return {.Sql = {std::string("SELECT ") + kTag + " CODIGO_ESPECIE \"Código\", NOME \"Descrição\"",
                  std::string("  FROM ") + kEspecieComissao,
                  " WHERE " + Operacao('D'),
                  "   AND NOME LIKE :wordsearch"},
          .ResultField = 1};
}

TPesquisaCodigo PesquisaEspecieCobranca() {
  return {.Sql = {std::string("SELECT ") + kTag + " ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\"",
                  "  FROM KOVRA_FIN.ESPECIE_COBRANCA",
                  " WHERE DESCRICAO LIKE :wordsearch"},
          .ResultField = 1};
}

// The SQL has no :wordsearch, so WordSearch is off and rows come ordered by description; ComoVeio
// tells EscreveCodigo how to write the chosen code.
TPesquisaCodigo PesquisaEspecieTitulo() {
  return {.Sql = {std::string("SELECT ") + kTag + " DESCRICAO \"Descrição\", CODIGO_ESPECIE \"Código\"",
                  "  FROM KOVRA_FIN.ESPECIE_TITULO",
                  " ORDER BY DESCRICAO"},
          .ResultField = 2,
          .WordSearch = false,
          .Escrita = TEscritaCodigo::ComoVeio};
}

TNomeCodigo NomeEspecie(char operacao) {
  return {.Tabela = kEspecieComissao, .Campo = "NOME", .Chave = "CODIGO_ESPECIE", .Condicao = Operacao(operacao)};
}

TNomeCodigo NomeEspecieTitulo() {
  // An empty Condicao adds no filter; VazioApagaNome false keeps the shown description when the
  // code is emptied.
  return {.Tabela = "KOVRA_FIN.ESPECIE_TITULO", .Campo = "DESCRICAO", .Chave = "CODIGO_ESPECIE",
          .Condicao = "", .VazioApagaNome = false};
}

TNomeCodigo NomeEspecieCobranca() {
  return {.Tabela = "KOVRA_FIN.ESPECIE_COBRANCA", .Campo = "DESCRICAO", .Chave = "ID_ESPECIE_COBRANCA",
          .Condicao = "", .VazioApagaNome = false};
}

}  // namespace kovra::commission
