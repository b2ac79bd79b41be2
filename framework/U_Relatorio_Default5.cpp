/*
 * Builds the second-generation report frame in the same way as the first, with an Arial title, a
 * report title of its own, printing kept on when the data is empty, and the footer's system label
 * aligned to its band. The logo is loaded before the report prints and again before each page
 * header prints, both through the same loader.
 */
#include "framework/U_Relatorio_Default5.h"

#include "framework/RelatorioMoldura.h"

namespace kovra {

TF_Relatorio_Default5::TF_Relatorio_Default5(vcl::TComponent* AOwner) : vcl::TQuickRep(AOwner) {
  SetName("F_Relatorio_Default5");
  moldura::ConfiguraPagina(*this);
  SetPrintIfEmpty(true);
  SetReportTitle("Visualização");
  QRBand2 = moldura::CriaCabecalho(*this);
  QRImage1 = moldura::CriaLogotipo(*QRBand2);
  QRLabel1 = moldura::CriaTitulo(*QRBand2, vcl::TFont{"Arial", 14, 0, vcl::clBlack});
  QRShape2 = moldura::CriaLinha(*QRBand2, "QRShape2", 50);
  QRBand4 = moldura::CriaRodape(*this);
  ShapeRodape = moldura::CriaLinha(*QRBand4, "ShapeRodape", 0);
  const moldura::TItensRodape rodape = moldura::CriaItensRodape(*QRBand4, " KOVRA - Sistemas Corporativos");
  QRLabel4 = rodape.Sistema;
  QRLabel4->SetAlignToBand(true);
  QRLabel5 = rodape.Emissao;
  QRSysData1 = rodape.DataHora;
  QRLabel6 = rodape.Pagina;
  QRSysData2 = rodape.NumeroPagina;
  BeforePrint = [this](vcl::TQuickRep& Sender, bool& PrintReport) { QuickRepBeforePrint(Sender, PrintReport); };
  // The page header's handler runs the loader again each time the header band prints, on top of
  // the load done for the whole report.
  QRBand2->BeforePrint = [this](vcl::TQRBand& Sender, bool& PrintBand) { QRBand2BeforePrint(Sender, PrintBand); };
}

void TF_Relatorio_Default5::CarregaLogotipo() { moldura::CarregaLogotipo(*QRImage1); }

void TF_Relatorio_Default5::QuickRepBeforePrint(vcl::TQuickRep&, bool&) { CarregaLogotipo(); }

void TF_Relatorio_Default5::QRBand2BeforePrint(vcl::TQRBand&, bool&) { CarregaLogotipo(); }

}  // namespace kovra
