#include "platform/sqlite/SqliteConnection.h"

#include <filesystem>
#include <stdexcept>

#include "platform/core/Exceptions.h"
#include "platform/sqlite/SqliteSession.h"

namespace vcl::sqlite {
namespace {

// What the caller owns: closing it ends the session once no statement of it is left.
class SqliteConnection final : public IDriverConnection {
 public:
  explicit SqliteConnection(std::shared_ptr<SqliteSession> session) : session_(std::move(session)) {}
  std::unique_ptr<IDriverStatement> Prepare(const std::string& sql) override { return session_->Prepare(sql); }
  void StartTransaction() override { session_->StartTransaction(); }
  void Commit() override { session_->Commit(); }
  void Rollback() override { session_->Rollback(); }
  bool InTransaction() const override { return session_->InTransaction(); }
  SqliteSession& Session() { return *session_; }

 private:
  std::shared_ptr<SqliteSession> session_;
};

}  // namespace

std::unique_ptr<IDriverConnection> Connect(const std::string& path) {
  return std::make_unique<SqliteConnection>(SqliteSession::Open(path));
}

std::unique_ptr<IDriverConnection> ConnectReadOnly(const std::string& path) {
  return std::make_unique<SqliteConnection>(SqliteSession::Open(path, SqliteSession::TOpenMode::ReadOnly));
}

std::unique_ptr<IDriverConnection> ConnectFromParams(const TStringList& params) {
  const std::string path = params.Values("SERVER NAME");
  std::error_code error;
  if (path.empty() || !std::filesystem::is_regular_file(path, error))
    throw EDatabaseError("ORA-12154: TNS:could not resolve the connect identifier specified");
  return Connect(path);
}

void SetServerClockOffset(IDriverConnection& connection, std::chrono::seconds offset) {
  auto* embedded = dynamic_cast<SqliteConnection*>(&connection);
  if (!embedded) throw std::invalid_argument("only a connection to the embedded database has a clock to set");
  embedded->Session().SetClockOffset(offset);
}

}  // namespace vcl::sqlite
