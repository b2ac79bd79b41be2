#pragma once

#include <sqlite3.h>

namespace vcl::sqlite {

// What a column of Oracle's types takes on write. SQLite stores any value in any column, so the
// triggers that CREATE TABLE adds check each row written and put right what Oracle would convert.
enum class ColumnKind { Number = 1, Date = 2, Bytes = 3, Characters = 4 };

// ORA_VALUES_FIT(value, kind, size, scale, ...): whether every value is already as its column holds
// it: a NUMBER(size, scale) rounded to its scale (ORA-01438 beyond its precision, ORA-01722 for a
// text that is no number; a NULL size only checks that it is a number); a DATE as the stored date
// text; a VARCHAR2 or CHAR of size bytes (kind 3) or characters (kind 4) no longer than that.
void OracleValuesFit(sqlite3_context* c, int n, sqlite3_value** v);

// ORA_TEXT_VALUE(value, size, kind, column): the value, or ORA-12899 naming the column (its Oracle
// name, "SCHEMA"."TABLE"."COLUMN") when it is longer than the column takes.
void OracleTextValue(sqlite3_context* c, int n, sqlite3_value** v);

}  // namespace vcl::sqlite
