#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vcl::test {

// Points XDG_CONFIG_HOME at a fresh empty folder for as long as it lives, then puts the old value back and removes
// the folder: what a test prints must not move with the print offsets a developer keeps in their own settings, and
// what it keeps must not land there.
class TPrivateConfigFolder {
 public:
  TPrivateConfigFolder();
  ~TPrivateConfigFolder();
  TPrivateConfigFolder(const TPrivateConfigFolder&) = delete;
  TPrivateConfigFolder& operator=(const TPrivateConfigFolder&) = delete;

  const std::filesystem::path& Path() const { return folder_; }

 private:
  std::filesystem::path folder_;
  std::optional<std::string> saved_;
};

}  // namespace vcl::test
