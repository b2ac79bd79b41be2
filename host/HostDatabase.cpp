/*
 * Opens the database and registers its connection with the default session. The destructor body
 * unregisters the connection before the unique_ptr member closes it.
 */
#include "host/HostDatabase.h"

#include "database/DatabaseAddress.h"

namespace kovra::host {

THostDatabase::THostDatabase(const std::filesystem::path& file)
    : connection_(database::OpenDatabaseAt(file.string())), handle_(vcl::Session().RegisterConnection(*connection_)) {}

THostDatabase::~THostDatabase() { vcl::Session().UnregisterConnection(handle_); }

}  // namespace kovra::host
