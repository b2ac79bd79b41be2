#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/FormatSettings.h"
#include "platform/core/StringList.h"
#include "platform/data/Driver.h"
#include "platform/data/Session.h"

namespace vcl {

class TDataSet;
class TQuery;

// A named database of the default session that queries run on. It either attaches to a
// connection someone else opened (by handle: attaching opens nothing, detaching closes nothing),
// or opens a connection of its own from its parameter list when a query needs one, and then runs
// AfterConnect. It has one transaction, that of its connection.
class TDatabase {
 public:
  TDatabase() { Session().AddDatabase(*this); }
  ~TDatabase();
  TDatabase(const TDatabase&) = delete;
  TDatabase& operator=(const TDatabase&) = delete;

  const std::string& DatabaseName() const { return databaseName_; }
  // Refused while connected, or when another database of the session has the name.
  void SetDatabaseName(const std::string& name);
  const std::string& DriverName() const { return driverName_; }
  void SetDriverName(const std::string& name);

  const TStringList& Params() const { return params_; }
  // Refused while connected (attached to a handle or on a connection of its own).
  void SetParams(const TStringList& params);

  // The format settings of the queries that run on it; the owner of the settings keeps them alive.
  // Without any, the fields use the platform's defaults.
  const TFormatSettings& FormatSettings() const;
  void SetFormatSettings(const TFormatSettings* settings) { formatSettings_ = settings; }

  hDBIDb Handle() const { return handle_; }
  // Attaches to an open connection of the session (a connection of its own is closed first), or
  // with nullptr detaches. Either way the datasets open on it are closed. A handle that is not an
  // open connection of the session is refused and changes nothing.
  void SetHandle(hDBIDb handle);

  bool Connected() const { return handle_ != nullptr || own_ != nullptr; }
  void SetConnected(bool value) { value ? Open() : Close(); }
  // Opens a connection of its own through the driver, then runs AfterConnect; when that fails
  // the connection is closed again and the error propagates.
  void Open();
  // Closes the datasets open on it, then its own connection, or detaches from the handle.
  void Close();

  std::function<void(TDatabase&)> AfterConnect;

  void StartTransaction();  // refused when one is open
  void Commit();            // refused when none is open
  void Rollback();          // refused when none is open
  bool InTransaction() const;

  void CloseDataSets();
  // The datasets open on this database.
  int DataSetCount() const;
  TDataSet& DataSets(int index) const;

  // The live connection, opening one of its own when neither attached nor connected.
  IDriverConnection& Connection();

 private:
  friend class TQuery;
  friend class TSession;
  void AddClient(TQuery& query) { clients_.push_back(&query); }
  void RemoveClient(TQuery& query);
  // The queries forget their prepared statements: the connection is going away.
  void DropStatements();
  void CheckDisconnected() const;

  std::string databaseName_;
  std::string driverName_;
  TStringList params_;
  const TFormatSettings* formatSettings_ = nullptr;
  hDBIDb handle_ = nullptr;
  std::unique_ptr<IDriverConnection> own_;
  std::vector<TQuery*> clients_;  // queries that hold a statement of, or are open on, this database
};

}  // namespace vcl
