#include "host/HostDatabase.h"

#include "database/DatabaseFile.h"

namespace kovra::host {

THostDatabase::THostDatabase(const std::filesystem::path& file)
    : connection_(database::OpenDatabaseFile(file)), handle_(vcl::Session().RegisterConnection(*connection_)) {}

THostDatabase::~THostDatabase() { vcl::Session().UnregisterConnection(handle_); }

}  // namespace kovra::host
