/*
 * Reads and writes who the session is. The company is kept in the per-session state map, while
 * user and program are read from the KOVRA.KOVRA_SESSION rows.
 */
#include "database/SessionIdentity.h"

#include "database/Sql.h"

namespace kovra::database {
namespace {

// SessionCompany and SetSessionCompany use this key, and the PostgreSQL twin uses the same name in
// the package state.
constexpr const char* kCompanyKey = "KOVRA.EMPRESA";

}  // namespace

vcl::Variant SessionCompany(const std::map<std::string, vcl::Variant>& sessionState) {
  const auto company = sessionState.find(kCompanyKey);
  return company == sessionState.end() ? vcl::Variant::Null() : company->second;
}

void SetSessionCompany(std::map<std::string, vcl::Variant>& sessionState, const vcl::Variant& company) {
  // A Null company removes the key, so a later SessionCompany lookup misses and gives Null again.
  if (company.IsNull()) {
    sessionState.erase(kCompanyKey);
  } else {
    sessionState[kCompanyKey] = company;
  }
}

std::string SessionUser(vcl::IDriverConnection& connection) {
  const auto user =
      SelectValue(connection, "SELECT MAX(UPPER(TRIM(C_VALUE))) FROM KOVRA.KOVRA_SESSION WHERE NAME = 'USUARIO'");
  // A missing row gives a Null MAX, and a blank one gives empty text after TRIM; both mean the
  // owner, KOVRA.
  return user.IsNullOrEmpty() || user.AsString().empty() ? kOwnerUser : user.AsString();
}

vcl::Variant SessionProgram(vcl::IDriverConnection& connection) {
  return SelectValue(connection, "SELECT MAX(N_VALUE) FROM KOVRA.KOVRA_SESSION WHERE NAME = 'PROGRAMA'");
}

}  // namespace kovra::database
