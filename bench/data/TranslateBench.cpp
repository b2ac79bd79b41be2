// The translation of Oracle statements into SQLite's dialect as statements grow: a long IN list,
// and many terms each nested as deep as the translation allows. Both grow in proportion to the
// statement's length (the complexity Google Benchmark reports is O(N)).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/sqlite/OracleTranslator.h"

namespace {

std::string InList(std::int64_t items) {
  std::string sql = "SELECT ID_TIPO_COMISSAO FROM KOVRA_FIN.TIPO_COMISSAO WHERE ID_TIPO_COMISSAO IN (1";
  for (std::int64_t i = 1; i < items; ++i) sql += ", " + std::to_string(i);
  return sql + ")";
}

std::string NestedTerms(std::int64_t terms) {
  const std::string term = std::string(150, '(') + "COMISSAO_FIXA" + std::string(150, ')');
  std::string sql = "SELECT " + term;
  for (std::int64_t i = 1; i < terms; ++i) sql += " + " + term;
  return sql + " FROM KOVRA_FIN.TIPO_COMISSAO";
}

template <std::string (*Statement)(std::int64_t)>
void Translate(benchmark::State& state) {
  const std::string sql = Statement(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(vcl::sqlite::TranslateOracle(sql));
  state.SetComplexityN(static_cast<std::int64_t>(sql.size()));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(sql.size()));
}
BENCHMARK(Translate<InList>)->RangeMultiplier(4)->Range(256, 16384)->Complexity(benchmark::oN);
BENCHMARK(Translate<NestedTerms>)->RangeMultiplier(4)->Range(4, 256)->Complexity(benchmark::oN);

}  // namespace
