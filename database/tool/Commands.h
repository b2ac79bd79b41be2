#pragma once

#include <ostream>
#include <string>

namespace kovra::database::tool {

// Exit codes of the command line.
inline constexpr int kSuccess = 0;
inline constexpr int kFailure = 1;
inline constexpr int kUsageError = 2;

// The environment variable that gives the password of the role KOVRA_USER when a database is created.
inline constexpr const char* kRolePasswordVariable = "KOVRA_ROLE_PASSWORD";

// Creates the database at `path`, a file (which must not exist) or a server's URI (see DatabaseAddress.h), with the
// schema and demo data of `scale`, and records the role password given. On any failure nothing is left behind.
int CreateDatabase(const std::string& path, int scale, const std::string& rolePassword, std::ostream& out,
                   std::ostream& err);

// Runs one Oracle statement on the existing database `path` (a file or a server's URI): a query prints its rows,
// anything else the number of rows it changed.
int RunStatement(const std::string& path, const std::string& sql, bool tabSeparated, std::ostream& out,
                 std::ostream& err);

}  // namespace kovra::database::tool
