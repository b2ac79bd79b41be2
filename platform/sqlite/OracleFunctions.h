#pragma once

#include <sqlite3.h>

namespace vcl::sqlite {

class SqliteSession;

// Installs on a connection the Oracle functions that statements use (NVL, NVL2, DECODE, LNNVL,
// NANVL, TO_DATE, TO_CHAR, TO_NUMBER, ROUND, TRUNC, MOD, REMAINDER, BITAND, FLOOR, CEIL, ABS,
// POWER, SIGN, GREATEST, LEAST, ADD_MONTHS, LAST_DAY, MONTHS_BETWEEN, and the character functions
// of OracleText.h) with Oracle's rule that an empty text is NULL, and the functions the translation
// calls: ORA_CONCAT (the || operator), the operators of OracleArithmetic.h, ORA_NUMBER, ORA_TRIM,
// ORA_EXTRACT, ORA_SYSDATE, ORA_NEXTVAL, ORA_CURRVAL, ORA_CALL and ORA_CALL_NAMED (a server routine of
// the process-wide registry, its arguments by position or by name).
void RegisterOracleFunctions(sqlite3* db, SqliteSession* session);

}  // namespace vcl::sqlite
