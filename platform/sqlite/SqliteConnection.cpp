/*
 * Opens connections to the embedded SQLite database as IDriverConnection objects. Each connection
 * holds a shared SqliteSession, which receives its Prepare and transaction calls, and a
 * TProtectedFile built from the path. Connect creates the file when it is absent and tells the
 * session whether the file is new. ConnectExisting and ConnectReadOnly open the file without
 * creating it. ConnectFromParams takes the path from SERVER NAME. SetServerClockOffset reaches the
 * session through a downcast.
 */
#include "platform/sqlite/SqliteConnection.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "platform/core/Exceptions.h"
#include "platform/core/OutputFile.h"
#include "platform/sqlite/SqliteSession.h"

namespace vcl::sqlite {
namespace {

// What the caller owns: closing it ends the session once no statement of it is left.
class SqliteConnection final : public IDriverConnection {
 public:
  SqliteConnection(std::shared_ptr<SqliteSession> session, const std::string& path)
      : session_(std::move(session)), database_(path) {}
  std::unique_ptr<IDriverStatement> Prepare(const std::string& sql) override { return session_->Prepare(sql); }
  void StartTransaction() override { session_->StartTransaction(); }
  void Commit() override { session_->Commit(); }
  void Rollback() override { session_->Rollback(); }
  bool InTransaction() const override { return session_->InTransaction(); }
  SqliteSession& Session() { return *session_; }

 private:
  std::shared_ptr<SqliteSession> session_;
  TProtectedFile database_;
};

// SQLite's name of a database that lives in memory only, new at every opening.
constexpr std::string_view kInMemory = ":memory:";

// Made exclusively, so that a file that appeared meanwhile is opened as an existing one, never taken for new.
bool CreateEmptyFile(const std::string& path) {
  // The 0600 mode gives only the owner access to a new file, and O_CLOEXEC keeps the descriptor
  // out of child processes.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  if (errno == EEXIST) return false;
  throw EDatabaseError("Não foi possível criar o banco de dados \"" + path + "\": " + std::strerror(errno));
}

}  // namespace

std::unique_ptr<IDriverConnection> Connect(const std::string& path) {
  // An in-memory database is new at every opening, so no file is created and it is always opened
  // as new.
  if (path == kInMemory) return std::make_unique<SqliteConnection>(SqliteSession::Open(path, true), path);
  const bool created = CreateEmptyFile(path);
  try {
    return std::make_unique<SqliteConnection>(SqliteSession::Open(path, created), path);
  } catch (...) {
    // A failed first open would leave an empty file, which the next Connect would open as an
    // existing database.
    if (created) ::unlink(path.c_str());
    throw;
  }
}

std::unique_ptr<IDriverConnection> ConnectExisting(const std::string& path) {
  // Passing false tells the session that the file already exists.
  return std::make_unique<SqliteConnection>(SqliteSession::Open(path, false), path);
}

std::unique_ptr<IDriverConnection> ConnectReadOnly(const std::string& path) {
  return std::make_unique<SqliteConnection>(SqliteSession::Open(path, false, SqliteSession::TOpenMode::ReadOnly),
                                            path);
}

std::unique_ptr<IDriverConnection> ConnectFromParams(const TStringList& params) {
  const std::string path = params.Values("SERVER NAME");
  std::error_code error;
  // The error_code overload does not throw, so an unreadable path, a directory or a missing file
  // all fail as an unresolved identifier.
  if (path.empty() || !std::filesystem::is_regular_file(path, error))
    throw EDatabaseError("ORA-12154: TNS:could not resolve the connect identifier specified");
  return ConnectExisting(path);
}

void SetServerClockOffset(IDriverConnection& connection, std::chrono::seconds offset) {
  // Only a connection made here has a session, so any other IDriverConnection is rejected.
  auto* embedded = dynamic_cast<SqliteConnection*>(&connection);
  if (!embedded) throw std::invalid_argument("only a connection to the embedded database has a clock to set");
  embedded->Session().SetClockOffset(offset);
}

}  // namespace vcl::sqlite
