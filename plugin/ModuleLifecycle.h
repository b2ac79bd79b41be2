#pragma once

#include "platform/data/Session.h"

// The module's life as its host gives it: the load-time start-up, DBSync, LibExit and the unload. The state they
// create and destroy (session/ModuleState.h) is what the rest of the module works with.
namespace kovra {

enum class TModuleState { Loaded, Synchronised, Exited };

TModuleState ModuleState();

// The load-time start-up. It runs inside dlopen, where nothing may be thrown: a failure is kept, and every
// later DBSync raises it to the host.
void InicializaBiblioteca() noexcept;

// What DBSync does: adopts the host's connection, its session parameters and its language.
void SyncDatabase(vcl::hDBIDb handle);

// What LibExit does: destroys the module-wide objects. Calling it again does nothing.
void ExitModule();

// Runs when the module is unloaded: frees the application with everything it still owns, so the module leaves
// nothing behind even when the host never called LibExit.
void UnloadModule() noexcept;

}  // namespace kovra
