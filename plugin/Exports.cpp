#include "commission/U_Tipo_Comissao.h"
#include "freight_print/layouts/U_Impressao_Frete_CTRC_Quindara.h"
#include "freight_print/layouts/U_Impressao_Frete_CTRC_Tolvesk.h"
#include "plugin/Export.h"
#include "plugin/ModuleLifecycle.h"
#include "services/soap/RegistroServicos.h"
#include "session/ModuleState.h"

// The module's export table and its load and unload. Each export only hands over to the folder that does the work.
//
// A failure reaches the host as the C++ exception it is (a vcl::Exception, an EDatabaseError for a refused
// handle or a failed read of the session rows). Host and module share the platform libraries and the C++
// runtime, so the host catches them as it catches its own; the exports keep nothing to be asked for later.

KOVRA_EXPORT void DBSync(void* /*notRead*/, void* handle, void* /*notRead*/) {
  kovra::SyncDatabase(static_cast<vcl::hDBIDb>(handle));
}

KOVRA_EXPORT void LibExit() { kovra::ExitModule(); }

// Opens the commission type list, modal (after a check of the local clock against the server's) or modeless.
KOVRA_EXPORT void ex_tipo_comissao(void* /*notRead*/, bool Modal) { kovra::commission::AbreTipoComissao(Modal); }

// FormRef is the address of the host's variable that refers to its open freight-document list form; a failure of
// the job reaches the host after the report was closed and the host's list refreshed.
KOVRA_EXPORT void ex_impressao_frete_ctrc_tolvesk(TF_Fretes_CTRC** FormRef) {
  kovra::freight_print::ImprimeFreteCTRCTolvesk(FormRef, kovra::ModuleFormatSettings());
}

KOVRA_EXPORT void ex_Impressao_Frete_CTRC_Quindara(TF_Fretes_CTRC** FormRef) {
  kovra::freight_print::ImprimeFreteCTRCQuindara(FormRef, kovra::ModuleFormatSettings());
}

namespace {

// Its construction is the start-up inside dlopen, its destruction the unload inside dlclose. The service contracts
// are registered first, as the units that carry them initialise before the module's start-up runs.
struct TModuleLoad {
  TModuleLoad() {
    kovra::services::RegistraServicos();
    kovra::InicializaBiblioteca();
  }
  ~TModuleLoad() {
    kovra::UnloadModule();
    kovra::services::LiberaServicos();
  }
  TModuleLoad(const TModuleLoad&) = delete;
  TModuleLoad& operator=(const TModuleLoad&) = delete;
};

const TModuleLoad moduleLoad;

}  // namespace
