#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/core/StringList.h"
#include "platform/data/Driver.h"

namespace vcl::sqlite {

// Opens the database file at `path`, creating an empty database, readable and writable by its owner only, when
// the file does not exist. A file that exists must be a database of this driver: any other file (an empty one, a
// SQLite database of another program) is refused before anything is written to it. While the connection is open
// no output file of the program is written over the database. The connection speaks Oracle SQL (see
// OracleTranslator.h) and calls the routines of ServerRoutines(). ":memory:" is a new database in memory.
std::unique_ptr<IDriverConnection> Connect(const std::string& path);

// The same for a database that must exist: a missing file fails with ORA-12154 and is never created.
std::unique_ptr<IDriverConnection> ConnectExisting(const std::string& path);

// Opens an existing database file for reading only: a statement that would change the file fails with ORA-16000.
std::unique_ptr<IDriverConnection> ConnectReadOnly(const std::string& path);

// A connection from a database component's parameter list (name=value lines, a driver factory of
// the session): "SERVER NAME" (any letter case) is the path of an existing database file, opened as
// ConnectExisting opens it. User name
// and password have no meaning for a file and are ignored. A missing or unknown server name fails
// with ORA-12154.
std::unique_ptr<IDriverConnection> ConnectFromParams(const TStringList& params);

// Sets the server's clock, as SYSDATE reads it on this connection, apart from the local clock by `offset`, as a
// database server whose clock has drifted; raises std::invalid_argument for a connection not made by Connect.
void SetServerClockOffset(IDriverConnection& connection, std::chrono::seconds offset);

}  // namespace vcl::sqlite
