/*
 * Builds the parts that listing frames share: the page settings, a 56-high page header with the
 * logo and a right-aligned title, horizontal lines, and a 26-high page footer. The footer holds
 * the system's name, the date and time of emission, and the page number. Callers create the bands
 * first and then place items in them. CarregaLogotipo fills in the logo once per report.
 */
#include "framework/RelatorioMoldura.h"

#include "session/SharedRoutines.h"

namespace kovra::moldura {

namespace {

constexpr int kFooterFontSize = 10;

vcl::TFont FooterFont() { return vcl::TFont{"Arial", kFooterFontSize, 0, vcl::clBlack}; }

vcl::TQRLabel* FooterLabel(vcl::TQRBand& footer, const std::string& name, const std::string& caption, int left) {
  auto* label = new vcl::TQRLabel(&footer);
  label->SetName(name);
  label->SetCaption(caption);
  // Every footer label sits 6 down and is 60 wide and 17 high; only its left edge differs.
  label->SetBounds(left, 6, 60, 17);
  label->SetFont(FooterFont());
  return label;
}

}  // namespace

void ConfiguraPagina(vcl::TQuickRep& report) {
  report.SetPage(vcl::TQRPage{});
  report.SetOptions(vcl::TQROptions{true, true});
  report.SetPreviewOptions(vcl::TQRPreviewOptions{true, true});
  report.SetFont(vcl::TFont{"Arial", 10, 0, vcl::clBlack});
}

vcl::TQRBand* CriaCabecalho(vcl::TQuickRep& report) {
  auto* band = new vcl::TQRBand(&report, vcl::TQRBandType::rbPageHeader);
  band->SetName("QRBand2");
  band->SetHeight(56);
  return band;
}

vcl::TQRImage* CriaLogotipo(vcl::TQRBand& header) {
  auto* image = new vcl::TQRImage(&header);
  image->SetName("QRImage1");
  image->SetBounds(0, 2, 120, 46);
  image->SetStretch(true);
  return image;
}

vcl::TQRLabel* CriaTitulo(vcl::TQRBand& header, const vcl::TFont& font) {
  auto* title = new vcl::TQRLabel(&header);
  title->SetName("QRLabel1");
  title->SetCaption("Título do Relatório");
  // The title ends at 718, the same right edge as the footer's page number (680 plus 38).
  title->SetBounds(400, 14, 318, 24);
  title->SetAlignment(vcl::TAlignment::taRightJustify);
  title->SetAlignToBand(true);
  title->SetFont(font);
  return title;
}

vcl::TQRShape* CriaLinha(vcl::TQRBand& band, const std::string& name, int top) {
  auto* line = new vcl::TQRShape(&band);
  line->SetName(name);
  line->SetShape(vcl::TQRShapeType::qrsHorLine);
  // The line takes the band's width at the moment it is created.
  line->SetBounds(0, top, band.Width(), 4);
  return line;
}

vcl::TQRBand* CriaRodape(vcl::TQuickRep& report) {
  auto* band = new vcl::TQRBand(&report, vcl::TQRBandType::rbPageFooter);
  band->SetName("QRBand4");
  band->SetHeight(26);
  return band;
}

TItensRodape CriaItensRodape(vcl::TQRBand& footer, const std::string& sistema) {
  TItensRodape items{};
  items.Sistema = FooterLabel(footer, "QRLabel4", sistema, 0);
  // The footer runs left to right: the system's name at 0, "Emissão:" at 372, the date and time
  // from 446 to 626, "Página:" at 636 and the page number from 680.
  items.Emissao = FooterLabel(footer, "QRLabel5", "Emissão:", 372);
  items.DataHora = new vcl::TQRSysData(&footer);
  items.DataHora->SetName("QRSysData1");
  items.DataHora->SetData(vcl::TQRSysDataType::qrsDateTime);
  items.DataHora->SetBounds(446, 6, 180, 17);
  items.DataHora->SetFont(FooterFont());
  items.Pagina = FooterLabel(footer, "QRLabel6", "Página:", 636);
  items.NumeroPagina = new vcl::TQRSysData(&footer);
  items.NumeroPagina->SetName("QRSysData2");
  items.NumeroPagina->SetData(vcl::TQRSysDataType::qrsPageNumber);
  items.NumeroPagina->SetBounds(680, 6, 38, 17);
  items.NumeroPagina->SetAlignment(vcl::TAlignment::taRightJustify);
  items.NumeroPagina->SetAlignToBand(true);
  items.NumeroPagina->SetFont(FooterFont());
  return items;
}

void CarregaLogotipo(vcl::TQRImage& image) {
  // The tag is set before the logo is read, so a failed read is not retried on a later call for
  // the same picture. A disabled picture is never filled.
  if (!image.Enabled() || image.Tag() != 0) return;
  image.SetTag(1);
  try {
    const std::optional<vcl::TBlob> logo = LogotipoEmpresa();
    image.SetPicture(logo ? *logo : vcl::TBlob{});
  } catch (const std::exception&) {
    // A report without its logo is still a report: printing goes on with the picture empty.
    image.SetPicture(vcl::TBlob{});
  }
}

}  // namespace kovra::moldura
