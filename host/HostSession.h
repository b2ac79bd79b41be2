#pragma once

#include <filesystem>
#include <functional>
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

// The session's language as the translation tables number it (1 Portuguese, 2 Spanish, 3 English); Portuguese when
// none is given or the number is not one of them.
int LanguageNumber(const THostOptions& options);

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

  // Calls the module's DBSync with the host's handle, through Call.
  void Sync();
  // Runs `call` into the module; its failure comes back as a copy of the exception (an EDatabaseError, another
  // vcl::Exception or a std::runtime_error with the same message): what the module throws is an object of the
  // module's code, which goes when the module is unloaded, while the host reports failures after that.
  void Call(const std::function<void()>& call);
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
