#include "database/SessionIdentity.h"

#include "database/Sql.h"

namespace kovra::database {

std::string SessionUser(vcl::IDriverConnection& connection) {
  const auto user =
      SelectValue(connection, "SELECT MAX(UPPER(TRIM(C_VALUE))) FROM KOVRA.KOVRA_SESSION WHERE NAME = 'USUARIO'");
  return user.IsNullOrEmpty() || user.AsString().empty() ? kOwnerUser : user.AsString();
}

vcl::Variant SessionProgram(vcl::IDriverConnection& connection) {
  return SelectValue(connection, "SELECT MAX(N_VALUE) FROM KOVRA.KOVRA_SESSION WHERE NAME = 'PROGRAMA'");
}

}  // namespace kovra::database
