/*
 * Builds in code the list form for recorded accounting inconsistencies: a toolbar print button, a
 * read-only grid and a report, all reading one query. The constructor sets up the query's SQL,
 * binds the grid and report to it, and only then opens it. FormCreate, chained after any inherited
 * OnCreate, fixes the company and period texts. RelatorioBeforePrint copies those texts into the
 * header labels just before printing, which goes straight to the printer.
 */
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"

#include "platform/core/DateUtils.h"
#include "session/ModuleState.h"
#include "session/SharedRoutines.h"

namespace kovra {

namespace {

constexpr const char* kNomeSistema = "KOVRA - Sistemas Corporativos";

// The report's paper: A4 with the margins of its design, in millimetres.
constexpr double kMargemSuperior = 6.35;
constexpr double kMargemLateral = 6.35;
constexpr double kMargemInferior = 19.05;

// One grid column: header text, field of the query, and width, where 0 means whatever the fixed
// columns leave.
struct TColunaGrade {
  const char* titulo;
  const char* campo;
  int largura;
};

// The grid's columns; the description takes what is left of the form's width.
constexpr TColunaGrade kColunasGrade[] = {
    {"Empresa", "CODIGO_EMPRESA", 76}, {"Data", "DATA", 74},          {"Chave", "CHAVE", 69},
    {"Espécie", "ESPECIE", 126},       {"Documento", "DOCUMENTO", 146}, {"Descrição", "DESCRICAO", 0},
};

// One report column: header, field, left edge and width in report units, and an alignment used
// both for the header label and for the data. Gaps between columns run from 2 to 8 units, and the
// description, 462 + 284, ends exactly at 746.
struct TColunaRelatorio {
  const char* titulo;
  const char* campo;
  int esquerda;
  int largura;
  vcl::TAlignment alinhamento;
};

// The report's columns, in report units across the band between the margins (746 units on A4).
constexpr TColunaRelatorio kColunasRelatorio[] = {
    {"Empresa", "CODIGO_EMPRESA", 0, 46, vcl::TAlignment::taRightJustify},
    {"Data", "DATA", 54, 64, vcl::TAlignment::taLeftJustify},
    {"Chave", "CHAVE", 120, 56, vcl::TAlignment::taRightJustify},
    {"Espécie", "ESPECIE", 184, 120, vcl::TAlignment::taLeftJustify},
    {"Documento", "DOCUMENTO", 308, 150, vcl::TAlignment::taLeftJustify},
    {"Descrição", "DESCRICAO_ERRO", 462, 284, vcl::TAlignment::taLeftJustify},
};

vcl::TFont Fonte(int size, vcl::TFontStyles style = 0) { return vcl::TFont{"Arial", size, style, vcl::clBlack}; }

// Labels are owned by the band, with auto-size off so that the given width holds and the height is
// fixed at 16. The pointer is returned so callers can set a name or alignment afterwards.
vcl::TQRLabel* NovoRotulo(vcl::TQRBand& band, const std::string& caption, int left, int top, int width,
                          const vcl::TFont& font) {
  auto* label = new vcl::TQRLabel(&band);
  label->SetCaption(caption);
  label->SetAutoSize(false);
  label->SetBounds(left, top, width, 16);
  label->SetFont(font);
  return label;
}

void NovaLinha(vcl::TQRBand& band, int top) {
  auto* line = new vcl::TQRShape(&band);
  line->SetShape(vcl::TQRShapeType::qrsHorLine);
  // A horizontal rule across the whole band, 4 units tall from `top`.
  line->SetBounds(0, top, band.Width(), 4);
}

}  // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(vcl::TComponent* AOwner)
    : TF_Single_Form5(AOwner) {
  SetName("F_ProcessarContabilizacaoInconsistencia");
  SetCaption("Inconsistências Contábeis");
  SetClientWidth(885);
  SetClientHeight(560);
  // The grid and report are bound to the query's data before the query is opened below.
  BuildToolBar();
  Q_Inconsistencia.SetName("Q_Inconsistencia");
  Q_Inconsistencia.SetDatabaseName("Data_Base");
  vcl::TStringList& sql = Q_Inconsistencia.SQL();
  sql.Add("select i.*,");
  sql.Add("       substr(i.descricao_erro, 1, 250) descricao");
  sql.Add("  from kovra_fis.inconsistencia_contabilizacao i");
  sql.Add("order by i.data,");
  sql.Add("         i.especie");
  DS_Inconsistencia.SetDataSet(&Q_Inconsistencia);
  BuildGrid();
  BuildReport();
  Q_Inconsistencia.Open();
  // Wraps whatever OnCreate the base class installed, so that handler runs first and FormCreate
  // second.
  OnCreate = [this, inherited = OnCreate](vcl::TComponent* Sender) {
    if (inherited) inherited(Sender);
    FormCreate(Sender);
  };
  DoCreate();
}

// DestroyComponents frees the components owned by this form before the query and data source
// members they point at are destroyed.
TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() { DestroyComponents(); }

void TF_ProcessarContabilizacaoInconsistencia::BuildToolBar() {
  ToolButton1 = new vcl::TToolButton(this);
  ToolButton1->SetName("ToolButton1");
  ToolButton1->SetParent(ToolBar1);
  // The divider starts at B_Sair's width from the toolbar's left edge, and the print button starts
  // where the divider ends.
  ToolButton1->SetBounds(B_Sair->Width(), 0, 8, 26);
  ToolButton1->SetStyle(vcl::TToolButtonStyle::tbsDivider);
  B_Imprime = new vcl::TSpeedButton(this);
  B_Imprime->SetName("B_Imprime");
  B_Imprime->SetParent(ToolBar1);
  B_Imprime->SetBounds(ToolButton1->Left() + ToolButton1->Width(), 0, 70, 26);
  B_Imprime->SetCaption("&Imprime");
  B_Imprime->SetHint("Imprimir o relatório");
  B_Imprime->SetShowHint(true);
  B_Imprime->SetFlat(true);
  B_Imprime->SetLayout(vcl::TButtonLayout::blGlyphTop);
  // Starts from the button's current font so that only the colour and the bold style change.
  vcl::TFont font = B_Imprime->Font();
  font.Color = vcl::clNavy;
  font.Style |= vcl::fsBold;
  B_Imprime->SetFont(font);
  B_Imprime->OnClick = [this](vcl::TComponent* Sender) { B_ImprimeClick(Sender); };
}

void TF_ProcessarContabilizacaoInconsistencia::BuildGrid() {
  cxGrid1 = new vcl::TcxGrid(this);
  cxGrid1->SetName("cxGrid1");
  cxGrid1->SetParent(this);
  cxGrid1->SetAlign(vcl::TAlign::alClient);
  cxGrid1DBTableView1 = new vcl::TcxGridDBTableView(this);
  cxGrid1DBTableView1->SetName("cxGrid1DBTableView1");
  cxGrid1DBTableView1->SetDataSource(&DS_Inconsistencia);
  cxGrid1DBTableView1->SetEditing(false);
  cxGrid1DBTableView1->SetDeleting(false);
  cxGrid1DBTableView1->SetGroupByBox(false);
  cxGrid1DBTableView1->SetFooter(true);
  // restante starts at the client width, 885, and each fixed column takes its width off it. The
  // description, with width 0, gets 885 − (76 + 74 + 69 + 126 + 146) = 394 and subtracts nothing.
  int restante = ClientWidth();
  for (const TColunaGrade& coluna : kColunasGrade) {
    vcl::TcxGridDBColumn* column = cxGrid1DBTableView1->CreateColumn();
    column->SetName(std::string("cxGrid1DBTableView1") + coluna.campo);
    column->SetCaption(coluna.titulo);
    column->SetFieldName(coluna.campo);
    column->SetWidth(coluna.largura > 0 ? coluna.largura : restante);
    column->SetHeaderAlignmentHorz(vcl::TAlignment::taCenter);
    restante -= coluna.largura;
  }
  // The row count is summed in the footer of the first column.
  cxGrid1DBTableView1->Columns(0).SetFooterSummary(vcl::TcxSummaryKind::skCount, "Total:,0");
  cxGrid1->SetActiveView(cxGrid1DBTableView1);
}

void TF_ProcessarContabilizacaoInconsistencia::BuildReport() {
  Relatorio = new vcl::TQuickRep(this);
  Relatorio->SetName("Relatorio");
  Relatorio->SetDataSet(&Q_Inconsistencia);
  vcl::TQRPage page;
  page.TopMargin = kMargemSuperior;
  page.LeftMargin = kMargemLateral;
  page.RightMargin = kMargemLateral;
  page.BottomMargin = kMargemInferior;
  Relatorio->SetPage(page);
  Relatorio->SetReportTitle("Relação Inconsistências Contabilização");
  Relatorio->BeforePrint = [this](vcl::TQuickRep&, bool&) { RelatorioBeforePrint(); };

  // Header band, 108 units tall: the title, a rule at 30, the company and period lines at 38 and
  // 56, a rule at 76, the column titles at 84 and a rule at 100.
  auto* header = new vcl::TQRBand(Relatorio, vcl::TQRBandType::rbPageHeader);
  header->SetName("ppHeaderBand1");
  header->SetHeight(108);
  auto* titulo = NovoRotulo(*header, "Relação Inconsistências Contabilização", 0, 4, header->Width(), Fonte(14, vcl::fsBold));
  titulo->SetHeight(24);
  NovaLinha(*header, 30);
  const vcl::TFont italico = Fonte(9, vcl::fsItalic);
  NovoRotulo(*header, "Empresa:", 0, 38, 60, italico);
  // Left blank here; RelatorioBeforePrint fills this label and the period label.
  pplbEmpresa = NovoRotulo(*header, "", 62, 38, 600, italico);
  pplbEmpresa->SetName("pplbEmpresa");
  NovoRotulo(*header, "Período:", 0, 56, 60, italico);
  pplbPeriodo = NovoRotulo(*header, "", 62, 56, 600, italico);
  pplbPeriodo->SetName("pplbPeriodo");
  NovaLinha(*header, 76);
  for (const TColunaRelatorio& coluna : kColunasRelatorio) {
    NovoRotulo(*header, coluna.titulo, coluna.esquerda, 84, coluna.largura, Fonte(8))->SetAlignment(coluna.alinhamento);
  }
  NovaLinha(*header, 100);

  auto* detail = new vcl::TQRBand(Relatorio, vcl::TQRBandType::rbDetail);
  detail->SetName("ppDetailBand1");
  detail->SetHeight(16);
  detail->SetFont(Fonte(8));
  for (const TColunaRelatorio& coluna : kColunasRelatorio) {
    auto* text = new vcl::TQRDBText(detail);
    text->SetDataSet(&Q_Inconsistencia);
    text->SetDataField(coluna.campo);
    text->SetAutoSize(false);
    text->SetBounds(coluna.esquerda, 1, coluna.largura, 14);
    text->SetAlignment(coluna.alinhamento);
  }
  // The description prints whole, its band growing with it.
  auto* descricao = static_cast<vcl::TQRDBText*>(detail->Printables().back());
  // descricao is the detail band's last printable, the description, because kColunasRelatorio ends
  // with it.
  descricao->SetWordWrap(true);
  descricao->SetAutoStretch(true);

  auto* footer = new vcl::TQRBand(Relatorio, vcl::TQRBandType::rbPageFooter);
  footer->SetName("ppFooterBand1");
  footer->SetHeight(28);
  footer->SetFont(Fonte(8));
  NovaLinha(*footer, 2);
  // Footer: the system name at the left, the issue date from 520, and the page number
  // right-aligned against the band's right edge.
  NovoRotulo(*footer, kNomeSistema, 0, 10, 240, Fonte(8));
  NovoRotulo(*footer, "Emissão:", 470, 10, 48, Fonte(8));
  auto* data = new vcl::TQRSysData(footer);
  data->SetData(vcl::TQRSysDataType::qrsDate);
  data->SetBounds(520, 10, 80, 16);
  NovoRotulo(*footer, "Pag.:", 640, 10, 36, Fonte(8));
  auto* pagina = new vcl::TQRSysData(footer);
  pagina->SetData(vcl::TQRSysDataType::qrsPageNumber);
  pagina->SetAutoSize(false);
  pagina->SetBounds(footer->Width() - 60, 10, 60, 16);
  pagina->SetAlignment(vcl::TAlignment::taRightJustify);
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(vcl::TComponent*) {
  // Looked up once here, so the report prints the company that was current when the form was
  // created.
  sEmpresaContabil = NomeEmpresa(EmpresaAtual().AsFloat());
  // Both ends of the period come from the server's current date-time, each read separately, and
  // are joined by " a ".
  const std::string inicio = vcl::DateToStr(DataHoraServidor(), ModuleFormatSettings());
  sPeriodoContabil = inicio + " a " + vcl::DateToStr(DataHoraServidor(), ModuleFormatSettings());
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(vcl::TComponent*) {
  // Goes to the printer directly rather than a preview; BeforePrint fills the header labels first.
  Relatorio->SetDeviceType(vcl::TQRDeviceType::dtPrinter);
  Relatorio->Print();
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint() {
  pplbEmpresa->SetCaption(sEmpresaContabil);
  pplbPeriodo->SetCaption(sPeriodoContabil);
}

}  // namespace kovra
