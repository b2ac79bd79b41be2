/*
 * A file address goes to the database-file functions; a server address is handled here. Creating
 * on a server refuses a database that already carries the completion mark. It then builds the
 * schema, role password, demo data and mark inside one transaction. Opening connects and refuses a
 * server database without the mark.
 */
#include "database/DatabaseAddress.h"

#include <stdexcept>

#include "database/CompletionMark.h"
#include "database/DatabaseFile.h"
#include "database/Sql.h"
#include "platform/core/Exceptions.h"
#include "platform/postgres/PostgresConnection.h"

namespace kovra::database {

void CreateDatabaseAt(const std::string& address, const DemoScale& scale, const std::string& rolePassword) {
  if (!vcl::postgres::IsServerAddress(address)) return CreateDatabaseFile(address, scale, rolePassword);
  const auto connection = vcl::postgres::Connect(address);
  if (IsComplete(*connection)) throw std::runtime_error("the server's database holds a Kovra database already");
  InTransaction(*connection, [&] {
    CreateSchema(*connection);
    SetRolePassword(*connection, rolePassword);
    FillDemoData(*connection, scale);
    // The mark is written last, so it exists only when every step before it has succeeded.
    MarkComplete(*connection);
  });
}

std::unique_ptr<vcl::IDriverConnection> OpenDatabaseAt(const std::string& address) {
  if (!vcl::postgres::IsServerAddress(address)) return OpenDatabaseFile(address);
  auto connection = vcl::postgres::Connect(address);
  // A database whose creation never finished, or that is not a Kovra database, is refused here
  // before the connection is returned.
  if (!IsComplete(*connection)) {
    throw vcl::EDatabaseError("O banco de dados \"" + address +
                              "\" do servidor não é um banco Kovra completo; crie-o com kovra-db create");
  }
  return connection;
}

}  // namespace kovra::database
