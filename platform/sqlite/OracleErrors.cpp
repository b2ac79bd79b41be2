/*
 * Translates a failed SQLite call into Oracle's error text. OracleErrorText passes Oracle-form
 * messages through unchanged and maps read-only errors. It then maps the extended constraint and
 * busy codes, matches SQLite's English message wording, and falls back to ORA-00600 with SQLite's
 * own description. For constraint errors, helpers parse the table and columns that SQLite puts
 * after "failed: " and look up the recorded constraint name in SYS__CONSTRAINTS through the
 * session. When several constraints could be the one broken, they name the table instead. Nothing
 * is kept between calls, so each error queries the catalog afresh.
 */
#include "platform/sqlite/OracleErrors.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <set>

#include <sqlite3.h>

#include "platform/sqlite/SchemaNames.h"
#include "platform/sqlite/SqliteSession.h"

namespace vcl::sqlite {
namespace {

bool StartsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

// Callers test StartsWith with the same prefix first; the result is the rest of the message, such
// as the name in "no such column: X".
std::string After(const std::string& text, std::string_view prefix) { return text.substr(prefix.size()); }

// What SQLite names after "constraint failed: ".
std::string FailedItems(const std::string& message) {
  // 8 is the length of "failed: ", so "UNIQUE constraint failed: T.A, T.B" gives "T.A, T.B". A
  // message without it gives an empty string, which TableColumns turns into no table and no
  // columns.
  const auto at = message.find("failed: ");
  return at == std::string::npos ? std::string() : message.substr(at + 8);
}

// "T.A, T.B" of a SQLite constraint message: the table and its columns.
std::pair<std::string, std::vector<std::string>> TableColumns(const std::string& list) {
  std::string table;
  std::vector<std::string> columns;
  std::size_t start = 0;
  // Items are split on ", " and each at its last dot: "T.A, T.B" gives table T and columns A, B.
  // The table comes from the last item, and an item without a dot serves as both table and column.
  while (start < list.size()) {
    auto end = list.find(", ", start);
    if (end == std::string::npos) end = list.size();
    const std::string item = list.substr(start, end - start);
    const auto dot = item.rfind('.');
    table = item.substr(0, dot);
    columns.push_back(dot == std::string::npos ? item : item.substr(dot + 1));
    start = end + 2;
  }
  return {table, columns};
}

std::string ColumnsText(const std::vector<std::string>& columns) {
  std::string text;
  // Upper-cased and joined with bare commas, {a, b} giving "A,B", the form bound against the
  // catalog's COLUMNS.
  for (const auto& c : columns) text += (text.empty() ? "" : ",") + UpperAscii(c);
  return text;
}

// The recorded name of a constraint, in Oracle's spelling SCHEMA.NAME; the table's name when none was recorded.
std::string ConstraintName(SqliteSession& session, const std::string& table, const std::string& kinds,
                           const std::string& columns) {
  std::string name;
  // ?2 is a string of kind letters, so "PU" matches P or U through INSTR; a NULL ?3 matches any
  // column list. The lowest ID wins.
  session.Run(
      "SELECT CONSTRAINT_NAME FROM SYS__CONSTRAINTS WHERE UPPER(TABLE_NAME) = UPPER(?1) AND INSTR(?2, KIND) > 0 "
      "AND (?3 IS NULL OR COLUMNS = ?3) ORDER BY ID LIMIT 1",
      {table, kinds, columns.empty() ? Variant::Null() : Variant(columns)},
      [&](sqlite3_stmt* s) { name = reinterpret_cast<const char*>(sqlite3_column_text(s, 0)); });
  return OracleName(name.empty() ? table : name, false);
}

std::string ForeignKeyName(SqliteSession& session, const SqlitePart* part) {
  // An INSERT or UPDATE breaks a key declared on the table it writes; for any other verb the keys
  // referencing its table are searched.
  const bool childSide = part && (part->verb == "INSERT" || part->verb == "UPDATE");
  std::string name;
  if (part && !part->table.empty()) {
    session.Run(childSide ? "SELECT CONSTRAINT_NAME FROM SYS__CONSTRAINTS WHERE KIND = 'R' AND UPPER(TABLE_NAME) = UPPER(?1)"
                          : "SELECT CONSTRAINT_NAME FROM SYS__CONSTRAINTS WHERE KIND = 'R' AND UPPER(REFERENCED_TABLE) = UPPER(?1)",
                {part->table}, [&](sqlite3_stmt* s) {
                  // Several keys could be the one violated: name one only when there is no doubt.
                  name = name.empty() ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : "?";
                });
  }
  // "?" marks several candidate keys; then, as with none, the table is named, or UNKNOWN without a
  // table.
  if (name.empty() || name == "?") return part && !part->table.empty() ? OracleName(part->table, false) : "UNKNOWN";
  return OracleName(name, false);
}

// The table's schema prefix of a stored name ("KOVRA_FIN__"), empty for a table outside the schemas.
std::string SchemaPrefix(const std::string& table) {
  const auto cut = table.find(kSchemaSeparator);
  // The prefix keeps the separator itself, so prefix plus a bare check name forms a stored name.
  return cut == std::string::npos ? std::string() : table.substr(0, cut + kSchemaSeparator.size());
}

// The names, upper case, that a check's condition as SQLite reports it mentions (quoted ones as written).
std::set<std::string> NamesIn(const std::string& condition) {
  std::set<std::string> names;
  // Single-quoted literals are skipped whole, double-quoted names kept without upper-casing, and
  // digits and operators stepped over. Keywords such as AND or IN are collected too; CheckName
  // drops them by intersecting with real check columns. An unclosed quote ends the scan.
  for (std::size_t i = 0; i < condition.size();) {
    const char c = condition[i];
    if (c == '\'' || c == '"') {
      const auto close = condition.find(c, i + 1);
      if (c == '"') names.insert(condition.substr(i + 1, close - i - 1));
      i = close == std::string::npos ? condition.size() : close + 1;
    } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      std::size_t end = i;
      while (end < condition.size() && (std::isalnum(static_cast<unsigned char>(condition[end])) || condition[end] == '_' ||
                                        condition[end] == '$' || condition[end] == '#'))
        ++end;
      names.insert(UpperAscii(condition.substr(i, end - i)));
      i = end;
    } else {
      ++i;
    }
  }
  return names;
}

// One row of SYS__CONSTRAINTS with KIND 'C': its stored table, stored name and the names listed in
// COLUMNS.
struct CheckConstraint {
  std::string table;
  std::string name;
  std::set<std::string> columns;
};

std::vector<CheckConstraint> CheckConstraints(SqliteSession& session) {
  std::vector<CheckConstraint> checks;
  session.Run("SELECT TABLE_NAME, CONSTRAINT_NAME, COLUMNS FROM SYS__CONSTRAINTS WHERE KIND = 'C' ORDER BY ID", {},
              [&](sqlite3_stmt* s) {
                CheckConstraint check{reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                                      reinterpret_cast<const char*>(sqlite3_column_text(s, 1)), {}};
                const std::string columns = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
                // COLUMNS "A,B" gives {A, B}; the <= bound makes an empty COLUMNS yield one empty
                // name rather than none.
                for (std::size_t start = 0; start <= columns.size();) {
                  const auto comma = std::min(columns.find(',', start), columns.size());
                  check.columns.insert(columns.substr(start, comma - start));
                  start = comma + 1;
                }
                checks.push_back(std::move(check));
              });
  return checks;
}

// SQLite reports a check by the name the statement gave it, without its schema, or by its condition when it
// had none. The catalog gives the name in Oracle's spelling SCHEMA.NAME: the check of that name (the one on
// the table written when several schemas hold it), or else the table's one unnamed check whose columns are
// those the condition mentions. When there is doubt the table is named, as for a foreign key.
std::string CheckName(SqliteSession& session, const SqlitePart* part, const std::string& failed) {
  const std::string table = part ? UpperAscii(part->table) : std::string();
  const auto checks = CheckConstraints(session);
  const CheckConstraint* named = nullptr;
  int sameName = 0;
  for (const auto& check : checks) {
    // SQLite's name lacks the schema, so each check's own table prefix is put before the failed
    // name when comparing. When several match, a check on the written table replaces an earlier
    // one.
    if (UpperAscii(check.name) != UpperAscii(SchemaPrefix(check.table) + failed)) continue;
    if (!named || UpperAscii(check.table) == table) named = &check;
    ++sameName;
  }
  // Several checks of that name are settled only by the written table; otherwise the condition is
  // tried below.
  if (named && (sameName == 1 || UpperAscii(named->table) == table)) return OracleName(named->name, false);
  if (table.empty()) return "UNKNOWN";
  std::set<std::string> columns;
  for (const auto& check : checks) {
    if (UpperAscii(check.table) == table) columns.insert(check.columns.begin(), check.columns.end());
  }
  std::set<std::string> tested;
  // Example: condition "AMOUNT > 0 AND STATUS IN ('A')" gives {AMOUNT, AND, IN, STATUS}; if the
  // table's checks cover AMOUNT, QTY and STATUS, tested is {AMOUNT, STATUS}.
  std::ranges::set_intersection(NamesIn(failed), columns, std::inserter(tested, tested.end()));
  const CheckConstraint* unnamed = nullptr;
  for (const auto& check : checks) {
    // Only stored names beginning with the schema prefix and SYS_C count as unnamed; a named check
    // would have matched by name above.
    const bool given = !UpperAscii(check.name).starts_with(UpperAscii(SchemaPrefix(check.table)) + "SYS_C");
    if (given || UpperAscii(check.table) != table || check.columns != tested) continue;
    // A second unnamed check on exactly the same columns leaves doubt, so the table is named.
    if (unnamed) return OracleName(part->table, false);
    unnamed = &check;
  }
  return OracleName(unnamed ? unnamed->name : part->table, false);
}

// An INSERT always breaks a key as the child, a DELETE as the parent; an UPDATE as the child when
// the key found belongs to the table it writes.
bool ViolatedAsChild(SqliteSession& session, const SqlitePart* part, const std::string& foreignKey) {
  // Without a part, the parent-side text (child record found) is chosen.
  if (!part || part->verb == "DELETE") return false;
  // An unknown key puts an UPDATE, like any verb other than DELETE, on the child side.
  if (part->verb == "INSERT" || foreignKey.empty()) return part->verb != "DELETE";
  bool own = false;
  session.Run("SELECT 1 FROM SYS__CONSTRAINTS WHERE KIND = 'R' AND CONSTRAINT_NAME = ?1 AND UPPER(TABLE_NAME) = UPPER(?2)",
              {foreignKey, part->table}, [&](sqlite3_stmt*) { own = true; });
  return own;
}

}  // namespace

