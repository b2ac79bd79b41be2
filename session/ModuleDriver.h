#pragma once

namespace kovra {

// The driver "ORACLE" of the default session, with which Database1 opens a connection of its own when a query
// runs before DBSync: a connection to the database named by the installation settings, a file of the embedded
// database or a PostgreSQL server's URI, which it reads at each connection (see InstallationSettings.h). Registered while the module is loaded.
void RegisterModuleDriver();
void UnregisterModuleDriver();

}  // namespace kovra
