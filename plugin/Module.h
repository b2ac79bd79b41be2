#pragma once

#include "platform/core/FormatSettings.h"
#include "platform/data/Session.h"
#include "platform/ui/Application.h"

// The module's own state: its application object, its format settings, the module-wide objects and where the
// module stands in the life the host gives it. All of it lives in the module, none in the platform.
namespace kovra {

class TF_Erro;
class TDataModule_Library;
class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5;
class TF_PesquisaGlobal5Report;

enum class TModuleState { Loaded, Synchronised, Exited };

// The owner of the module-wide objects and the holder of the error hook; it exists from the start-up until the
// module is unloaded. Raises when the module is not started.
vcl::TApplication& Application();

// How the module turns numbers and dates into text and back: the operating system's separators with the
// short date format "dd/mm/yyyy".
vcl::TFormatSettings& ModuleFormatSettings();

// The module-wide objects, each reference set while its object exists. The four shared search dialogs are created
// before F_Erro and destroyed by LibExit before it, all but F_PesquisaGlobal5Report, which goes with the
// application when the module is unloaded.
extern TF_PesquisaGlobal* F_PesquisaGlobal;
extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
extern TF_Erro* F_Erro;
extern TDataModule_Library* DataModule_Library;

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
