#pragma once

#include <sqlite3.h>

#include <string>

#include "platform/sqlite/OracleTranslator.h"

namespace vcl::sqlite {

class SqliteSession;

// SQLite reports a foreign key violation without saying which key. To name it as Oracle does, the
// failed statement runs once more with foreign keys checked only at commit, the check lists the
// offending key, and everything is undone again. Returns the key's stored name, or empty when it
// cannot be told (the statement then is not run again if it calls server routines, whose effects
// outside the database could not be undone).
std::string ViolatedForeignKey(SqliteSession& session, sqlite3_stmt* failed, const SqlitePart& part);

}  // namespace vcl::sqlite
