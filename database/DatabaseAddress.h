#pragma once

#include <memory>
#include <string>

#include "database/Database.h"
#include "platform/data/Driver.h"

namespace kovra::database {

// A database is named by its address: a PostgreSQL connection URI ("postgresql://host/database", see
// vcl::postgres::IsServerAddress) for a database on a server, anything else the path of a database file. The
// password of a server never travels in its address: it comes from the user's PostgreSQL password file
// (~/.pgpass); an address carrying one is refused.

// Creates the database at `address` with the schema, the role password given and the demo data of `scale`. A file
// is made as CreateDatabaseFile makes it; on a server the database must exist, empty of this system's objects, with
// the orafce extension, and the whole creation is one transaction: a failure or an interruption leaves it as it was.
// A server database that holds a finished creation is refused and left as it is. Raises std::exception subclasses
// with the reason.
void CreateDatabaseAt(const std::string& address, const DemoScale& scale, const std::string& rolePassword);

// Opens the existing database at `address`, which must carry the mark of a finished creation; raises
// vcl::EDatabaseError saying what it is not (the server's own failures come as ORA- texts).
std::unique_ptr<vcl::IDriverConnection> OpenDatabaseAt(const std::string& address);

}  // namespace kovra::database
