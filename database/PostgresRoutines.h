#pragma once

#include <string>

#include "platform/data/Driver.h"

// The server routines on a PostgreSQL server. The embedded database runs them in the process (ServerRoutines.h);
// a server runs them itself, as functions in PL/pgSQL, because the database calls some of them on its own (per
// row of a query, from a trigger). Each takes the same arguments, by position and by name, and gives the same
// results and the same ORA- errors as its embedded twin. The session's state (its company, the findings of a
// failed accounting check, the enabled role) is Oracle's package state kept by the driver (ora_pacote).
namespace kovra::database {

// Creates (or replaces) every server routine in a database on a PostgreSQL server whose tables exist, with the
// extension pgcrypto that checks the role password.
void CreatePostgresRoutines(vcl::IDriverConnection& connection);

// Records the password of the role KOVRA_USER as a bcrypt hash made by the server, which checks it in SET ROLE.
void RecordRolePasswordOnServer(vcl::IDriverConnection& connection, const std::string& password);

}  // namespace kovra::database
