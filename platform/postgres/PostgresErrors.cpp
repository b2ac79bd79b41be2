/*
 * Turns a libpq error result into Oracle-style error text: OracleErrorText reads the result's
 * diagnostic fields, uppercases the names in them, and maps the SQLSTATE to the matching ORA-
 * message. UndefinedFunction extracts the called name from an undefined-function error, and
 * WrongArgumentsText turns that name into the PLS-00306 message, so the two are used together.
 */
#include "platform/postgres/PostgresErrors.h"

#include "platform/core/StrUtils.h"

namespace vcl::postgres {
namespace {

// Libpq returns null for an absent field; it comes back here as an empty string, so callers can
// concatenate without checks.
std::string Field(const PGresult* result, int code) {
  const char* value = PQresultErrorField(result, code);
  return value ? value : "";
}

std::string Upper(const std::string& name) { return UpperCase(name); }

// The name in 'column "x" does not exist' or 'function s.p__f(numeric) does not exist', as the statement wrote it:
// a package member's function is SCHEMA.PACKAGE.MEMBER.
std::string MissingName(const std::string& message) {
  const auto quote = message.find('"');
  // With a quote, the name runs to the next quote, so 'column "x" does not exist' gives X.
  if (quote != std::string::npos) return Upper(message.substr(quote + 1, message.find('"', quote + 1) - quote - 1));
  // Without a quote, the name starts after the first word and ends before the argument list, and
  // only the first "__" becomes a dot: "s.p__f" gives S.P.F.
  const auto start = message.find(' ') + 1;
  std::string name = Upper(message.substr(start, message.find('(', start) - start));
  if (const auto member = name.find("__"); member != std::string::npos) name.replace(member, 2, ".");
  return name;
}

}  // namespace

std::string OracleErrorText(const PGresult* result) {
  const std::string state = Field(result, PG_DIAG_SQLSTATE);
  const std::string message = Field(result, PG_DIAG_MESSAGE_PRIMARY);
  const std::string constraint = Upper(Field(result, PG_DIAG_CONSTRAINT_NAME));
  const std::string column = Upper(Field(result, PG_DIAG_COLUMN_NAME));
  const std::string table = Upper(Field(result, PG_DIAG_TABLE_NAME));
  const std::string schema = Upper(Field(result, PG_DIAG_SCHEMA_NAME));
  const std::string qualified = schema.empty() ? table : schema + "." + table;
  // A message already in Oracle form passes through unchanged, whatever its state.
  if (message.rfind("ORA-", 0) == 0) return message;
  if (state == "23505") return "ORA-00001: unique constraint (" + schema + "." + constraint + ") violated";
  if (state == "23502") return "ORA-01400: cannot insert NULL into (\"" + qualified + "\".\"" + column + "\")";
  if (state == "23503") {
    // The message tells the two sides apart: "insert or update" means the referencing row lacks
    // its parent, anything else means a referenced row still has children.
    const bool childSide = message.rfind("insert or update", 0) == 0;
    return childSide
               ? "ORA-02291: integrity constraint (" + schema + "." + constraint + ") violated - parent key not found"
               : "ORA-02292: integrity constraint (" + schema + "." + constraint + ") violated - child record found";
  }
  if (state == "23514") return "ORA-02290: check constraint (" + schema + "." + constraint + ") violated";
  if (state == "22012") return "ORA-01476: divisor is equal to zero";
  if (state == "22001") return "ORA-12899: value too large for column";
  if (state == "22003")
    return "ORA-01438: value larger than specified precision allowed for this "
           "column";
  if (state == "42P01") return "ORA-00942: table or view does not exist";
  if (state == "42501") return "ORA-01031: insufficient privileges";
  if (state == "42703" || state == "42883") return "ORA-00904: \"" + MissingName(message) + "\": invalid identifier";
  if (state == "42702") return "ORA-00918: column ambiguously defined";
  if (state == "42P07" || state == "42710") return "ORA-00955: name is already used by an existing object";
  if (state == "42601") return "ORA-00900: invalid SQL statement";
  if (state == "40P01") return "ORA-00060: deadlock detected while waiting for resource";
  if (state == "55P03")
    return "ORA-00054: resource busy and acquire with NOWAIT specified or "
           "timeout expired";
  if (state == "22007" || state == "22008")
    return "ORA-01858: a non-numeric character was found where a numeric was "
           "expected";
  if (state == "22P02") return "ORA-01722: invalid number";
  // Every class-08 state, a connection exception, maps to the same lost-connection error.
  if (state.rfind("08", 0) == 0) return "ORA-03113: end-of-file on communication channel";
  return "ORA-00600: internal error code, arguments: [postgres], [" + state + "]";
}

std::string UndefinedFunction(const PGresult* result) {
  const std::string message = Field(result, PG_DIAG_MESSAGE_PRIMARY);
  // Any other error gives an empty string, as does a 42883 message not starting with "function ".
  if (Field(result, PG_DIAG_SQLSTATE) != "42883" || message.rfind("function ", 0) != 0) return {};
  const std::size_t start = std::string_view("function ").size();
  // The name stays as written: "function s.p__f(numeric) does not exist" gives "s.p__f".
  return message.substr(start, message.find('(', start) - start);
}

std::string WrongArgumentsText(const std::string& function) {
  // With no dot, npos + 1 wraps to 0 and the whole name is kept; dropping through the last "__"
  // then turns "s.p__f" into "f", reported as F.
  std::string name = function.substr(function.rfind('.') + 1);
  if (const auto member = name.rfind("__"); member != std::string::npos) name.erase(0, member + 2);
  return "ORA-06550: line 1, column 7:\nPLS-00306: wrong number or types of arguments in call to '" + Upper(name) + "'";
}

}  // namespace vcl::postgres
