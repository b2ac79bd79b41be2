#pragma once

#include <sqlite3.h>

#include <string>

namespace vcl::sqlite {

// Oracle's character functions on UTF-8 text, counting characters, not bytes. Text that is not
// valid UTF-8 is ORA-29275 (partial multibyte character); positions, counts and widths of any size
// are taken without overflow. UPPER, LOWER and INITCAP map case by Unicode's one-to-one mappings,
// as Oracle's UPPER does ('ß' stays 'ß'), from the C library's built-in C.UTF-8 tables.
std::string UpperText(const std::string& text);
std::string LowerText(const std::string& text);
void OracleUpper(sqlite3_context* c, int n, sqlite3_value** v);
void OracleLower(sqlite3_context* c, int n, sqlite3_value** v);
void OracleInitcap(sqlite3_context* c, int n, sqlite3_value** v);
void OracleSubstr(sqlite3_context* c, int n, sqlite3_value** v);
void OracleInstr(sqlite3_context* c, int n, sqlite3_value** v);
void OracleLpad(sqlite3_context* c, int n, sqlite3_value** v);
void OracleRpad(sqlite3_context* c, int n, sqlite3_value** v);
void OracleLength(sqlite3_context* c, int n, sqlite3_value** v);
// TRIM(s), LTRIM(s [, set]), RTRIM(s [, set]); ORA_TRIM(s, character, 'LEADING'|'TRAILING'|'BOTH')
// for TRIM(... FROM s), whose character must be a single one (ORA-30001).
void OracleTrim(sqlite3_context* c, int n, sqlite3_value** v);
void OracleLtrim(sqlite3_context* c, int n, sqlite3_value** v);
void OracleRtrim(sqlite3_context* c, int n, sqlite3_value** v);
void OracleTrimFrom(sqlite3_context* c, int n, sqlite3_value** v);
// REPLACE: ORA-01489 for a result beyond VARCHAR2's 4,000 bytes.
void OracleReplace(sqlite3_context* c, int n, sqlite3_value** v);
void OracleTranslate(sqlite3_context* c, int n, sqlite3_value** v);
// CONCAT and the || operator: ORA-01489 for a result beyond VARCHAR2's 4,000 bytes.
void OracleConcat(sqlite3_context* c, int n, sqlite3_value** v);
void OracleAscii(sqlite3_context* c, int n, sqlite3_value** v);
void OracleChr(sqlite3_context* c, int n, sqlite3_value** v);

}  // namespace vcl::sqlite
