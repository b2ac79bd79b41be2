/*
 * Wraps dlopen, dlsym and dlclose for the module. RTLD_NOW makes unresolved symbols fail at load
 * time, and RTLD_LOCAL keeps the module's symbols from resolving other libraries' references.
 */
#include "host/ModuleLibrary.h"

#include <dlfcn.h>

#include <stdexcept>

namespace kovra::host {

namespace {

constexpr const char* kModuleFile = "libkovra_module.so";

std::string LoaderError() {
  const char* error = dlerror();
  return error ? error : "unknown loader error";
}

}  // namespace

TModuleLibrary::TModuleLibrary(const std::filesystem::path& path)
    : path_(path), handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
  if (!handle_) throw std::runtime_error("cannot load the module " + path.string() + ": " + LoaderError());
}

TModuleLibrary::~TModuleLibrary() { dlclose(handle_); }

void* TModuleLibrary::FindSymbol(const std::string& name) const {
  // Clears any stale loader error before dlsym, so a later LoaderError reports this lookup.
  dlerror();
  return dlsym(handle_, name.c_str());
}

void* TModuleLibrary::Symbol(const std::string& name) const {
  void* symbol = FindSymbol(name);
  if (!symbol) throw std::runtime_error("the module " + path_.string() + " exports no " + name);
  return symbol;
}

std::filesystem::path DefaultModulePath() {
  std::error_code error;
  // Errors are swallowed. On failure the path is empty and the result is the bare file name, which
  // dlopen then looks up on its own search path.
  return std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / kModuleFile;
}

}  // namespace kovra::host
