#pragma once

#include <string>

#include "platform/data/Driver.h"

// The Kovra database, embedded or on a PostgreSQL server: the tables the module and the host work on, the server
// routines they call, and a generator of demo data.
//
// Who the session is. A connection works for the user named by its session row USUARIO (c_value) in
// kovra.kovra_session and for the host program named by the session row PROGRAMA (n_value); both rows are
// written by the host and, like every session row, are private to the connection. A session that names no
// user works as the database owner KOVRA, who sees every company and has no restriction recorded.
//
// Permissions. KOVRA.PERMISSAO_PROGRAMA holds, per user and program, the flags NO_INSERT, NO_UPDATE and
// NO_DELETE that the functions get_NO_INSERT, get_NO_UPDATE and get_NO_DELETE of KOVRA.PKG_KOVRA return
// (NULL when no row is recorded for the session's user and program). KOVRA.USUARIO_EMPRESA lists the
// companies each user may see; KOVRA.PERMISSAO_EMPRESA(code) is 1 for those and 0 for the others.
//
// The role KOVRA_USER. "SET ROLE KOVRA_USER IDENTIFIED BY <password>" checks the password against the salted
// hash kept in KOVRA.SENHA_PAPEL, written by SetRolePassword when the database is installed. Until a password
// is set every attempt fails as a wrong password does.
namespace kovra::database {

// How much demo data to make. Scale 1 is a small, browsable database; the benchmarks use a scale of 500
// (100,000 freight documents and 10,000 commission types).
struct DemoScale {
  int FreightDocuments = 200;
  int CommissionTypes = 20;

  static DemoScale Times(int factor) { return {200 * factor, 20 * factor}; }
};

// Defines every server routine of the embedded database in the process-wide routine registry, so that
// connections opened afterwards know them. May be called any number of times. (A server runs its own routines,
// which CreateSchema makes: PostgresRoutines.h.)
void InstallRoutines();

// Creates every table, sequence and trigger in an empty database, with the reference data the routines need
// (the error messages, the single configuration row), and on a server the server routines. Runs in one
// transaction.
void CreateSchema(vcl::IDriverConnection& connection);

// Records the password of the role KOVRA_USER as a salted hash (on a server, a bcrypt hash that the server makes
// and checks), replacing any earlier one. The password itself is stored nowhere. Raises std::invalid_argument for
// a password outside the rule (RolePasswordRule.h).
void SetRolePassword(vcl::IDriverConnection& connection, const std::string& password);

// Fills a database made by CreateSchema with the demo data of a meat distributor, in one transaction.
// The same scale always gives the same rows.
void FillDemoData(vcl::IDriverConnection& connection, const DemoScale& scale);

}  // namespace kovra::database
