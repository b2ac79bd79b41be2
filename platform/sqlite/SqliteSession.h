#pragma once

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/data/Driver.h"
#include "platform/sqlite/OracleTranslator.h"
#include "platform/sqlite/Routines.h"
#include "platform/sqlite/Sequences.h"

namespace vcl::sqlite {

// One open connection to the database file: the SQLite handle, its transaction, its caches of
// translations and prepared statements, its sequence numbers and the state of its server session.
// Statements keep their session alive, so a statement may outlive the connection handle.
class SqliteSession final : public IDriverConnection, public std::enable_shared_from_this<SqliteSession> {
 public:
  enum class TOpenMode { ReadWrite, ReadOnly };
  // Opens a file that exists. `created` says the file was just made empty for a new database; any other file
  // must be a database of this driver, and is refused before anything is written to it otherwise.
  static std::shared_ptr<SqliteSession> Open(const std::string& path, bool created,
                                             TOpenMode mode = TOpenMode::ReadWrite);
  ~SqliteSession() override;
  SqliteSession(const SqliteSession&) = delete;
  SqliteSession& operator=(const SqliteSession&) = delete;

  std::unique_ptr<IDriverStatement> Prepare(const std::string& sql) override;
  void StartTransaction() override;
  void Commit() override;
  void Rollback() override;
  bool InTransaction() const override { return inTransaction_; }
  // SAVEPOINT opens the transaction when none is open, as Oracle's first change does; ROLLBACK TO
  // undoes the work after the savepoint and keeps the transaction (ORA-01086 for an unknown name).
  void Savepoint(const std::string& name);
  void RollbackTo(const std::string& name);

  sqlite3* Handle() const { return db_; }
  // Handing the state out for a change forgets the decimal character read from it.
  std::map<std::string, Variant>& SessionState() {
    decimalCharacter_ = '\0';
    return sessionState_;
  }
  const std::map<std::string, Variant>& SessionState() const { return sessionState_; }
  // The session's decimal character (the first of its NLS_NUMERIC_CHARACTERS, '.' before its NLS procedure), which
  // every implicit conversion between a number and text uses: read from the state once, not at each value.
  char DecimalCharacter();
  Sequences& SequenceNumbers() { return sequences_; }
  // How far SYSDATE on this connection is from the local clock.
  std::chrono::seconds ClockOffset() const { return clockOffset_; }
  void SetClockOffset(std::chrono::seconds offset) { clockOffset_ = offset; }

  std::shared_ptr<const Translation> Translate(const std::string& oracleSql);
  // A prepared statement of SQLite text, from the pool when one is idle. Errors raise EDatabaseError.
  sqlite3_stmt* Acquire(const std::string& sql, const SqlitePart* part = nullptr);
  void Release(const std::string& sql, sqlite3_stmt* statement) noexcept;

  // Runs SQLite text with positional arguments, calling onRow for each row.
  void Run(const std::string& sql, const std::vector<Variant>& args = {},
           const std::function<void(sqlite3_stmt*)>& onRow = {});
  // Steps a statement to its next row (true) or its end (false), raising the Oracle error on failure.
  bool Step(sqlite3_stmt* statement, const SqlitePart* part);

  // A server routine that failed inside SQLite leaves its exception here, to be raised unchanged.
  void SetRoutineError(std::exception_ptr error) { routineError_ = std::move(error); }

  // Runs an action; when it fails after numbers were drawn, writes them back, since the failure
  // undid the drawing and a number must never be handed out twice.
  template <typename Action>
  void KeepingSequences(Action&& action) {
    const auto draws = sequences_.Draws();
    try {
      action();
    } catch (...) {
      if (sequences_.Draws() != draws) sequences_.WriteBackDrawn();
      throw;
    }
  }

  void CreateTemporaryTable(const std::string& name, const std::string& ddl);
  void RecordConstraints(const std::vector<ConstraintDefinition>& constraints);
  void ForgetTable(const std::string& table);

 private:
  explicit SqliteSession(sqlite3* db);
  void Configure(const std::string& path, bool created);
  void CheckIsOurs(const std::string& path);
  void InstallTemporaryTables();
  [[noreturn]] void Raise(int code, const std::string& message, const SqlitePart* part);

  sqlite3* db_;
  bool inTransaction_ = false;
  Sequences sequences_;
  std::map<std::string, Variant> sessionState_;
  char decimalCharacter_ = '\0';  // none until read
  std::exception_ptr routineError_;
  std::chrono::seconds clockOffset_{0};

  static constexpr std::size_t kTranslationCacheSize = 256;
  using CacheEntry = std::pair<std::string, std::shared_ptr<const Translation>>;
  std::list<CacheEntry> translations_;  // most recently used first
  std::unordered_map<std::string, std::list<CacheEntry>::iterator> translationIndex_;

  static constexpr std::size_t kIdleStatementLimit = 64;
  std::unordered_multimap<std::string, sqlite3_stmt*> idleStatements_;
};

// What a server routine sees of the session that called it.
class SessionRoutineContext final : public RoutineContext {
 public:
  explicit SessionRoutineContext(SqliteSession& session) : session_(session) {}
  IDriverConnection& Connection() override { return session_; }
  std::map<std::string, Variant>& SessionState() override { return session_.SessionState(); }

 private:
  SqliteSession& session_;
};

}  // namespace vcl::sqlite
