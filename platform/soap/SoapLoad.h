#pragma once

#include <string>

namespace vcl {

// One module's share of the SOAP registries, from its load to its unload. The registries are process-wide, as the
// window system is, but what a module registers is kept under its load: destroying the load drops all of it, and a
// later load of the same module registers afresh under a new id.
class TSoapLoad {
 public:
  explicit TSoapLoad(std::string module);
  ~TSoapLoad();
  TSoapLoad(const TSoapLoad&) = delete;
  TSoapLoad& operator=(const TSoapLoad&) = delete;

  // Never reused within the process.
  int Id() const { return id_; }
  // The file of the module, for the readers of the registries.
  const std::string& Module() const { return module_; }

 private:
  int id_;
  std::string module_;
};

// The place of a registration among every registration made in the process, in both registries.
int NextRegistrationSequence();

}  // namespace vcl
