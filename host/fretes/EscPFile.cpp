/*
 * Points a print component at a file, so it writes there instead of previewing or showing
 * progress.
 */
#include "host/fretes/EscPFile.h"

namespace kovra::host {

void PrintToEscPFile(vcl::TRDprint& report, const std::filesystem::path& file) {
  report.OpcoesPreview.Preview = false;
  report.MostrarProgresso = false;
  report.PortaComunicacao = std::filesystem::absolute(file).string();
}

}  // namespace kovra::host
