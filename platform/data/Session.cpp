/*
 * Keeps the registry that a database session needs. Open connections are keyed by handles that
 * count up from one, driver factories are looked up by name without regard to case, and databases
 * add and remove themselves. A handle is the counter's value cast to a pointer type, so finding or
 * unregistering one is a map lookup that never touches the pointer. Unregistering a connection
 * makes each database holding that handle drop its statements.
 */
#include "platform/data/Session.h"

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/core/StrUtils.h"
#include "platform/data/Database.h"

namespace vcl {

TSession& Session() {
  // A function-local static, built on the first call, so every caller shares the one instance.
  static TSession session;
  return session;
}

hDBIDb TSession::RegisterConnection(IDriverConnection& connection) {
  // Pre-increment makes the first handle 1, so a null handle never matches. The counter only
  // grows, so a handle is not handed out again after it is unregistered.
  const std::uintptr_t key = ++lastHandle_;
  connections_[key] = &connection;
  return reinterpret_cast<hDBIDb>(key);
}

void TSession::UnregisterConnection(hDBIDb handle) {
  // An unknown or already-removed handle returns here, leaving every database untouched.
  if (connections_.erase(reinterpret_cast<std::uintptr_t>(handle)) == 0) return;
  for (TDatabase* database : databases_)
    if (database->Handle() == handle) database->DropStatements();
}

IDriverConnection* TSession::FindConnection(hDBIDb handle) const {
  const auto found = connections_.find(reinterpret_cast<std::uintptr_t>(handle));
  return found == connections_.end() ? nullptr : found->second;
}

IDriverConnection& TSession::Connection(hDBIDb handle) const {
  IDriverConnection* connection = FindConnection(handle);
  if (!connection) throw EDatabaseError("Invalid database handle: it is not an open connection of this session");
  return *connection;
}

void TSession::RegisterDriver(const std::string& name, TDriverFactory factory) {
  // Removing first keeps one entry per name, so registering "ORACLE" after "oracle" replaces its
  // factory rather than adding a second one.
  UnregisterDriver(name);
  drivers_.emplace_back(name, std::move(factory));
}

void TSession::UnregisterDriver(const std::string& name) {
  std::erase_if(drivers_, [&](const auto& driver) { return SameText(driver.first, name); });
}

std::unique_ptr<IDriverConnection> TSession::OpenConnection(const std::string& driverName,
                                                             const TStringList& params) const {
  for (const auto& [name, factory] : drivers_)
    if (SameText(name, driverName)) return factory(params);
  throw EDatabaseError("Driver '" + driverName + "' is not registered");
}

TDatabase* TSession::FindDatabase(std::string_view name) const {
  if (name.empty()) return nullptr;
  for (TDatabase* database : databases_)
    if (SameText(database->DatabaseName(), name)) return database;
  return nullptr;
}

void TSession::RemoveDatabase(TDatabase& database) { std::erase(databases_, &database); }

}  // namespace vcl
