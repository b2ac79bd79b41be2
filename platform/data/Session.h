#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/StringList.h"
#include "platform/data/Driver.h"

namespace vcl {

class TDatabase;

// The handle of an open connection as the session hands it out. A handle is only a key: it is
// never dereferenced, and one that the session does not know is refused, never followed.
struct DBIDbHandle;
using hDBIDb = DBIDbHandle*;

// Builds a connection from a database's parameter list (server name, user name, password ...).
using TDriverFactory = std::function<std::unique_ptr<IDriverConnection>(const TStringList& params)>;

// The process's default database session: the open connections that databases may attach to by
// handle, the drivers a database opens a connection of its own with, and the databases by name.
class TSession {
 public:
  TSession() = default;
  TSession(const TSession&) = delete;
  TSession& operator=(const TSession&) = delete;

  // Makes an open connection reachable by handle. The caller keeps owning the connection and must
  // unregister it before it closes it.
  hDBIDb RegisterConnection(IDriverConnection& connection);
  // Databases attached to the handle drop their statements; using the handle afterwards fails.
  void UnregisterConnection(hDBIDb handle);
  // Raises EDatabaseError for a handle that is not a registered connection.
  IDriverConnection& Connection(hDBIDb handle) const;
  IDriverConnection* FindConnection(hDBIDb handle) const;

  // Driver names compare without regard to case; registering a name again replaces its factory.
  void RegisterDriver(const std::string& name, TDriverFactory factory);
  void UnregisterDriver(const std::string& name);
  std::unique_ptr<IDriverConnection> OpenConnection(const std::string& driverName, const TStringList& params) const;

  // Database names compare without regard to case ("Data_Base" finds "DATA_BASE").
  TDatabase* FindDatabase(std::string_view name) const;
  int DatabaseCount() const { return static_cast<int>(databases_.size()); }
  TDatabase& Databases(int index) const { return *databases_.at(static_cast<std::size_t>(index)); }

 private:
  friend class TDatabase;
  void AddDatabase(TDatabase& database) { databases_.push_back(&database); }
  void RemoveDatabase(TDatabase& database);

  std::map<std::uintptr_t, IDriverConnection*> connections_;
  std::uintptr_t lastHandle_ = 0;
  std::vector<std::pair<std::string, TDriverFactory>> drivers_;
  std::vector<TDatabase*> databases_;
};

// The default session, shared by everything in the process that works with databases.
TSession& Session();

}  // namespace vcl
