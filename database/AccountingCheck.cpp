#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "database/RoutineArguments.h"
#include "database/ServerRoutines.h"
#include "database/SessionIdentity.h"
#include "database/Sql.h"
#include "platform/core/DateUtils.h"
#include "platform/core/Exceptions.h"

// The online accounting check. Every commission species that posts a credit or a debit to an agent needs an
// accounting account; a commission type that names one without it cannot be posted, so saving it fails with an
// error that carries CTB_ONLINE (the check runs on every row written, from the row trigger
// TR_TIPO_COMISSAO_CTB_ONLINE). The findings of the failed operation are kept in the session (a failed
// statement undoes its writes, but not the session's memory) until grava_inconsistencia writes them into
// KOVRA_FIS.INCONSISTENCIA_CONTABILIZACAO and zera_inconsistencia forgets them.
namespace kovra::database {
namespace {

using vcl::Variant;
using vcl::sqlite::RoutineContext;

// Session keys: "CTB_ONLINE.<n>.<COLUMN>" for finding n (from 1), "CTB_ONLINE.#" for the count.
constexpr const char* kPrefix = "CTB_ONLINE.";
constexpr const char* kCountKey = "CTB_ONLINE.#";
const std::vector<std::string> kColumns = {"CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO"};

// The labels of the slots that post to an agent's account, in the order in which the row trigger
// TR_TIPO_COMISSAO_CTB_ONLINE passes them.
const std::vector<std::string> kPostingSlots = {
    "Comissão Fixa (+)",
    "Comissão Variável (+)",
    "Pagamento (Fechamento) (-)",
    "Devolução/Descontos (-)",
    "Preço Abaixo Tabela (-)",
    "Estorno Comissão (-)",
    "Estorno Devolução / Descontos (+)",
    "Estorno Conversão de Títulos (-)",
    "Estorno GNRE (-)",
};

void Forget(std::map<std::string, Variant>& session) {
  auto it = session.lower_bound(kPrefix);
  while (it != session.end() && it->first.rfind(kPrefix, 0) == 0) it = session.erase(it);
}

std::string Key(std::size_t finding, const std::string& column) {
  return kPrefix + std::to_string(finding) + "." + column;
}

std::size_t FindingCount(const std::map<std::string, Variant>& session) {
  const auto count = session.find(kCountKey);
  return count == session.end() ? 0 : static_cast<std::size_t>(count->second.AsInteger());
}

// At most `bytes` bytes of a UTF-8 text, never cutting a character in two.
std::string Utf8Prefix(const std::string& text, std::size_t bytes) {
  if (text.size() <= bytes) return text;
  while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) --bytes;
  return text.substr(0, bytes);
}

struct Species {
  std::string code;
  std::string name;
  std::string operation;
};

// The species that post to an agent's account but have no accounting account, by key.
std::map<std::int64_t, Species> UnaccountedSpecies(vcl::IDriverConnection& connection) {
  auto statement = connection.Prepare(
      "SELECT SEQUENCIAL_ESPECIE_COMISSAO, CODIGO_ESPECIE, NOME, OPERACAO FROM KOVRA_FIN.ESPECIE_COMISSAO"
      " WHERE OPERACAO IN ('C', 'D') AND CONTA_CONTABIL IS NULL");
  statement->Execute();
  std::map<std::int64_t, Species> species;
  while (statement->Fetch()) {
    species[statement->Value(0).AsInteger()] = {statement->Value(1).AsString(), statement->Value(2).AsString(),
                                                statement->Value(3).AsString()};
  }
  return species;
}

// One finding for each posting slot of the type that names an unaccounted species. The arguments are the
// type's key, its description and its posting slots in the order of kPostingSlots.
std::vector<std::vector<Variant>> FindingsOf(RoutineContext& context, const std::vector<Variant>& args) {
  const auto unaccounted = UnaccountedSpecies(context.Connection());
  if (unaccounted.empty()) return {};
  const Variant companyCode = SessionCompany(context.SessionState());
  const Variant& type = args[0];
  const std::string document = Utf8Prefix("Tipo de comissão " + type.AsString() + " - " + args[1].AsString(), 60);
  std::vector<std::vector<Variant>> findings;
  for (std::size_t i = 0; i < kPostingSlots.size(); ++i) {
    const Variant& key = args[i + 2];
    if (key.IsNullOrEmpty()) continue;
    const auto species = unaccounted.find(key.AsInteger());
    if (species == unaccounted.end()) continue;
    const auto& [code, name, operation] = species->second;
    findings.push_back({companyCode, vcl::Date(), type, "TIPO DE COMISSÃO", document,
                        "A espécie de comissão " + code + " - " + name + ", informada em \"" + kPostingSlots[i] +
                            "\", não tem conta contábil: o lançamento de " + (operation == "C" ? "crédito" : "débito") +
                            " ao representante não pode ser contabilizado."});
  }
  return findings;
}

// Runs on every commission type written (see the row trigger TR_TIPO_COMISSAO_CTB_ONLINE).
Variant CheckCommissionType(RoutineContext& context, const std::vector<Variant>& args) {
  RequireArguments("VERIFICA_TIPO_COMISSAO", args, kPostingSlots.size() + 2);
  const auto findings = FindingsOf(context, args);
  auto& session = context.SessionState();
  Forget(session);
  if (findings.empty()) return 1;
  for (std::size_t i = 0; i < findings.size(); ++i) {
    for (std::size_t c = 0; c < kColumns.size(); ++c) session[Key(i + 1, kColumns[c])] = findings[i][c];
  }
  session[kCountKey] = static_cast<std::int64_t>(findings.size());
  throw vcl::EDatabaseError("ORA-20500: CTB_ONLINE - A contabilização on-line do tipo de comissão " +
                            args[0].AsString() + " encontrou " + std::to_string(findings.size()) +
                            " inconsistência(s).");
}

Variant GravaInconsistencia(RoutineContext& context, const std::vector<Variant>& args) {
  RequireArguments("GRAVA_INCONSISTENCIA", args, 0);
  auto& session = context.SessionState();
  const std::size_t count = FindingCount(session);
  if (count == 0) return {};
  auto insert = context.Connection().Prepare(
      "INSERT INTO KOVRA_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO,"
      " DESCRICAO_ERRO) VALUES (:codigo_empresa, :data, :chave, :especie, :documento, :descricao_erro)");
  for (std::size_t i = 1; i <= count; ++i) {
    for (const auto& column : kColumns) insert->Bind(column, session[Key(i, column)]);
    insert->Execute();
  }
  return {};
}

Variant ZeraInconsistencia(RoutineContext& context, const std::vector<Variant>& args) {
  RequireArguments("ZERA_INCONSISTENCIA", args, 0);
  Forget(context.SessionState());
  return {};
}

}  // namespace

void DefineAccountingRoutines(vcl::sqlite::RoutineRegistry& registry) {
  registry.Define("KOVRA_FIS.PKG_CTB_ONLINE.VERIFICA_TIPO_COMISSAO", CheckCommissionType);
  registry.Define("KOVRA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", GravaInconsistencia);
  registry.Define("KOVRA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", ZeraInconsistencia);
}

}  // namespace kovra::database
