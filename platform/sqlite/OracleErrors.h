#pragma once

#include <string>

#include "platform/sqlite/OracleTranslator.h"

namespace vcl::sqlite {

class SqliteSession;

// The Oracle text of a SQLite failure ("ORA-00001: unique constraint (KOVRA_FIN.PK_X) violated").
// Built from SQLite's message, which names tables and columns but never a bound value; the statement
// text is never quoted. A message that already is an Oracle text (raised by a routine) passes as it is.
// `foreignKey` is the stored name of the violated foreign key when it is known.
std::string OracleErrorText(SqliteSession& session, int extendedCode, const std::string& message,
                            const SqlitePart* part, const std::string& foreignKey);

}  // namespace vcl::sqlite
