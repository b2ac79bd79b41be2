/*
 * Registers the procedure that copies an indicator's performance bands into award bands of a
 * commission type. It first requires both keys to exist, checking the indicator before the type.
 * It then reads the indicator's bands ordered by their starting limit. For each band it counts
 * award bands with the same indicator, type and both limits, and inserts only when none is found.
 * Each insert takes its key from a sequence and fixes TIPO_COMISSAO to 'F'.
 */
#include <vector>

#include "database/RoutineArguments.h"
#include "database/ServerRoutines.h"
#include "database/Sql.h"
#include "platform/core/Exceptions.h"

// KOVRA_VEN.PKG_META_VENDA_DESEMPENHO.inserir_Variacao_Da_Comissao(p_id_meta_venda, p_id_tipo_comissao):
// the award bands of a commission type for a sales indicator are copied from the indicator's performance bands
// (limits, suggested rate and colour), as fixed awards. A band whose limits the type already has for that
// indicator is left as it is, so calling the procedure again adds only bands created since.
namespace kovra::database {
namespace {

using vcl::Variant;

// Values are kept exactly as read and bound to the insert unchanged.
struct PerformanceBand {
  Variant from;
  Variant to;
  Variant rate;
  Variant colour;
};

// Throws `missing` when the single value selected by `sql`, with :chave bound to `key`, is NULL.
void RequireRow(vcl::IDriverConnection& connection, const std::string& sql, const Variant& key,
                const std::string& missing) {
  if (SelectValue(connection, sql, {{"chave", key}}).IsNull()) throw vcl::EDatabaseError(missing);
}

std::vector<PerformanceBand> PerformanceBands(vcl::IDriverConnection& connection, const Variant& indicator) {
  auto statement = connection.Prepare(
      "SELECT FAIXA_INICIAL, FAIXA_FINAL, ALIQUOTA, COR FROM KOVRA_VEN.META_VENDA_DESEMPENHO"
      " WHERE ID_META_VENDA = :meta ORDER BY FAIXA_INICIAL");
  statement->Bind("meta", indicator);
  statement->Execute();
  std::vector<PerformanceBand> bands;
  while (statement->Fetch()) {
    bands.push_back({statement->Value(0), statement->Value(1), statement->Value(2), statement->Value(3)});
  }
  return bands;
}

Variant InserirVariacaoDaComissao(vcl::sqlite::RoutineContext& context, const std::vector<Variant>& args) {
  RequireArguments("INSERIR_VARIACAO_DA_COMISSAO", args, 2);
  const Variant indicator = NumberArgument(args[0]);
  const Variant type = NumberArgument(args[1]);
  auto& connection = context.Connection();
  // The indicator is checked first, so when both keys are absent the error is ORA-20301.
  RequireRow(connection, "SELECT ID_META_VENDA FROM KOVRA_VEN.META_VENDA WHERE ID_META_VENDA = :chave", indicator,
             "ORA-20301: Indicador comercial " + indicator.AsString() + " não cadastrado.");
  RequireRow(connection, "SELECT ID_TIPO_COMISSAO FROM KOVRA_FIN.TIPO_COMISSAO WHERE ID_TIPO_COMISSAO = :chave", type,
             "ORA-20302: Tipo de comissão " + type.AsString() + " não cadastrado.");

  // Both statements are prepared once and rebound for every band.
  auto exists = connection.Prepare(
      "SELECT COUNT(*) FROM KOVRA_FIN.COMISSAO_VARIAVEL_INDICADOR WHERE ID_META_VENDA = :meta"
      " AND ID_TIPO_COMISSAO = :tipo AND FAIXA_INICIAL = :inicial AND FAIXA_FINAL = :final");
  auto insert = connection.Prepare(
      "INSERT INTO KOVRA_FIN.COMISSAO_VARIAVEL_INDICADOR (ID_COMISSAO_VARIAVEL_INDICADOR, ID_META_VENDA,"
      " ID_TIPO_COMISSAO, FAIXA_INICIAL, FAIXA_FINAL, ALIQUOTA, TIPO_COMISSAO, COR) VALUES"
      " (KOVRA_FIN.SQ_COMISSAO_VARIAVEL_INDICADOR.NEXTVAL, :meta, :tipo, :inicial, :final, :aliquota, 'F', :cor)");
  for (const auto& band : PerformanceBands(connection, indicator)) {
    exists->Bind("meta", indicator);
    exists->Bind("tipo", type);
    exists->Bind("inicial", band.from);
    exists->Bind("final", band.to);
    exists->Execute();
    // A band is skipped only when the count is above zero. For example, if the indicator has bands
    // 0–50 and 50–100 and the type already has 0–50, only 50–100 is inserted.
    if (exists->Fetch() && exists->Value(0).AsInteger() > 0) continue;
    insert->Bind("meta", indicator);
    insert->Bind("tipo", type);
    insert->Bind("inicial", band.from);
    insert->Bind("final", band.to);
    insert->Bind("aliquota", band.rate);
    insert->Bind("cor", band.colour);
    insert->Execute();
  }
  return {};
}

}  // namespace

void DefineAwardBandRoutines(vcl::sqlite::RoutineRegistry& registry) {
  // The names are given in upper case, under the full package path the callers use.
  registry.Define("KOVRA_VEN.PKG_META_VENDA_DESEMPENHO.INSERIR_VARIACAO_DA_COMISSAO", {"P_ID_META_VENDA", "P_ID_TIPO_COMISSAO"},
                  InserirVariacaoDaComissao);
}

}  // namespace kovra::database