std::string OracleErrorText(SqliteSession& session, int code, const std::string& message, const SqlitePart* part,
                            const std::string& foreignKey) {
  // Text that a registered function raised already carries its final Oracle wording.
  if (StartsWith(message, "ORA-")) return message;
  // Every variant of read-only (a file or folder the user may not write, a database moved away meanwhile).
  if ((code & 0xFF) == SQLITE_READONLY) return "ORA-16000: database open for read-only access";
  // Cases compare full extended codes; an extended code not listed falls through to the message
  // tests.
  switch (code) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY: {
      const auto [table, columns] = TableColumns(FailedItems(message));
      return "ORA-00001: unique constraint (" + ConstraintName(session, table, "PU", ColumnsText(columns)) + ") violated";
    }
    case SQLITE_CONSTRAINT_NOTNULL: {
      const auto [table, columns] = TableColumns(FailedItems(message));
      // Only the first reported column is used; the table goes through OracleName with true, and
      // the column is upper-cased in double quotes.
      const std::string column = OracleName(table, true) + ".\"" + UpperAscii(columns.front()) + "\"";
      if (part && part->verb == "UPDATE") return "ORA-01407: cannot update (" + column + ") to NULL";
      return "ORA-01400: cannot insert NULL into (" + column + ")";
    }
    case SQLITE_CONSTRAINT_FOREIGNKEY: {
      const bool childSide = ViolatedAsChild(session, part, foreignKey);
      // A known stored key name is used directly; otherwise the catalog is searched by the
      // statement's table.
      const std::string name = foreignKey.empty() ? ForeignKeyName(session, part) : OracleName(foreignKey, false);
      return childSide ? "ORA-02291: integrity constraint (" + name + ") violated - parent key not found"
                       : "ORA-02292: integrity constraint (" + name + ") violated - child record found";
    }
    case SQLITE_CONSTRAINT_CHECK:
      return "ORA-02290: check constraint (" + CheckName(session, part, FailedItems(message)) + ") violated";
    case SQLITE_BUSY:
    case SQLITE_BUSY_RECOVERY:
    case SQLITE_BUSY_SNAPSHOT:
    case SQLITE_BUSY_TIMEOUT:
    case SQLITE_LOCKED: return "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired";
    default: break;
  }
  // Order matters where prefixes overlap: the "table " messages are told apart by "already exists"
  // and " has no column named ".
  if (StartsWith(message, "no such table: ")) return "ORA-00942: table or view does not exist";
  if (StartsWith(message, "no such column: ")) {
    return "ORA-00904: \"" + UpperAscii(After(message, "no such column: ")) + "\": invalid identifier";
  }
  if (StartsWith(message, "no such function: ")) {
    return "ORA-00904: \"" + UpperAscii(After(message, "no such function: ")) + "\": invalid identifier";
  }
  if (StartsWith(message, "wrong number of arguments to function ")) return "ORA-00909: invalid number of arguments";
  if (StartsWith(message, "table ") && message.find("already exists") != std::string::npos)
    return "ORA-00955: name is already used by an existing object";
  if (StartsWith(message, "index ") && message.find("already exists") != std::string::npos)
    return "ORA-00955: name is already used by an existing object";
  if (message.find("syntax error") != std::string::npos || StartsWith(message, "incomplete input"))
    return "ORA-00933: SQL command not properly ended";
  if (StartsWith(message, "unrecognized token")) return "ORA-00911: invalid character";
  if (StartsWith(message, "misuse of aggregate")) return "ORA-00934: group function is not allowed here";
  if (StartsWith(message, "ambiguous column name: ")) return "ORA-00918: column ambiguously defined";
  if (message.find("SELECTs to the left and right of") != std::string::npos)
    return "ORA-01789: query block has incorrect number of result columns";
  if (StartsWith(message, "table ") && message.find(" has no column named ") != std::string::npos) {
    // The column is the last space-separated word of "table T has no column named C".
    return "ORA-00904: \"" + UpperAscii(message.substr(message.rfind(' ') + 1)) + "\": invalid identifier";
  }
  if (message.find("is too large (maximum depth") != std::string::npos || message == "parser stack overflow")
    return "ORA-01795: the statement nests its expressions too deeply";
  if (StartsWith(message, "too many levels of trigger recursion"))
    return "ORA-00036: maximum number of recursive SQL levels exceeded";
  return "ORA-00600: internal error code, arguments: [sqlite], [" + std::string(sqlite3_errstr(code)) + "]";
}

}  // namespace vcl::sqlite
