#pragma once

#include <filesystem>
#include <string>

#include "host/HostDatabase.h"
#include "host/ModuleLibrary.h"

namespace kovra::host {

// What the command line asks of a host session.
struct THostOptions {
  std::filesystem::path Database;
  std::filesystem::path Module = DefaultModulePath();
  std::string Language;  // the session's LANGUAGE; empty: no such row
  std::string DefaultCompany = "1";
  std::string User;  // empty: the session works as the database's owner
};

// One run of the host with the module: the database open and its handle registered, the session rows written,
// the module loaded and synchronised with DBSync. Going away calls LibExit, unloads the module and closes the
// database, in that order.
class THostSession {
 public:
  explicit THostSession(const THostOptions& options);
  ~THostSession();
  THostSession(const THostSession&) = delete;
  THostSession& operator=(const THostSession&) = delete;

  THostDatabase& Database() { return database_; }
  TModuleLibrary& Module() { return module_; }

  // Calls the module's DBSync with the host's handle; the module's failure comes back as a copy of its exception
  // (an EDatabaseError, another vcl::Exception or a std::runtime_error), which outlives the module.
  void Sync();
  // Calls the module's LibExit (once; the destructor calls it when nobody did).
  void Exit();

 private:
  THostDatabase database_;
  TModuleLibrary module_;
  TDBSync* dbSync_;
  TLibExit* libExit_;
  bool exited_ = false;
};

}  // namespace kovra::host
