#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/core/StringList.h"
#include "platform/data/Driver.h"

namespace vcl::postgres {

// Opens a connection to a PostgreSQL server that speaks the module's Oracle
// dialect (PostgresTranslator.h). `uri` is a libpq connection string or URI
// ("postgresql://host/db", "" for libpq's environment variables); the password
// comes from ~/.pgpass or libpq's password file, never from the URI: one that
// carries a password is refused. An unreachable server (ORA-12541), a refused
// login (ORA-01017), a database the server does not have (ORA-12514) and a
// database without the orafce extension fail with EDatabaseError naming the
// cause. The connection creates the dialect's helper functions when they are
// missing.
std::unique_ptr<IDriverConnection> Connect(const std::string& uri);

// A connection from a database component's parameter list, as the embedded
// driver's: "SERVER NAME" is the server's address, "USER NAME" (when given)
// the user in place of the address's, "PASSWORD" (when given) the password in
// place of the password file's, for installation settings that keep it in a
// file of their own.
std::unique_ptr<IDriverConnection> ConnectFromParams(const TStringList& params);

// True for a connection opened by Connect.
bool IsPostgres(const IDriverConnection& connection);

// PostgreSQL's own SQL, for what the Oracle dialect cannot say (server functions,
// extensions): runs `sql`, one statement or several, as it is and as one, inside
// the connection's transaction when one is open. EDatabaseError for a connection
// of another driver.
void ExecuteNative(IDriverConnection& connection, const std::string& sql);

// Sets the clock SYSDATE reads on this connection's session, and on no other, apart from the server's by `offset`,
// as a server whose clock has drifted; raises std::invalid_argument for a connection of another driver.
void SetServerClockOffset(IDriverConnection& connection, std::chrono::seconds offset);

// True for the text of a server address rather than a database file.
bool IsServerAddress(const std::string& name);

}  // namespace vcl::postgres
