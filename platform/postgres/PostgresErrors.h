#pragma once

#include <libpq-fe.h>

#include <string>

namespace vcl::postgres {

// The Oracle text of a failed statement's result ("ORA-00001: unique constraint
// (PK_X) violated"), from the server's SQLSTATE and the names it reports; a
// message raised as an Oracle text by a server routine passes as it is. Bound
// values are never quoted.
std::string OracleErrorText(const PGresult* result);

}  // namespace vcl::postgres
