#include "platform/sqlite/SqliteSession.h"

#include <iterator>
#include <utility>

#include "platform/core/Exceptions.h"
#include "platform/sqlite/ForeignKeys.h"
#include "platform/sqlite/OracleErrors.h"
#include "platform/sqlite/OracleFunctions.h"
#include "platform/sqlite/SqliteStatement.h"
#include "platform/sqlite/SqliteValues.h"

namespace vcl::sqlite {
namespace {

constexpr int kBusyTimeoutMs = 10000;

// The catalog of what SQLite cannot keep by itself: sequences, the definitions of the temporary
// tables (each connection creates its own copy from them), and constraint names for error texts.
constexpr const char* kCatalog[] = {
    "CREATE TABLE IF NOT EXISTS SYS__SEQUENCES (NAME TEXT PRIMARY KEY, LAST_VALUE INTEGER NOT NULL, "
    "INCREMENT_BY INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS SYS__TEMPORARY_TABLES (NAME TEXT PRIMARY KEY, DDL TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS SYS__CONSTRAINTS (ID INTEGER PRIMARY KEY, TABLE_NAME TEXT NOT NULL, "
    "CONSTRAINT_NAME TEXT NOT NULL, KIND TEXT NOT NULL, COLUMNS TEXT NOT NULL, REFERENCED_TABLE TEXT)",
};

std::string ColumnsText(const std::vector<std::string>& columns) {
  std::string text;
  for (const auto& c : columns) text += (text.empty() ? "" : ",") + c;
  return text;
}

}  // namespace

std::shared_ptr<SqliteSession> SqliteSession::Open(const std::string& path, bool created, TOpenMode mode) {
  sqlite3* db = nullptr;
  // A session is only ever used from the thread that runs the application, so SQLite need not lock
  // the connection around each of its calls (a lock pair for every value read or bound).
  // Read-only, SQLite itself refuses every write to the file; the connection's temporary tables stay writable.
  const int access = mode == TOpenMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
  const int rc = sqlite3_open_v2(path.c_str(), &db, access | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_close(db);
    throw EDatabaseError("ORA-12154: TNS:could not resolve the connect identifier specified");
  }
  std::shared_ptr<SqliteSession> session(new SqliteSession(db));
  session->Configure(path, created);
  return session;
}

SqliteSession::SqliteSession(sqlite3* db) : db_(db), sequences_(*this) {}

char SqliteSession::DecimalCharacter() {
  if (decimalCharacter_ == '\0') {
    const auto found = sessionState_.find("NLS_NUMERIC_CHARACTERS");
    const bool set = found != sessionState_.end() && !found->second.IsNull() && found->second.AsString().size() == 2;
    decimalCharacter_ = set ? found->second.AsString()[0] : '.';
  }
  return decimalCharacter_;
}

SqliteSession::~SqliteSession() {
  try {
    Rollback();  // an open transaction ends as the server ends it, keeping the numbers drawn
  } catch (...) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  for (auto& [sql, statement] : idleStatements_) sqlite3_finalize(statement);
  sqlite3_close_v2(db_);
}

// Only reads: a file of another program, or one that is no database at all, is left exactly as it was.
void SqliteSession::CheckIsOurs(const std::string& path) {
  int catalogTables = 0;
  try {
    Run("SELECT COUNT(*) FROM sqlite_master WHERE name IN ('SYS__SEQUENCES', 'SYS__TEMPORARY_TABLES', "
        "'SYS__CONSTRAINTS')",
        {}, [&](sqlite3_stmt* s) { catalogTables = sqlite3_column_int(s, 0); });
  } catch (const EDatabaseError&) {
    catalogTables = 0;
  }
  if (catalogTables != static_cast<int>(std::size(kCatalog)))
    throw EDatabaseError("O arquivo \"" + path + "\" não é um banco de dados do Kovra; nada foi alterado nele");
}

void SqliteSession::Configure(const std::string& path, bool created) {
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // A double-quoted name is a name, never a text: an unknown one is ORA-00904, not a constant.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  if (!created) CheckIsOurs(path);
  // Rollback journal, not WAL: one transaction stays atomic across every table of the file, and a
  // reader in another process still reads while this one writes.
  Run("PRAGMA journal_mode = DELETE", {}, [](sqlite3_stmt*) {});
  Run("PRAGMA foreign_keys = ON");
  Run("PRAGMA case_sensitive_like = ON");
  if (created) {
    for (const char* ddl : kCatalog) Run(ddl);
  }
  Run("CREATE TEMP TABLE DUAL (DUMMY VARCHAR2(1))");
  Run("INSERT INTO temp.DUAL VALUES ('X')");
  RegisterOracleFunctions(db_, this);
  InstallTemporaryTables();
}

void SqliteSession::InstallTemporaryTables() {
  std::vector<std::string> ddl;
  Run("SELECT DDL FROM SYS__TEMPORARY_TABLES", {},
      [&](sqlite3_stmt* s) { ddl.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))); });
  for (const auto& statement : ddl) Run(statement);
}

