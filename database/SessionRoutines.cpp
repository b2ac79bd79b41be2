/*
 * Defines the embedded session routines: the session's company, the permission flags of the user's
 * program, a user's access to a company, the Brazilian session conventions and SET ROLE. Company
 * and role are kept in the context's session state; user and program are read from the session
 * rows through SessionIdentity. Each routine checks its argument count first, so a wrong call
 * fails before anything is read or changed.
 */
#include "database/RolePassword.h"
#include "database/RoutineArguments.h"
#include "database/ServerRoutines.h"
#include "database/SessionIdentity.h"
#include "database/Sql.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StrUtils.h"

namespace kovra::database {
namespace {

using vcl::Variant;
using vcl::sqlite::RoutineContext;

// SetRole records the enabled role in the session state under this key.
constexpr const char* kRoleKey = "KOVRA.ROLE";

Variant SetEmpresa(RoutineContext& context, const std::vector<Variant>& args) {
  RequireArguments("SET_EMPRESA", args, 1);
  // An empty or Null argument clears the company; text that is not a number fails with ORA-06502
  // before the state changes.
  SetSessionCompany(context.SessionState(), NumberArgument(args[0]));
  return {};
}

Variant GetEmpresa(RoutineContext& context, const std::vector<Variant>& args) {
  RequireArguments("GET_EMPRESA", args, 0);
  return SessionCompany(context.SessionState());
}

// The flag recorded for the session's user and program; Null when nothing is recorded.
vcl::sqlite::Routine PermissionFlag(const std::string& routine, const std::string& column) {
  // The lambda captures routine and column by value, so each registered flag keeps its own name
  // and column. The column is put into the statement's text, not bound, and comes only from the
  // fixed names in DefineSessionRoutines.
  return [routine, column](RoutineContext& context, const std::vector<Variant>& args) -> Variant {
    RequireArguments(routine, args, 0);
    auto& connection = context.Connection();
    const Variant program = SessionProgram(connection);
    // A Null program would match no row anyway, so the query is skipped and Null is returned.
    if (program.IsNull()) return Variant::Null();
    return SelectValue(
        connection,
        "SELECT " + column + " FROM KOVRA.PERMISSAO_PROGRAMA WHERE USUARIO = :usuario AND PROGRAMA = :programa",
        {{"usuario", SessionUser(connection)}, {"programa", program}});
  };
}

Variant PermissaoEmpresa(RoutineContext& context, const std::vector<Variant>& args) {
  RequireArguments("PERMISSAO_EMPRESA", args, 1);
  const Variant company = NumberArgument(args[0]);
  // A Null or empty company gives 0, as the PostgreSQL twin does.
  if (company.IsNull()) return 0;
  auto& connection = context.Connection();
  const std::string user = SessionUser(connection);
  // The owner gets 1 for any company, with no USUARIO_EMPRESA row needed.
  if (user == kOwnerUser) return 1;
  // The join keeps only active users. For example, user ANA with ATIVO = 0 and a row for company 3
  // counts 0, so the result is 0.
  const Variant granted = SelectValue(connection,
                                      "SELECT COUNT(*) FROM KOVRA.USUARIO_EMPRESA UE, KOVRA.USUARIO U"
                                      " WHERE U.USUARIO = UE.USUARIO AND U.ATIVO = 1"
                                      " AND UE.USUARIO = :usuario AND UE.CODIGO_EMPRESA = :empresa",
                                      {{"usuario", user}, {"empresa", company}});
  return granted.AsInteger() > 0 ? 1 : 0;
}

// The conventions of a Brazilian session: Portuguese messages, comma as the decimal separator, day first.
Variant SetNlsParameters(RoutineContext& context, const std::vector<Variant>& args) {
  RequireArguments("SET_NLS_PARAMETERS", args, 0);
  auto& session = context.SessionState();
  // Each call overwrites the same four keys with the same values, so calling it again changes
  // nothing.
  session["NLS_LANGUAGE"] = "BRAZILIAN PORTUGUESE";
  session["NLS_TERRITORY"] = "BRAZIL";
  session["NLS_NUMERIC_CHARACTERS"] = ",.";
  session["NLS_DATE_FORMAT"] = "DD/MM/YYYY";
  return {};
}

// The password never appears in an error text, whatever was typed.
Variant SetRole(RoutineContext& context, const std::vector<Variant>& args) {
  RequireArguments("SET ROLE", args, 2);
  const std::string role = vcl::UpperCase(args[0].AsString());
  // The role is compared in upper case, so 'kovra_user' is accepted, and the error names the
  // upper-cased role.
  if (role != kRoleName) throw vcl::EDatabaseError("ORA-01919: role '" + role + "' does not exist");
  // A missing password row and a wrong password give the same ORA-01979, which never quotes the
  // typed text. A match may also rewrite an older SHA-256 hash as Argon2id.
  if (!RolePasswordMatches(context.Connection(), args[1].AsString())) {
    throw vcl::EDatabaseError(std::string("ORA-01979: missing or invalid password for role '") + kRoleName + "'");
  }
  // The role is recorded only after both checks pass.
  context.SessionState()[kRoleKey] = kRoleName;
  return {};
}

}  // namespace

void DefineSessionRoutines(vcl::sqlite::RoutineRegistry& registry) {
  // Only SET_EMPRESA and PERMISSAO_EMPRESA are given a parameter name, P_EMPRESA, matching
  // p_empresa in their PostgreSQL twins.
  registry.Define("KOVRA.PKG_KOVRA.SET_EMPRESA", {"P_EMPRESA"}, SetEmpresa);
  registry.Define("KOVRA.PKG_KOVRA.GET_EMPRESA", GetEmpresa);
  registry.Define("KOVRA.PKG_KOVRA.GET_NO_INSERT", PermissionFlag("GET_NO_INSERT", "NO_INSERT"));
  registry.Define("KOVRA.PKG_KOVRA.GET_NO_UPDATE", PermissionFlag("GET_NO_UPDATE", "NO_UPDATE"));
  registry.Define("KOVRA.PKG_KOVRA.GET_NO_DELETE", PermissionFlag("GET_NO_DELETE", "NO_DELETE"));
  registry.Define("KOVRA.PERMISSAO_EMPRESA", {"P_EMPRESA"}, PermissaoEmpresa);
  registry.Define("KOVRA.SET_NLS_PARAMETERS", SetNlsParameters);
  registry.Define("SET_ROLE", SetRole);
}

}  // namespace kovra::database
