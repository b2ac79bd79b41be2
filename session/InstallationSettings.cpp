#include "session/InstallationSettings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string_view>

#include "platform/core/Exceptions.h"
#include "platform/core/RegularFile.h"
#include "platform/core/StrUtils.h"

namespace kovra {

namespace {

constexpr const char* kPathVariable = "KOVRA_CONFIG";

[[noreturn]] void Refuse(const std::filesystem::path& file, const std::string& reason) {
  throw vcl::Exception("Configuração de instalação do módulo " + file.string() + ": " + reason);
}

// The checks are made on the file that was opened and read, so that no other file can be put in its place between
// the check and the reading.
std::string ReadOwnersFile(const std::filesystem::path& file) {
  vcl::TRegularFile read;
  try {
    read = vcl::ReadRegularFile(file.string());
  } catch (const vcl::Exception& e) {
    Refuse(file, "o arquivo não pode ser lido (" + e.Message() + ").");
  }
  if (read.Owner != ::geteuid())
    Refuse(file, "o arquivo contém senhas e pertence a outro usuário; ele deve pertencer a quem executa o programa.");
  if ((read.Permissions & (S_IRWXG | S_IRWXO)) != 0)
    Refuse(file, "o arquivo contém senhas e pode ser acessado por outros usuários; restrinja-o ao dono (chmod 600).");
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (read.Text.starts_with(kByteOrderMark)) read.Text.erase(0, kByteOrderMark.size());
  return read.Text;
}

// The setting a name stands for, or nullptr.
std::string* SettingNamed(TInstallationSettings& settings, const std::string& name) {
  if (vcl::SameText(name, "SERVER NAME")) return &settings.ServerName;
  if (vcl::SameText(name, "USER NAME")) return &settings.UserName;
  if (vcl::SameText(name, "PASSWORD")) return &settings.Password;
  if (vcl::SameText(name, "ROLE PASSWORD")) return &settings.RolePassword;
  return nullptr;
}

}  // namespace

std::filesystem::path InstallationSettingsPath() {
  if (const char* path = std::getenv(kPathVariable); path && *path) return path;
  const char* home = std::getenv("HOME");
  // A relative folder would take the settings from wherever the program happens to be started.
  if (!home || !std::filesystem::path(home).is_absolute()) {
    throw vcl::Exception(
        "Configuração de instalação do módulo: nem KOVRA_CONFIG nem HOME indicam onde está o arquivo de "
        "configuração.");
  }
  return std::filesystem::path(home) / ".config" / "kovra" / "modulo.conf";
}

TInstallationSettings ReadInstallationSettings(const std::filesystem::path& file) {
  std::istringstream in(ReadOwnersFile(file));
  TInstallationSettings settings;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string text = vcl::Trim(line);
    if (text.empty() || text.front() == '#' || text.front() == ';') continue;
    const auto equals = text.find('=');
    std::string* setting = equals == std::string::npos ? nullptr : SettingNamed(settings, vcl::Trim(text.substr(0, equals)));
    // The line is not quoted back: it may hold a password.
    if (!setting) Refuse(file, "a linha " + std::to_string(number) + " não é uma configuração conhecida.");
    *setting = vcl::Trim(text.substr(equals + 1));
  }
  return settings;
}

TInstallationSettings ReadInstallationSettings() { return ReadInstallationSettings(InstallationSettingsPath()); }

}  // namespace kovra
