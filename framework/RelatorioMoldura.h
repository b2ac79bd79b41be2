#pragma once

#include <string>

#include "platform/report/QuickRep.h"

// What the two generations of listing frames build alike.
namespace kovra::moldura {

// A4 portrait, 10 mm margins, one column, header on the first page, footer on the last, preview maximised and
// fitted to the page, Arial 13 pixels (10 points).
void ConfiguraPagina(vcl::TQuickRep& report);

vcl::TQRBand* CriaCabecalho(vcl::TQuickRep& report);
vcl::TQRImage* CriaLogotipo(vcl::TQRBand& header);
vcl::TQRLabel* CriaTitulo(vcl::TQRBand& header, const vcl::TFont& font);
vcl::TQRShape* CriaLinha(vcl::TQRBand& band, const std::string& name, int top);
vcl::TQRBand* CriaRodape(vcl::TQuickRep& report);

// The footer's items, created in its band: the system's name, "Emissão:" with the date and time, "Página:" with the
// page number right-justified at the band's edge.
struct TItensRodape {
  vcl::TQRLabel* Sistema;
  vcl::TQRLabel* Emissao;
  vcl::TQRSysData* DataHora;
  vcl::TQRLabel* Pagina;
  vcl::TQRSysData* NumeroPagina;
};
TItensRodape CriaItensRodape(vcl::TQRBand& footer, const std::string& sistema);

// The company's logo into the picture, once per report (the picture's tag remembers it); a logo that cannot be read
// leaves the picture empty.
void CarregaLogotipo(vcl::TQRImage& image);

}  // namespace kovra::moldura