std::unique_ptr<IDriverStatement> SqliteSession::Prepare(const std::string& sql) {
  return std::make_unique<SqliteStatement>(shared_from_this(), Translate(sql));
}

std::shared_ptr<const Translation> SqliteSession::Translate(const std::string& oracleSql) {
  if (const auto found = translationIndex_.find(oracleSql); found != translationIndex_.end()) {
    translations_.splice(translations_.begin(), translations_, found->second);
    return found->second->second;
  }
  auto translation = std::make_shared<const Translation>(TranslateOracle(oracleSql));
  if (translation->kind == StatementKind::SetRole) return translation;  // holds a password: never kept
  translations_.emplace_front(oracleSql, translation);
  translationIndex_[oracleSql] = translations_.begin();
  if (translations_.size() > kTranslationCacheSize) {
    translationIndex_.erase(translations_.back().first);
    translations_.pop_back();
  }
  return translation;
}

sqlite3_stmt* SqliteSession::Acquire(const std::string& sql, const SqlitePart* part) {
  if (const auto idle = idleStatements_.find(sql); idle != idleStatements_.end()) {
    sqlite3_stmt* statement = idle->second;
    idleStatements_.erase(idle);
    return statement;
  }
  for (int attempt = 0;; ++attempt) {
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size() + 1), SQLITE_PREPARE_PERSISTENT,
                                      &statement, &tail);
    if (rc == SQLITE_OK && tail && *tail != '\0') {
      sqlite3_finalize(statement);
      throw EDatabaseError("ORA-00911: invalid character");
    }
    if (rc == SQLITE_OK) return statement;
    const std::string message = sqlite3_errmsg(db_);
    // A temporary table defined by another connection after this one opened: create it here and retry.
    if (attempt == 0 && message.rfind("no such table", 0) == 0) {
      InstallTemporaryTables();
      continue;
    }
    Raise(sqlite3_extended_errcode(db_), message, part);
  }
}

void SqliteSession::Release(const std::string& sql, sqlite3_stmt* statement) noexcept {
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (idleStatements_.size() >= kIdleStatementLimit) {
    sqlite3_finalize(statement);
    return;
  }
  try {
    idleStatements_.emplace(sql, statement);
  } catch (...) {
    sqlite3_finalize(statement);
  }
}

bool SqliteSession::Step(sqlite3_stmt* statement, const SqlitePart* part) {
  routineError_ = nullptr;
  const int rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  const std::string message = sqlite3_errmsg(db_);
  const int code = sqlite3_extended_errcode(db_);
  sqlite3_reset(statement);
  if (routineError_) std::rethrow_exception(std::exchange(routineError_, nullptr));
  if (code == SQLITE_CONSTRAINT_FOREIGNKEY && part) {
    throw EDatabaseError(OracleErrorText(*this, code, message, part, ViolatedForeignKey(*this, statement, *part)));
  }
  Raise(code, message, part);
}

void SqliteSession::Raise(int code, const std::string& message, const SqlitePart* part) {
  throw EDatabaseError(OracleErrorText(*this, code, message, part, {}));
}

