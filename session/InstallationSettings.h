#pragma once

#include <filesystem>
#include <string>

namespace kovra {

// The settings of the module's own database connection, which belong to the installation and never to the
// module's code: the database (for the embedded database, the path of its file), the user, the password and the
// password of the role KOVRA_USER. They are read from a configuration file of name=value lines:
//
//   # kovra module
//   SERVER NAME=/var/lib/kovra/kovra.db
//   USER NAME=kovra
//   PASSWORD=...
//   ROLE PASSWORD=...
//
// Names compare without regard to case; blank lines and lines starting with '#' or ';' are skipped. Like a
// database client's password file, the file must be readable by its owner only.
struct TInstallationSettings {
  std::string ServerName;
  std::string UserName;
  std::string Password;
  std::string RolePassword;
};

// $KOVRA_CONFIG when it is set, otherwise $HOME/.config/kovra/modulo.conf.
std::filesystem::path InstallationSettingsPath();

// Raises vcl::Exception naming the file (never its content) when it is missing, unreadable, readable or writable
// by others than its owner, or holds a line that is not one of the settings above.
TInstallationSettings ReadInstallationSettings(const std::filesystem::path& file);
TInstallationSettings ReadInstallationSettings();

}  // namespace kovra
