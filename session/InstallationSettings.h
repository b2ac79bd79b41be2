#pragma once

#include <filesystem>
#include <string>

namespace kovra {

// The settings of the module's own database connection, which belong to the installation and never to the
// module's code: the database (the path of the embedded database's file, or a PostgreSQL server's URI, which
// never carries the password), the user, the password (for a server; otherwise the user's ~/.pgpass) and the
// password of the role KOVRA_USER. They are read from a configuration file of name=value lines:
//
//   # kovra module
//   SERVER NAME=/var/lib/kovra/kovra.db
//   USER NAME=kovra
//   PASSWORD=...
//   ROLE PASSWORD=...
//
// Names compare without regard to case; blank lines and lines starting with '#' or ';' are skipped; a UTF-8 byte
// order mark at the start is allowed. Like a database client's password file, the file must belong to the user
// running the program and be readable by its owner only.
struct TInstallationSettings {
  std::string ServerName;
  std::string UserName;
  std::string Password;
  std::string RolePassword;
};

// $KOVRA_CONFIG when it is set, otherwise $HOME/.config/kovra/modulo.conf; raises vcl::Exception when neither is
// set (or HOME is not an absolute path).
std::filesystem::path InstallationSettingsPath();

// Raises vcl::Exception naming the file (never its content) when it is missing, unreadable, not a regular file,
// someone else's, readable or writable by others than its owner, or holds a line that is not one of the settings
// above.
TInstallationSettings ReadInstallationSettings(const std::filesystem::path& file);
TInstallationSettings ReadInstallationSettings();

}  // namespace kovra
