#include "session/ModuleState.h"

#include "platform/core/Exceptions.h"

namespace kovra {

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;
TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;
TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;
TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;
TF_Erro* F_Erro = nullptr;
TDataModule_Library* DataModule_Library = nullptr;

namespace {

// A plain pointer, not a static object: its life runs from the start-up to the unload, which the module decides.
vcl::TApplication* application = nullptr;

}  // namespace

vcl::TApplication& Application() {
  if (!application) throw vcl::Exception("O módulo não foi iniciado.");
  return *application;
}

bool ApplicationExists() { return application != nullptr; }

vcl::TApplication& CreateApplication() {
  application = new vcl::TApplication(nullptr);
  return *application;
}

void DestroyApplication() noexcept {
  vcl::TApplication* object = application;
  application = nullptr;
  delete object;
}

vcl::TFormatSettings& ModuleFormatSettings() {
  static vcl::TFormatSettings settings = vcl::SystemFormatSettings();
  return settings;
}

}  // namespace kovra
