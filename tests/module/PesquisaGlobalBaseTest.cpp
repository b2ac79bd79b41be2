/*
 * Checks the free functions the search dialogs share. PredicadoPesquisa turns an operator name and
 * typed text into a SQL predicate, and NomeColunaSQL quotes a column name. AplicaCondicao and
 * AplicaOrdenacao write the WHERE and ORDER BY lines under their markers in a statement list, each
 * call replacing what the previous one wrote.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/C_PesquisaGlobalBase.h"
#include "platform/core/Exceptions.h"

// The statement rewriting that the search dialogs share.
namespace kovra::test {
namespace {

// Copies the list into a vector so gtest can compare it and print it on failure.
std::vector<std::string> Lines(const vcl::TStringList& sql) { return {sql.begin(), sql.end()}; }

vcl::TStringList Statement(const std::vector<std::string>& lines) {
  vcl::TStringList sql;
  for (const std::string& line : lines) sql.Add(line);
  return sql;
}

// Each operator name maps to its SQL comparison, the value "  AB " loses its surrounding spaces,
// and every predicate ends with a space. An empty value still yields a LIKE pattern, '%%'.
TEST(PredicadoPesquisa, EveryOperatorWritesTheTrimmedValueAsALiteral) {
  const std::pair<const char*, const char*> cases[] = {
      {"Contendo", "LIKE '%AB%' "},
      {"Iniciado", "LIKE 'AB%' "},
      {"Finalizado", "LIKE '%AB' "},
      {"=", "= 'AB' "},
      {"<", "< 'AB' "},
      {"<=", "<= 'AB' "},
      {">", "> 'AB' "},
      {">=", ">= 'AB' "},
      {"<>", "<> 'AB' "},
  };
  for (const auto& [operador, predicado] : cases)
    EXPECT_EQ(PredicadoPesquisa(operador, "  AB "), predicado) << operador;
  EXPECT_EQ(PredicadoPesquisa("Contendo", ""), "LIKE '%%' ");
}

// Each quote becomes two, so anything typed after a quote stays inside the literal instead of
// ending it.
TEST(PredicadoPesquisa, QuotesTypedInTheValueStayInsideTheLiteral) {
  EXPECT_EQ(PredicadoPesquisa("=", "D'Ávila' OR 1=1 --"), "= 'D''Ávila'' OR 1=1 --' ");
  EXPECT_EQ(PredicadoPesquisa("Iniciado", "'"), "LIKE '''%' ");
}

// Operator names must match exactly, which is why lowercase "contendo" is refused; anything else
// throws rather than being written into the statement.
TEST(PredicadoPesquisa, AnOperatorOutsideTheListIsRefused) {
  for (const char* operador : {"", "LIKE", "= 1 OR 1 =", "contendo"})
    EXPECT_THROW(PredicadoPesquisa(operador, "1"), vcl::Exception) << operador;
}

TEST(NomeColunaSQL, QuotesTheNameAndDoublesItsQuotes) {
  EXPECT_EQ(NomeColunaSQL("Descrição"), "\"Descrição\"");
  EXPECT_EQ(NomeColunaSQL("Nome \"X\""), "\"Nome \"\"X\"\"\"");
}

// The condition goes under the kMarcaWhere line after the closing parenthesis, not under the
// comment lines inside the wrapped statement. A second call replaces the first condition rather
// than adding another.
TEST(AplicaCondicao, EachSearchReplacesTheConditionOfTheLastAndKeepsTheOrdering) {
  vcl::TStringList sql = Statement({"SELECT * FROM (", "SELECT A FROM T", "/* Clausula WHERE */",
                                    "/* Clausula ORDER BY */", ")", kMarcaWhere, kMarcaOrderBy, "ORDER BY \"A\""});
  AplicaCondicao(sql, "WHERE \"A\" = '1' ");
  AplicaCondicao(sql, "WHERE \"A\" = '2' ");
  EXPECT_EQ(Lines(sql), (std::vector<std::string>{"SELECT * FROM (", "SELECT A FROM T", "/* Clausula WHERE */",
                                                  "/* Clausula ORDER BY */", ")", kMarcaWhere, "WHERE \"A\" = '2' ",
                                                  kMarcaOrderBy, "ORDER BY \"A\""}))
      << "the markers of the caller's own statement are left alone";
}

// The ordering is written after kMarcaOrderBy with the name quoted and its quotes doubled. The
// second call replaces the first, and the WHERE line stays as it was.
TEST(AplicaOrdenacao, ReplacesTheOrderingAndKeepsTheCondition) {
  vcl::TStringList sql =
      Statement({"SELECT * FROM (", "SELECT A FROM T", ")", kMarcaWhere, "WHERE \"A\" = '2' ", kMarcaOrderBy});
  AplicaOrdenacao(sql, "A");
  AplicaOrdenacao(sql, "Nome \"X\"");
  EXPECT_EQ(Lines(sql), (std::vector<std::string>{"SELECT * FROM (", "SELECT A FROM T", ")", kMarcaWhere,
                                                  "WHERE \"A\" = '2' ", kMarcaOrderBy, "ORDER BY \"Nome \"\"X\"\"\""}));
}

}  // namespace
}  // namespace kovra::test
