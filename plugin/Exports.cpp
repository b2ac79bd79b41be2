#include "plugin/Export.h"
#include "plugin/Module.h"

// The entry points of DBSync and LibExit, and the module's load and unload.
//
// A failure reaches the host as the C++ exception it is (a vcl::Exception, an EDatabaseError for a refused
// handle or a failed read of the session rows). Host and module share the platform libraries and the C++
// runtime, so the host catches them as it catches its own; the exports keep nothing to be asked for later.

KOVRA_EXPORT void DBSync(void* /*notRead*/, void* handle, void* /*notRead*/) {
  kovra::SyncDatabase(static_cast<vcl::hDBIDb>(handle));
}

KOVRA_EXPORT void LibExit() { kovra::ExitModule(); }

namespace {

// Its construction is the start-up inside dlopen, its destruction the unload inside dlclose.
struct TModuleLoad {
  TModuleLoad() { kovra::InicializaBiblioteca(); }
  ~TModuleLoad() { kovra::UnloadModule(); }
  TModuleLoad(const TModuleLoad&) = delete;
  TModuleLoad& operator=(const TModuleLoad&) = delete;
};

const TModuleLoad moduleLoad;

}  // namespace
