#pragma once

#include <sqlite3.h>

namespace vcl::sqlite {

// What a column of Oracle's types takes on write. SQLite stores any value in any column, so the
// triggers that CREATE TABLE adds check each row written, refuse what Oracle refuses and put right
// what Oracle converts (ORA_NUMBER rounds a number, ORA_DATE_VALUE reads a text as a date).
enum class ColumnKind { Number, Date, Bytes, Characters };

// ORA_VALUES_FIT(table, types, value, ...): whether every value is already as its column holds it,
// so that the row needs no correction. `table` is the table's Oracle name ("SCHEMA"."TABLE");
// `types` describes the columns in order, separated by ';': N for a NUMBER, with its precision and
// scale when it has them (N10,2); D for a DATE; B or C, the size and the column's name for a
// VARCHAR2 or CHAR of that many bytes or characters (B60:DESCRICAO). A NUMBER's value must be
// rounded to its scale (ORA-01438 beyond its precision; a text always needs ORA_NUMBER, which
// reads it or gives ORA-01722); a DATE's must be the stored date text; a longer text is ORA-12899.
void OracleValuesFit(sqlite3_context* c, int n, sqlite3_value** v);

}  // namespace vcl::sqlite
