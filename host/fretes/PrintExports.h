#pragma once

#include "host/fretes/FretesCtrc.h"
#include "host/fretes/PrintRequest.h"

namespace kovra::host {

// The module's print entry points: FormRef is the address of the host's variable that refers to its open list form.
using TPrintExport = void(TF_Fretes_CTRC** FormRef);

// The name under which the module exports the print of a layout.
inline const char* PrintExportName(TPrintLayout layout) {
  return layout == TPrintLayout::Tolvesk ? "ex_impressao_frete_ctrc_tolvesk" : "ex_Impressao_Frete_CTRC_Quindara";
}

// The layout's name on the command line and in the settings of its print offsets.
inline const char* LayoutName(TPrintLayout layout) { return layout == TPrintLayout::Tolvesk ? "tolvesk" : "quindara"; }

}  // namespace kovra::host
