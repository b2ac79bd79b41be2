/*
 * Registers a connector under the driver name ORACLE with the default session. The connector
 * copies the session's parameters and replaces server, user and password with the installation
 * settings, which are read again at every connection.
 */
#include "session/ModuleDriver.h"


#include "platform/data/Session.h"
#include "platform/postgres/PostgresConnection.h"
#include "platform/sqlite/SqliteConnection.h"
#include "session/InstallationSettings.h"

namespace kovra {

namespace {

constexpr const char* kDriverName = "ORACLE";

std::unique_ptr<vcl::IDriverConnection> ConnectOwn(const vcl::TStringList& params) {
  vcl::TStringList connectionParams = params;
  const TInstallationSettings settings = ReadInstallationSettings();
  connectionParams.SetValue("SERVER NAME", settings.ServerName);
  connectionParams.SetValue("USER NAME", settings.UserName);
  connectionParams.SetValue("PASSWORD", settings.Password);
  // An address that counts as a server goes to PostgreSQL, and anything else, such as a file path,
  // opens as SQLite. RolePassword is not passed on.
  if (vcl::postgres::IsServerAddress(settings.ServerName)) return vcl::postgres::ConnectFromParams(connectionParams);
  return vcl::sqlite::ConnectFromParams(connectionParams);
}

}  // namespace

void RegisterModuleDriver() { vcl::Session().RegisterDriver(kDriverName, ConnectOwn); }

void UnregisterModuleDriver() { vcl::Session().UnregisterDriver(kDriverName); }

}  // namespace kovra
