#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/core/StringList.h"
#include "platform/data/Driver.h"

namespace vcl::sqlite {

// Opens the database file at `path`, creating an empty database when the file does not exist.
// The connection speaks Oracle SQL (see OracleTranslator.h) and calls the routines of ServerRoutines().
std::unique_ptr<IDriverConnection> Connect(const std::string& path);

// Opens an existing database file for reading only: a statement that would change the file fails with ORA-16000.
std::unique_ptr<IDriverConnection> ConnectReadOnly(const std::string& path);

// A connection from a database component's parameter list (name=value lines, a driver factory of
// the session): "SERVER NAME" (any letter case) is the path of an existing database file. User name
// and password have no meaning for a file and are ignored. A missing or unknown server name fails
// with ORA-12154.
std::unique_ptr<IDriverConnection> ConnectFromParams(const TStringList& params);

// Sets the server's clock, as SYSDATE reads it on this connection, apart from the local clock by `offset`, as a
// database server whose clock has drifted; raises std::invalid_argument for a connection not made by Connect.
void SetServerClockOffset(IDriverConnection& connection, std::chrono::seconds offset);

}  // namespace vcl::sqlite
