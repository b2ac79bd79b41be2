#include "freight_print/layouts/U_Impressao_Frete_CTRC_Quindara.h"
#include "freight_print/layouts/U_Impressao_Frete_CTRC_Tolvesk.h"
#include "plugin/Export.h"
#include "plugin/Module.h"

// The two print entry points. FormRef is the address of the host's variable that refers to its open
// freight-document list form; a failure of the job reaches the host as the exception it is, after the report was
// closed and the host's list refreshed.

KOVRA_EXPORT void ex_impressao_frete_ctrc_tolvesk(TF_Fretes_CTRC** FormRef) {
  kovra::freight_print::ImprimeFreteCTRCTolvesk(FormRef, kovra::ModuleFormatSettings());
}

KOVRA_EXPORT void ex_Impressao_Frete_CTRC_Quindara(TF_Fretes_CTRC** FormRef) {
  kovra::freight_print::ImprimeFreteCTRCQuindara(FormRef, kovra::ModuleFormatSettings());
}
