#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "database/Database.h"
#include "platform/data/Driver.h"

namespace kovra::database {

// Creates the database file `path` with the schema, the role password given and the demo data of `scale`. It is
// built in a temporary file beside `path`, marked complete and only then put in place, so that a creation that
// fails or is interrupted (Ctrl+C, a full disk, the machine going down) never leaves a half-made database under
// that name. An existing `path` is refused and left as it is. Raises std::exception subclasses with the reason.
void CreateDatabaseFile(const std::filesystem::path& path, const DemoScale& scale, const std::string& rolePassword);

// Opens the database file `path`, which must exist (it is never created), be a database of this system and carry
// the mark of a finished creation; raises vcl::EDatabaseError saying which of these it is not.
std::unique_ptr<vcl::IDriverConnection> OpenDatabaseFile(const std::filesystem::path& path);

}  // namespace kovra::database
