/*
 * Builds the first-generation report frame in the constructor: the page set up by the shared frame
 * helpers, a header band with the logo, a Tahoma 14 title and a rule, and a footer band with a
 * rule and the system, emission and page items. The report-level before-print handler loads the
 * logo into the header's image.
 */
#include "framework/U_Relatorio_Default.h"

#include "framework/RelatorioMoldura.h"

namespace kovra {

TF_Relatorio_Default::TF_Relatorio_Default(vcl::TComponent* AOwner) : vcl::TQuickRep(AOwner) {
  SetName("F_Relatorio_Default");
  moldura::ConfiguraPagina(*this);
  SetPrintIfEmpty(false);
  QRBand2 = moldura::CriaCabecalho(*this);
  QRImage1 = moldura::CriaLogotipo(*QRBand2);
  QRLabel1 = moldura::CriaTitulo(*QRBand2, vcl::TFont{"Tahoma", 14, 0, vcl::clBlack});
  QRShape1 = moldura::CriaLinha(*QRBand2, "QRShape1", 50);
  QRBand4 = moldura::CriaRodape(*this);
  QRShape2 = moldura::CriaLinha(*QRBand4, "QRShape2", 0);
  const moldura::TItensRodape rodape = moldura::CriaItensRodape(*QRBand4, "KOVRA - Sistemas Corporativos");
  QRLabel4 = rodape.Sistema;
  QRLabel5 = rodape.Emissao;
  QRSysData1 = rodape.DataHora;
  QRLabel6 = rodape.Pagina;
  QRSysData2 = rodape.NumeroPagina;
  // Hooked to the report as a whole, so the logo is loaded once for each report run, not once for
  // each page.
  BeforePrint = [this](vcl::TQuickRep& Sender, bool& PrintReport) { F_Relatorio_DefaultBeforePrint(Sender, PrintReport); };
}

void TF_Relatorio_Default::CarregaLogotipo() { moldura::CarregaLogotipo(*QRImage1); }

void TF_Relatorio_Default::F_Relatorio_DefaultBeforePrint(vcl::TQuickRep&, bool&) { CarregaLogotipo(); }

}  // namespace kovra
