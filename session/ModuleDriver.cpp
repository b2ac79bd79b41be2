#include "session/ModuleDriver.h"

#include <map>
#include <string>

#include "platform/data/Session.h"
#include "platform/sqlite/SqliteConnection.h"
#include "session/InstallationSettings.h"

namespace kovra {

namespace {

constexpr const char* kDriverName = "ORACLE";

std::unique_ptr<vcl::IDriverConnection> ConnectOwn(const vcl::TStringList& params) {
  std::map<std::string, std::string> values;
  for (int i = 0; i < params.Count(); ++i) values[params.Names(i)] = params.ValueFromIndex(i);
  const TInstallationSettings settings = ReadInstallationSettings();
  values["SERVER NAME"] = settings.ServerName;
  values["USER NAME"] = settings.UserName;
  values["PASSWORD"] = settings.Password;
  return vcl::sqlite::ConnectFromParams(values);
}

}  // namespace

void RegisterModuleDriver() { vcl::Session().RegisterDriver(kDriverName, ConnectOwn); }

void UnregisterModuleDriver() { vcl::Session().UnregisterDriver(kDriverName); }

}  // namespace kovra
