/*
 * Points XDG_CONFIG_HOME at a fresh temporary folder for the object's lifetime. Afterwards it
 * restores the previous value, or unsets the variable if it was unset, and deletes the folder with
 * its contents.
 */
#include "tests/support/PrivateConfigFolder.h"

#include <stdlib.h>

#include <stdexcept>

namespace vcl::test {

TPrivateConfigFolder::TPrivateConfigFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kovra-config-XXXXXX").string();
  // mkdtemp fills in the XXXXXX in place, so pattern then holds the created path.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary configuration folder");
  folder_ = pattern;
  // saved_ stays empty when the variable was unset, which tells the destructor to unset it.
  if (const char* value = std::getenv("XDG_CONFIG_HOME")) saved_ = value;
  setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
}

TPrivateConfigFolder::~TPrivateConfigFolder() {
  if (saved_)
    setenv("XDG_CONFIG_HOME", saved_->c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

}  // namespace vcl::test