void SqliteSession::Run(const std::string& sql, const std::vector<Variant>& args,
                        const std::function<void(sqlite3_stmt*)>& onRow) {
  sqlite3_stmt* statement = Acquire(sql);
  try {
    for (std::size_t i = 0; i < args.size(); ++i) BindVariant(statement, static_cast<int>(i + 1), args[i]);
    while (Step(statement, nullptr)) {
      if (onRow) onRow(statement);
    }
  } catch (...) {
    Release(sql, statement);
    throw;
  }
  Release(sql, statement);
}

void SqliteSession::StartTransaction() {
  if (inTransaction_) throw EDatabaseError("ORA-01453: a transaction is already active on this connection");
  Run("BEGIN IMMEDIATE");
  try {
    Run("SAVEPOINT ORA_TRANSACTION");
  } catch (...) {
    Run("ROLLBACK");
    throw;
  }
  inTransaction_ = true;
}

void SqliteSession::Commit() {
  if (!inTransaction_) return;
  Run("COMMIT");
  inTransaction_ = false;
}

void SqliteSession::Rollback() {
  if (!inTransaction_) return;
  inTransaction_ = false;
  if (sequences_.HasDrawn()) {
    // Undo the work but keep the lock, put the drawn numbers back, and only then let go.
    Run("ROLLBACK TO ORA_TRANSACTION");
    sequences_.WriteBackDrawn();
    Run("COMMIT");
    return;
  }
  Run("ROLLBACK");
}

namespace {

// A savepoint of the user's own, kept apart from the driver's ORA_ ones.
std::string UserSavepoint(const std::string& name) {
  std::string quoted = "\"USER_";
  for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

}  // namespace

void SqliteSession::Savepoint(const std::string& name) {
  if (!inTransaction_) StartTransaction();
  Run("SAVEPOINT " + UserSavepoint(name));
}

void SqliteSession::RollbackTo(const std::string& name) {
  try {
    if (!inTransaction_) throw EDatabaseError("no such savepoint");
    Run("ROLLBACK TO " + UserSavepoint(name));
  } catch (const EDatabaseError&) {
    throw EDatabaseError("ORA-01086: savepoint '" + name + "' never established in this session or is invalid");
  }
  // Numbers drawn after the savepoint went back with it; a number is never handed out twice.
  if (sequences_.HasDrawn()) sequences_.WriteBackDrawn();
}

void SqliteSession::CreateTemporaryTable(const std::string& name, const std::string& ddl) {
  Run(ddl);
  Run("INSERT OR REPLACE INTO SYS__TEMPORARY_TABLES (NAME, DDL) VALUES (?1, ?2)", {name, ddl});
}

void SqliteSession::RecordConstraints(const std::vector<ConstraintDefinition>& constraints) {
  for (const auto& c : constraints) {
    Run("INSERT INTO SYS__CONSTRAINTS (TABLE_NAME, CONSTRAINT_NAME, KIND, COLUMNS, REFERENCED_TABLE) "
        "VALUES (?1, COALESCE(?2, ''), ?3, ?4, ?5)",
        {c.table, c.name, std::string(1, c.kind), ColumnsText(c.columns),
         c.referencedTable.empty() ? Variant::Null() : Variant(c.referencedTable)});
    if (c.name.empty()) {
      // Oracle names an unnamed constraint SYS_Cnnnnnn; the catalog row's number serves.
      Run("UPDATE SYS__CONSTRAINTS SET CONSTRAINT_NAME = COALESCE(?1, '') || printf('SYS_C%07d', ID) "
          "WHERE ID = last_insert_rowid()",
          {c.table.find("__") == std::string::npos ? std::string() : c.table.substr(0, c.table.find("__") + 2)});
    }
  }
}

void SqliteSession::ForgetTable(const std::string& table) {
  Run("DELETE FROM SYS__CONSTRAINTS WHERE TABLE_NAME = ?1", {table});
  Run("DELETE FROM SYS__TEMPORARY_TABLES WHERE NAME = ?1", {table});
}

}  // namespace vcl::sqlite
