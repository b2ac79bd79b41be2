#include "platform/sqlite/Sequences.h"

#include "platform/core/Exceptions.h"
#include "platform/sqlite/SchemaNames.h"
#include "platform/sqlite/SqliteSession.h"

namespace vcl::sqlite {

void Sequences::Create(const SequenceDefinition& d) {
  bool exists = false;
  session_.Run("SELECT 1 FROM SYS__SEQUENCES WHERE NAME = ?1", {d.name}, [&](sqlite3_stmt*) { exists = true; });
  if (exists) throw EDatabaseError("ORA-00955: name is already used by an existing object");
  session_.Run("INSERT INTO SYS__SEQUENCES (NAME, LAST_VALUE, INCREMENT_BY) VALUES (?1, ?2, ?3)",
               {d.name, d.start - d.increment, d.increment});
}

void Sequences::Drop(const std::string& name) {
  session_.Run("DELETE FROM SYS__SEQUENCES WHERE NAME = ?1", {name});
  if (sqlite3_changes(session_.Handle()) == 0) throw EDatabaseError("ORA-02289: sequence does not exist");
  highest_.erase(name);
}

// Drawn inside the statement that asks for it. With RETURNING SQLite would gather the row in a temporary table and
// give the update a statement journal of its own; an update of one row by its key needs neither, and the read
// after it sees the number this connection alone can have written, its write lock held.
std::int64_t Sequences::Next(const std::string& name) {
  session_.Run("UPDATE SYS__SEQUENCES SET LAST_VALUE = LAST_VALUE + INCREMENT_BY WHERE NAME = ?1", {name});
  if (sqlite3_changes(session_.Handle()) == 0) throw EDatabaseError("ORA-02289: sequence does not exist");
  std::int64_t value = 0;
  session_.Run("SELECT LAST_VALUE FROM SYS__SEQUENCES WHERE NAME = ?1", {name},
               [&](sqlite3_stmt* s) { value = sqlite3_column_int64(s, 0); });
  highest_[name] = value;
  ++draws_;
  return value;
}

std::int64_t Sequences::Current(const std::string& name) const {
  const auto found = highest_.find(name);
  if (found == highest_.end())
    throw EDatabaseError("ORA-08002: sequence " + OracleName(name, false) + ".CURRVAL is not yet defined in this session");
  return found->second;
}

void Sequences::WriteBackDrawn() {
  for (const auto& [name, value] : highest_) {
    session_.Run(
        "UPDATE SYS__SEQUENCES SET LAST_VALUE = CASE WHEN INCREMENT_BY > 0 THEN MAX(LAST_VALUE, ?2) "
        "ELSE MIN(LAST_VALUE, ?2) END WHERE NAME = ?1",
        {name, value});
  }
}

}  // namespace vcl::sqlite
