#pragma once

#include <libpq-fe.h>

#include <string>

namespace vcl::postgres {

// The Oracle text of a failed statement's result ("ORA-00001: unique constraint
// (PK_X) violated"), from the server's SQLSTATE and the names it reports; a
// message raised as an Oracle text by a server routine passes as it is. Bound
// values are never quoted.
std::string OracleErrorText(const PGresult* result);

// The function ("schema.name" as the server stores it) that a failed call named when the server has none of that
// name taking those arguments; empty for any other failure.
std::string UndefinedFunction(const PGresult* result);

// Oracle's failure for a call of an existing routine whose arguments do not fit it (PLS-00306), naming the routine
// by its last name (a package member's function is SCHEMA.PACKAGE__MEMBER).
std::string WrongArgumentsText(const std::string& function);

}  // namespace vcl::postgres
