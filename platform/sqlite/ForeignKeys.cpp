/*
 * Names the foreign key that a failed statement broke. Inside a savepoint, the statement runs
 * again with foreign key checks deferred, and the tables that may now hold a violation are
 * checked. The first violation found is matched to a stored constraint by its child table and
 * columns. The savepoint is then rolled back and released.
 */
#include "platform/sqlite/ForeignKeys.h"

#include <vector>

#include "platform/sqlite/SqliteSession.h"

namespace vcl::sqlite {
namespace {

std::string Text(sqlite3_stmt* s, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  return text ? text : "";
}

std::string KeyName(SqliteSession& session, const std::string& childTable, sqlite3_int64 keyId) {
  std::string columns;
  // Gathers the key's child columns in key order, joined by commas (e.g. "A,B"), and compares them
  // without case against the stored constraint's COLUMNS. The name stays empty when no constraint
  // matches.
  session.Run("SELECT \"from\" FROM pragma_foreign_key_list(?1) WHERE id = ?2 ORDER BY seq", {childTable, static_cast<std::int64_t>(keyId)},
              [&](sqlite3_stmt* s) { columns += (columns.empty() ? "" : ",") + Text(s, 0); });
  std::string name;
  session.Run("SELECT CONSTRAINT_NAME FROM SYS__CONSTRAINTS WHERE KIND = 'R' AND UPPER(TABLE_NAME) = UPPER(?1) "
              "AND UPPER(COLUMNS) = UPPER(?2) ORDER BY ID LIMIT 1",
              {childTable, columns}, [&](sqlite3_stmt* s) { name = Text(s, 0); });
  return name;
}

std::string FindViolation(SqliteSession& session, sqlite3_stmt* failed, const SqlitePart& part) {
  session.Run("PRAGMA defer_foreign_keys = ON");
  sqlite3_reset(failed);
  // With checks deferred, the statement runs to its end without the foreign key error.
  while (sqlite3_step(failed) == SQLITE_ROW) {
  }
  sqlite3_reset(failed);
  // The statement's own table, plus every table with a key referring to it, since changing a
  // parent can leave child rows without one.
  std::vector<std::string> tables{part.table};
  session.Run("SELECT DISTINCT TABLE_NAME FROM SYS__CONSTRAINTS WHERE KIND = 'R' AND UPPER(REFERENCED_TABLE) = UPPER(?1)",
              {part.table}, [&](sqlite3_stmt* s) { tables.push_back(Text(s, 0)); });
  for (const auto& table : tables) {
    std::string child;
    sqlite3_int64 keyId = -1;
    session.Run("SELECT \"table\", fkid FROM pragma_foreign_key_check(?1) LIMIT 1", {table}, [&](sqlite3_stmt* s) {
      child = Text(s, 0);
      keyId = sqlite3_column_int64(s, 1);
    });
    // keyId stays -1 when the check finds nothing in that table.
    if (keyId >= 0) return KeyName(session, child, keyId);
  }
  return {};
}

}  // namespace

std::string ViolatedForeignKey(SqliteSession& session, sqlite3_stmt* failed, const SqlitePart& part) {
  if (part.table.empty() || part.sql.find("ORA_CALL") != std::string::npos) return {};
  std::string name;
  session.Run("SAVEPOINT ORA_FOREIGN_KEY");
  try {
    name = FindViolation(session, failed, part);
  } catch (...) {
    name.clear();  // the key stays unnamed; the violation itself is still reported
  }
  session.Run("ROLLBACK TO ORA_FOREIGN_KEY");
  session.Run("RELEASE ORA_FOREIGN_KEY");
  session.Run("PRAGMA defer_foreign_keys = OFF");
  return name;
}

}  // namespace vcl::sqlite
