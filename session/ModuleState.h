#pragma once

#include "platform/core/FormatSettings.h"
#include "platform/ui/Application.h"

// The module's own state: its application object, its format settings and the module-wide objects. All of it lives
// in the module, none in the platform. The start-up fills it and LibExit and the unload empty it; the rest of the
// module only reads it.
namespace kovra {

class TF_Erro;
class TDataModule_Library;
class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5;
class TF_PesquisaGlobal5Report;

// The owner of the module-wide objects and the holder of the error hook; it exists from the start-up until the
// module is unloaded. Raises when the module is not started.
vcl::TApplication& Application();
bool ApplicationExists();
vcl::TApplication& CreateApplication();
// Frees the application with every object it still owns. Calling it again does nothing.
void DestroyApplication() noexcept;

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

}  // namespace kovra
