#pragma once

#include <filesystem>
#include <string>

namespace kovra::host {

// The module's entry points as the host calls them.
using TDBSync = void(void* notRead, void* handle, void* notRead2);
using TLibExit = void();
using TTipoComissao = void(void* notRead, bool Modal);

// The module loaded into the host's process with dlopen, and unloaded with dlclose when this goes.
class TModuleLibrary {
 public:
  // Raises std::runtime_error with the loader's reason when the file cannot be loaded.
  explicit TModuleLibrary(const std::filesystem::path& path);
  ~TModuleLibrary();
  TModuleLibrary(const TModuleLibrary&) = delete;
  TModuleLibrary& operator=(const TModuleLibrary&) = delete;

  const std::filesystem::path& Path() const { return path_; }

  // The exported function of that exact name; raises std::runtime_error when the module has none.
  template <class Function>
  Function* Resolve(const std::string& name) const {
    return reinterpret_cast<Function*>(Symbol(name));
  }
  // The same, or nullptr when the module has none (an entry point that a module of this version may not have).
  template <class Function>
  Function* Find(const std::string& name) const {
    return reinterpret_cast<Function*>(FindSymbol(name));
  }

 private:
  void* Symbol(const std::string& name) const;
  void* FindSymbol(const std::string& name) const;

  std::filesystem::path path_;
  void* handle_;
};

// The module beside the host's executable.
std::filesystem::path DefaultModulePath();

}  // namespace kovra::host
