/*
 * Holds a database's connection, either its own from the driver or one of the session's reached by
 * handle, together with the queries bound to it. Queries join and leave through AddClient and
 * RemoveClient. Closing, reattaching or destroying the database first closes those queries and
 * drops their prepared statements, so none outlives the connection it was made on. Transactions go
 * to whichever connection is current, and Connection() opens a connection of its own on demand
 * when no handle is set.
 */
#include "platform/data/Database.h"

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/data/Query.h"

namespace vcl {
namespace {

const char* const kDatabaseOpen = "Cannot perform this operation on an open database";

}  // namespace

TDatabase::~TDatabase() {
  // Walks a copy of clients_, so a query that leaves the list here does not disturb the loop.
  for (TQuery* query : std::vector<TQuery*>(clients_)) query->ForgetDatabase();
  own_.reset();
  Session().RemoveDatabase(*this);
}

const TFormatSettings& TDatabase::FormatSettings() const {
  static const TFormatSettings defaults;
  return formatSettings_ ? *formatSettings_ : defaults;
}

void TDatabase::CheckDisconnected() const {
  if (Connected()) throw EDatabaseError(kDatabaseOpen);
}

void TDatabase::SetDatabaseName(const std::string& name) {
  if (name == databaseName_) return;
  CheckDisconnected();
  // A name held only by this database itself is allowed, and an unchanged name returned early
  // above, so neither case raises.
  const TDatabase* other = Session().FindDatabase(name);
  if (other && other != this) throw EDatabaseError("Duplicate database name '" + name + "'");
  databaseName_ = name;
}

void TDatabase::SetDriverName(const std::string& name) {
  CheckDisconnected();
  driverName_ = name;
}

void TDatabase::SetParams(const TStringList& params) {
  CheckDisconnected();
  params_ = params;
}

void TDatabase::SetHandle(hDBIDb handle) {
  if (handle == handle_) return;
  // Checked before Close, so a refused handle leaves the current connection and its datasets
  // untouched.
  if (handle) Session().Connection(handle);  // refuses a handle the session does not know
  Close();
  handle_ = handle;
}

void TDatabase::Open() {
  if (Connected()) return;
  // If the driver raises here, own_ stays null and the database remains disconnected.
  own_ = Session().OpenConnection(driverName_, params_);
  try {
    if (AfterConnect) AfterConnect(*this);
  } catch (...) {
    // Anything AfterConnect opened before failing is closed before the connection is released.
    CloseDataSets();
    DropStatements();
    own_.reset();
    throw;
  }
}

void TDatabase::Close() {
  CloseDataSets();
  DropStatements();
  // Datasets and statements are dropped before the connection is reset, so none is left on a
  // closed connection.
  own_.reset();
  handle_ = nullptr;
}

IDriverConnection& TDatabase::Connection() {
  if (handle_) return Session().Connection(handle_);
  Open();
  return *own_;
}

void TDatabase::StartTransaction() {
  IDriverConnection& connection = Connection();
  if (connection.InTransaction()) throw EDatabaseError("A transaction is already active");
  connection.StartTransaction();
}

void TDatabase::Commit() {
  if (!InTransaction()) throw EDatabaseError("No transaction is active");
  Connection().Commit();
}

void TDatabase::Rollback() {
  if (!InTransaction()) throw EDatabaseError("No transaction is active");
  Connection().Rollback();
}

bool TDatabase::InTransaction() const {
  // Opens nothing: with neither a handle nor a connection of its own this is false, so Commit and
  // Rollback raise instead of connecting.
  const IDriverConnection* connection = handle_ ? Session().FindConnection(handle_) : own_.get();
  return connection && connection->InTransaction();
}

void TDatabase::CloseDataSets() {
  for (TQuery* query : std::vector<TQuery*>(clients_)) query->Close();
}

int TDatabase::DataSetCount() const {
  return static_cast<int>(std::count_if(clients_.begin(), clients_.end(), [](TQuery* q) { return q->Active(); }));
}

TDataSet& TDatabase::DataSets(int index) const {
  // The index counts active queries only. With clients A (open), B (closed), C (open), DataSets(1)
  // is C.
  for (TQuery* query : clients_)
    if (query->Active() && index-- == 0) return *query;
  throw EDatabaseError("List index out of bounds");
}

void TDatabase::RemoveClient(TQuery& query) { std::erase(clients_, &query); }

void TDatabase::DropStatements() {
  for (TQuery* query : clients_) query->UnPrepare();
}

}  // namespace vcl
