#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/OracleRewrites.h"

// The module's Oracle dialect carried to PostgreSQL with the orafce extension
// (its schema `oracle` on the search path, ahead of pg_catalog, so that DATE,
// VARCHAR2 and Oracle's functions are orafce's) and the helper functions of
// PostgresSupport.h.
//
// Carried as on the embedded database: '' is NULL; || leaves NULLs out and
// writes numbers as Oracle does; / divides exactly; (+) outer joins, ROWNUM and
// FETCH FIRST limits; [SCHEMA.]SEQUENCE.NEXTVAL / CURRVAL; SYSDATE (the session's
// clock, see SetServerClockOffset); [T.]ROWID (a text that finds its row until
// the row changes); MINUS; NVL; DECODE; TO_CHAR, TO_DATE and TO_NUMBER with
// Oracle's format models (PostgresFormats.h); SCHEMA.PACKAGE.MEMBER calls the
// function SCHEMA.PACKAGE__MEMBER; a
// query's columns are named as Oracle names them (upper case, an expression by
// its text). CREATE TABLE / SEQUENCE / INDEX / VIEW take Oracle's types.
// SET ROLE r IDENTIFIED BY p calls the database's function set_role(r, p).
// Constructs that are not carried yet fail with ORA-03001 naming them: PL/SQL
// blocks, temporary tables, an alias on the table of an UPDATE, and those no
// target carries (CONNECT BY ...).
namespace vcl::postgres {

enum class StatementKind { Query, Dml, Ddl, CreateTemporaryTable, CreateTrigger, Block, SetRole, Commit, Rollback };

// The Oracle names (SCHEMA.NAME, upper case) of the global temporary tables a connection knows. PostgreSQL has
// only temporary tables of one session: each global one is kept as its definition, from which every connection
// creates its own table SCHEMA__NAME when it opens.
using TemporaryTables = std::set<std::string>;

// One statement PostgreSQL runs.
struct PostgresPart {
  std::string sql;                  // parameters are $1 .. $n
  std::vector<std::string> params;  // the Oracle names of $1 .. $n, upper case, without the colon
};

// An Oracle statement as the statements PostgreSQL runs for it, in order and as one: a query or DML is one,
// DDL on a schema's object first makes sure of the schema, and a block runs each of its statements (a call of a
// routine becomes a SELECT of its function).
struct PostgresText {
  StatementKind kind = StatementKind::Query;
  std::vector<PostgresPart> parts;
  std::string temporaryTable;  // the Oracle name of the global temporary table CREATE makes
  // SET ROLE: the role and its password, given to the database's function set_role(role, password) as the values
  // of its parameters, so that the password stands in no statement's text.
  oracle::SetRoleStatement setRole;
};

// The table in which a database keeps the definitions of its global temporary tables, and the definitions' query.
constexpr const char* kTemporaryTableDefinitions = "public.ora_tabela_temporaria";
constexpr const char* kTemporaryTableQuery = "SELECT nome, definicao FROM public.ora_tabela_temporaria";

// The domain of text that Oracle's CLOB, NCLOB and LONG columns are made of.
constexpr const char* kClobDomain = "public.ora_clob";

PostgresText TranslateForPostgres(std::string_view oracleSql, const TemporaryTables& temporaryTables);

}  // namespace vcl::postgres
