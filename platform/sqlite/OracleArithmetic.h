#pragma once

#include <sqlite3.h>

namespace vcl::sqlite {

// The operators + - * / and unary minus as Oracle computes them, which the translation calls as
// ORA_ADD, ORA_SUB, ORA_MUL, ORA_DIV and ORA_NEG:
// - whole numbers are exact to 64 bits (ORA-01426 beyond); other numbers are doubles taken at 15
//   significant digits, so that 0.1 + 0.2 is 0.3 as in Oracle's decimal NUMBER;
// - a text operand is read as a number (ORA-01722 when it is none), except the stored date text;
// - a date plus or minus a number of days is a date, a date minus a date the days between them
//   (fractions for the time of day); other uses of a date are ORA-00932 (ORA-00975 for date + date);
// - division by zero is ORA-01476.
void OracleAdd(sqlite3_context* c, int n, sqlite3_value** v);
void OracleSubtract(sqlite3_context* c, int n, sqlite3_value** v);
void OracleMultiply(sqlite3_context* c, int n, sqlite3_value** v);
void OracleDivide(sqlite3_context* c, int n, sqlite3_value** v);
void OracleNegate(sqlite3_context* c, int n, sqlite3_value** v);

// ORA_NUMBER(value, precision, scale): the value as a NUMBER(precision, scale) holds it (CAST, and
// the check on write): rounded to the scale, ORA-01438 beyond the precision, ORA-01722 for a text
// that is no number. A NULL precision only rounds.
void OracleNumberOf(sqlite3_context* c, int n, sqlite3_value** v);
// ORA_NUMBERS_FIT(value, precision, scale, ...): whether every value is already as its NUMBER
// column holds it (raising ORA-01438 or ORA-01722 as ORA_NUMBER does). The check on write of
// databases made before ORA_VALUES_FIT (ColumnValues.h).
void OracleNumbersFit(sqlite3_context* c, int n, sqlite3_value** v);

}  // namespace vcl::sqlite
