#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Driver.h"

// The Oracle dialect that the module and the embedded database speak, as it is carried to SQLite.
//
// Names: SCHEMA.NAME of a known schema is the object SCHEMA__NAME (see SchemaNames.h); unquoted
// names are upper case. SCHEMA.PACKAGE.MEMBER, and SCHEMA.FUNCTION followed by '(', call a server
// routine (ORA_CALL, or ORA_CALL_NAMED when arguments are passed by name: p => value); [SCHEMA.]SEQUENCE.NEXTVAL / CURRVAL draw from a sequence; SYSDATE is the
// clock. DUAL is a one-row table of each connection.
// Values: '' is NULL; || leaves NULLs out; a double-quoted name is always a name; LIKE is case-sensitive; dates are
// text 'YYYY-MM-DD HH:MM:SS'. The functions are those of OracleFunctions.h.
// Statements: SELECT, WITH, INSERT, UPDATE, DELETE (FROM optional), MERGE, COMMIT, ROLLBACK, SAVEPOINT,
// ROLLBACK TO; row limits by ROWNUM or FETCH FIRST (see RowLimits);
// BEGIN ... END; holding procedure calls, INSERT, UPDATE, DELETE and NULL; SET ROLE;
// CREATE TABLE / GLOBAL TEMPORARY TABLE / [UNIQUE] INDEX / [OR REPLACE] VIEW / SEQUENCE, DROP,
// ALTER TABLE ... ADD columns / DROP COLUMN. Constraints are declared inside CREATE TABLE (SQLite cannot add them later).
// Outer joins written with (+) become LEFT JOINs (the marked columns must be qualified).
// A temporary table keeps its rows until the connection deletes them or closes, whatever its
// ON COMMIT clause says.
// Arithmetic and || are computed by Oracle's rules (OracleArithmetic.h): date + n, date - date.
// Constructs that are not carried fail with ORA-03001 naming them (CONNECT BY, statement triggers,
// stored program units ...). Not carried either: SCHEMA.TABLE.COLUMN (qualify a column by its
// table's alias), DECLARE sections and control flow inside blocks, SELECT ... INTO, FOR UPDATE.

namespace vcl::sqlite {

enum class StatementKind {
  Query,                 // SELECT or WITH: rows
  Dml,                   // INSERT, UPDATE, DELETE
  Block,                 // BEGIN ... END; of procedure calls and DML, run in order
  Merge,                 // MERGE: its steps, run in order as one unit, each prepared when it runs
  Ddl,                   // CREATE TABLE/INDEX/VIEW, DROP, ALTER
  CreateSequence,
  DropSequence,
  CreateTemporaryTable,  // CREATE GLOBAL TEMPORARY TABLE: private to each connection
  SetRole,               // SET ROLE r IDENTIFIED BY p: handed to the routine SET_ROLE
  Commit,
  Rollback,
  Savepoint,   // SAVEPOINT name (objectName)
  RollbackTo,  // ROLLBACK TO [SAVEPOINT] name (objectName)
};

// One statement in SQLite's dialect. Its parameters are ?1 .. ?n, standing for the Oracle names
// in `params` (upper case, without the colon).
struct SqlitePart {
  std::string sql;
  std::vector<std::string> params;
  std::string verb;   // first word of the Oracle statement; CALL for a procedure call of a block
  std::string table;  // stored name of the table an INSERT, UPDATE or DELETE writes
};

// A primary key (P), unique (U), foreign key (R) or check (C) constraint declared by CREATE TABLE or
// CREATE UNIQUE INDEX, kept so that a violation can be reported by the constraint's name.
struct ConstraintDefinition {
  std::string table;  // stored name
  std::string name;   // stored name; empty when the statement gave none
  char kind = 'P';
  std::vector<std::string> columns;  // upper case, in declaration order
  std::string referencedTable;       // stored name, for R
};

struct SequenceDefinition {
  std::string name;  // stored name
  std::int64_t start = 1;
  std::int64_t increment = 1;
};

struct Translation {
  StatementKind kind = StatementKind::Query;
  std::vector<SqlitePart> parts;  // the statement, or each statement of a block
  std::vector<ConstraintDefinition> constraints;
  SequenceDefinition sequence;
  std::string objectName;  // stored name of the temporary table created or the table dropped
  std::string role;
  std::string password;    // never logged, never in an error text, never cached
  // For a query: the type each column's expression shows by its text (ftUnknown when it does not),
  // for the columns that neither a declared type nor a first value types.
  std::vector<TFieldType> expressionTypes;
  // For a query: the columns that are text by their expression (a literal, ||, TO_CHAR ...), even
  // when a value looks like a date.
  std::vector<bool> textColumns;
};

// The longest statement translated (ORA-03001 beyond it); its nesting of parentheses and CASE is
// bounded too (ORA-01795), so that the translation's time grows with the statement's length only.
inline constexpr std::size_t kMaxStatementBytes = 256 * 1024;

// Translates one Oracle statement (or anonymous block). Anything after its end other than blanks,
// comments and one ';' is refused, so appended text can never run as a second statement.
// Failures raise EDatabaseError with an Oracle text that never quotes the statement.
Translation TranslateOracle(std::string_view oracleSql);

}  // namespace vcl::sqlite
