/*
 * Registers the embedded server routines in the SQLite driver's registry. Each group defines its
 * own routines; the error translator is defined here with its one named parameter, P_ERRO, and
 * passes its text to TranslateError.
 */
#include "database/ServerRoutines.h"

#include "database/Database.h"
#include "database/ErrorMessages.h"
#include "database/RoutineArguments.h"

namespace kovra::database {
namespace {

vcl::Variant MensagemErro(vcl::sqlite::RoutineContext& context, const std::vector<vcl::Variant>& args) {
  RequireArguments("MENSAGEM_ERRO", args, 1);
  return TranslateError(context.Connection(), args[0].AsString());
}

}  // namespace

void InstallRoutines() {
  auto& registry = vcl::sqlite::ServerRoutines();
  DefineSessionRoutines(registry);
  DefineAccountingRoutines(registry);
  DefineAwardBandRoutines(registry);
  registry.Define("KOVRA.PKG_ERRO.MENSAGEM_ERRO", {"P_ERRO"}, MensagemErro);
}

}  // namespace kovra::database
