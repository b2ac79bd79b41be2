#include "plugin/ModuleLifecycle.h"

#include <exception>

#include "errors/U_Erro.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/C_PesquisaGlobal5Report.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StrToNumber.h"
#include "platform/core/StringList.h"
#include "platform/data/Database.h"
#include "platform/ui/Translation.h"
#include "services/soap/RegistroServicos.h"
#include "session/ModuleDriver.h"
#include "session/ModuleState.h"
#include "session/SharedRoutines.h"
#include "session/U_Datamodule_Library.h"

namespace kovra {

namespace {

TModuleState state = TModuleState::Loaded;
std::exception_ptr startupFailure;

// Clears the module-wide reference first, so nothing reaches the object while it is being destroyed.
template <class T>
void Destroy(T*& reference) {
  T* object = reference;
  reference = nullptr;
  delete object;
}

void CheckCanSynchronise() {
  if (startupFailure) std::rethrow_exception(startupFailure);
  services::VerificaServicos();
  if (state == TModuleState::Exited)
    throw vcl::Exception("O módulo já foi finalizado (LibExit); carregue-o de novo antes de chamar DBSync.");
}

// LANGUAGE as a number, 1 when it is missing or not a number. A number the dispatcher has no language for is
// read the same way, so that a bad value from the host never leaves the module half synchronised.
int LanguageOf(const vcl::TStringList& params, const vcl::TsiLangDispatcher& dispatcher) {
  const int language = vcl::StrToIntDef(params.Values("LANGUAGE"), vcl::LanguagePortuguese);
  return language >= 1 && language <= dispatcher.NumOfLanguages() ? language : vcl::LanguagePortuguese;
}

}  // namespace

TModuleState ModuleState() { return state; }

void InicializaBiblioteca() noexcept {
  startupFailure = nullptr;
  state = TModuleState::Loaded;
  try {
    // The control pack of this platform has no deferred unit initialisation to run before the first form.
    vcl::TApplication* application = &CreateApplication();
    RegisterModuleDriver();
    F_PesquisaGlobal = new TF_PesquisaGlobal(application);
    F_PesquisaGlobal2 = new TF_PesquisaGlobal2(application);
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5(application);
    F_PesquisaGlobal5Report = new TF_PesquisaGlobal5Report(application);
    F_Erro = new TF_Erro(application);
    DataModule_Library = new TDataModule_Library(application, HostProgramFolder());
    ModuleFormatSettings().ShortDateFormat = "dd/mm/yyyy";
  } catch (...) {
    startupFailure = std::current_exception();
  }
}

void SyncDatabase(vcl::hDBIDb handle) {
  CheckCanSynchronise();
  vcl::TDatabase& database = *DataModule_Library->Database1;
  // The headless application has no window handle to create, so the first step has nothing to do.
  TF_Erro* errorForm = F_Erro;
  Application().OnException = [errorForm](vcl::TComponent* Sender, const vcl::Exception& E) {
    errorForm->Translate(Sender, E);
  };
  database.CloseDataSets();
  database.Close();
  // Asked first because SetHandle reads a null handle as "detach", and the parameters would then be read over
  // a connection of the module's own.
  vcl::Session().Connection(handle);
  database.SetHandle(handle);
  const std::string sessionParams = LeParametrosSessao();
  database.SetHandle(nullptr);
  vcl::TStringList params;
  params.SetText(sessionParams);
  database.SetParams(params);
  database.SetHandle(handle);
  vcl::TsiLangDispatcher& dispatcher = *DataModule_Library->siLangDispatcher_Main;
  dispatcher.SetActiveLanguage(LanguageOf(database.Params(), dispatcher));
  state = TModuleState::Synchronised;
}

void ExitModule() {
  if (state == TModuleState::Exited) return;
  // The hook is bound to the error form, which goes now.
  if (ApplicationExists()) Application().OnException = nullptr;
  Destroy(F_PesquisaGlobal);
  Destroy(F_PesquisaGlobal2);
  Destroy(F_PesquisaGlobal5);
  Destroy(F_Erro);
  Destroy(DataModule_Library);
  state = TModuleState::Exited;
}

void UnloadModule() noexcept {
  // Whatever LibExit left is owned by the application and goes with it.
  F_PesquisaGlobal = nullptr;
  F_PesquisaGlobal2 = nullptr;
  F_PesquisaGlobal5 = nullptr;
  F_PesquisaGlobal5Report = nullptr;
  F_Erro = nullptr;
  DataModule_Library = nullptr;
  DestroyApplication();
  UnregisterModuleDriver();
  startupFailure = nullptr;
  state = TModuleState::Loaded;
}

}  // namespace kovra
