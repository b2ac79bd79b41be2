#pragma once

#include <libpq-fe.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

// The throw-away server that ctest starts for these tests (scripts/pg-cluster): its socket folder is in PGHOST.
namespace vcl::postgres {

inline std::string ServerAddress(const std::string& database = "kovra") {
  const char* host = std::getenv("PGHOST");
  return "host=" + std::string(host ? host : "") + " dbname=" + database + " user=kovra";
}

// Runs PostgreSQL's own text on a connection of its own, for what the dialect does not say (functions in SQL).
inline void ServerCommand(const std::string& sql, const std::string& database = "kovra") {
  PGconn* connection = PQconnectdb(ServerAddress(database).c_str());
  PGresult* result = PQexec(connection, sql.c_str());
  const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
  const std::string error = ok ? "" : PQerrorMessage(connection);
  PQclear(result);
  PQfinish(connection);
  if (!ok) throw std::runtime_error(error);
}

}  // namespace vcl::postgres
