#pragma once

#include <sqlite3.h>

namespace vcl::sqlite {

class SqliteSession;

// Installs on a connection the Oracle functions that statements use (NVL, NVL2, DECODE, TO_DATE,
// TO_CHAR, TO_NUMBER, TRUNC, SUBSTR, INSTR, LPAD, RPAD, TRIM, LTRIM, RTRIM, REPLACE, CHR, MOD,
// FLOOR, CEIL, POWER, SIGN, GREATEST, LEAST, ADD_MONTHS, LAST_DAY) with Oracle's rule that an empty
// text is NULL, and the functions the translation calls: ORA_CONCAT (the || operator), ORA_SYSDATE,
// ORA_NEXTVAL, ORA_CURRVAL and ORA_CALL (a server routine of the process-wide registry).
void RegisterOracleFunctions(sqlite3* db, SqliteSession* session);

}  // namespace vcl::sqlite
