#include "session/InstallationSettings.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "platform/core/Exceptions.h"
#include "platform/core/StrUtils.h"

namespace kovra {

namespace {

constexpr const char* kPathVariable = "KOVRA_CONFIG";

[[noreturn]] void Refuse(const std::filesystem::path& file, const std::string& reason) {
  throw vcl::Exception("Configuração de instalação do módulo " + file.string() + ": " + reason);
}

void CheckOwnerOnly(const std::filesystem::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) Refuse(file, "o arquivo não existe ou não pode ser lido.");
  if (!S_ISREG(status.st_mode)) Refuse(file, "não é um arquivo comum.");
  if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0)
    Refuse(file, "o arquivo contém senhas e pode ser acessado por outros usuários; restrinja-o ao dono (chmod 600).");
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
  return std::filesystem::path(home ? home : "") / ".config" / "kovra" / "modulo.conf";
}

TInstallationSettings ReadInstallationSettings(const std::filesystem::path& file) {
  CheckOwnerOnly(file);
  std::ifstream in(file);
  if (!in) Refuse(file, "o arquivo não pode ser lido.");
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
