/*
 * Runs a report from opening to closing. Abrir fixes the page geometry and sets up either a
 * preview document or a printer. Impf and ImpD place texts on the current page, and Novapagina
 * finishes a page. Fechar shows the preview, or sends the last page and closes the job. A preview
 * keeps every page, while printing holds only the current page, sends it whole and clears it for
 * the next.
 */
#include "platform/print/RDprint.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/core/Exceptions.h"
#include "platform/core/Utf8Characters.h"
#include "platform/print/CellPitch.h"
#include "platform/print/EPrintError.h"
#include "platform/print/PagePrinter.h"
#include "platform/ui/WindowSystem.h"

namespace vcl {
namespace {

constexpr int kLastLine = 999;

// Any value but Oito counts as 6 lines per inch.
int LinesPerInch(TTamanhoQteLPP lpp) { return lpp == TTamanhoQteLPP::Oito ? 8 : 6; }

int Cpi(TFonteTamanhoPadrao pitch) {
  switch (pitch) {
    case TFonteTamanhoPadrao::S10cpp:
      return 10;
    case TFonteTamanhoPadrao::S12cpp:
      return 12;
    case TFonteTamanhoPadrao::S17cpp:
      return 17;
    case TFonteTamanhoPadrao::S20cpp:
      break;
  }
  return 20;
}

// The installation setting that names the spooler queue behind the parallel-port names.
std::string LptQueueSetting() {
  const char* queue = std::getenv("KOVRA_LPT_QUEUE");
  return queue ? queue : "";
}

}  // namespace

TRDprint::TRDprint(TComponent* AOwner) : TComponent(AOwner) {}

TRDprint::~TRDprint() = default;

void TRDprint::Abrir() {
  if (open_) throw EPrintError("ABRIR: o relatório já está aberto");
  if (TamanhoQteLinhas < 1 || TamanhoQteColunas < 1) {
    throw EPrintError("ABRIR: tamanho de página inválido (" + std::to_string(TamanhoQteLinhas) + " linhas, " +
                      std::to_string(TamanhoQteColunas) + " colunas)");
  }
  // A fresh document each time, so a report reopened after Fechar carries no pages from the last
  // run.
  document_ = TCellDocument{};
  document_.Title = Titulo;
  document_.LinesPerInch = LinesPerInch(TamanhoQteLPP);
  document_.DefaultCpi = Cpi(FonteTamanhoPadrao);
  document_.Lines = TamanhoQteLinhas;
  document_.Columns = TamanhoQteColunas;
  document_.Form = Formulario;
  document_.FineOffset = DeslocamentoFino;
  document_.EscP = {Acentuacao, MargemSuperior, MargemEsquerda};
  line_offset_ = DeslocamentoLinhas;
  column_offset_ = DeslocamentoColunas;
  document_.Pages.emplace_back();
  printing_ = !OpcoesPreview.Preview;
  cancelled_ = false;
  if (printing_) {
    // The printer keeps a reference to document_, a member of this component, for its geometry.
    printer_ = std::make_unique<TPagePrinter>(
        document_, TPagePrinterSettings{PortaComunicacao, LptQueueSetting(), MostrarProgresso, PaginasPrevistas});
  }
  open_ = true;
}

void TRDprint::Novapagina() {
  if (!open_) throw EPrintError("NOVA PÁGINA: o relatório não está aberto");
  if (!printing_) {
    // The pages of a report tend to hold alike: room for as many placements as the last one saves regrowing.
    const std::size_t placed = document_.Pages.back().Placements.size();
    document_.Pages.emplace_back().Placements.reserve(placed);
    return;
  }
  // A cancelled job sends nothing more, yet the page is still emptied so the report can run on to
  // Fechar.
  if (printer_ && !cancelled_) SendPage();
  TCellPage& page = document_.Pages.back();
  page.Placements.clear();  // its room serves the next page
  page.Caption.clear();
}

void TRDprint::Impf(int linha, int coluna, std::string texto, TCellFont fonte) {
  if (!open_) throw EPrintError("IMPF: o relatório não está aberto");
  const bool onPage = linha >= 1 && linha <= kLastLine && coluna >= 1 && coluna <= document_.Columns;
  if (!onPage || texto.empty()) return;
  document_.Pages.back().Placements.push_back(
      {std::max(1, linha + line_offset_), std::max(1, coluna + column_offset_), std::move(texto), fonte});
}

void TRDprint::ImpD(int linha, int coluna, std::string texto, TCellFont fonte) {
  if (!open_) throw EPrintError("IMPD: o relatório não está aberto");
  if (texto.empty()) return;
  // For "123,45" ending before column 50 at factor 1: 6 - 0.49 rounds to 6, so the text starts at
  // 44. A start held at column 1 still passes Impf's checks.
  const int start = RightAlignedColumn(coluna, Utf8Length(texto), WidthFactor(fonte, document_.DefaultCpi));
  Impf(linha, start, std::move(texto), fonte);
}

void TRDprint::LegendaPagina(std::string legenda) {
  if (!open_) throw EPrintError("LEGENDA: o relatório não está aberto");
  document_.Pages.back().Caption = std::move(legenda);
}

void TRDprint::Fechar() {
  if (!open_) return;
  // Marked closed first, so a failure below cannot leave the report open, and a second Fechar does
  // nothing.
  open_ = false;
  if (!printing_) return CurrentWindowSystem().ShowPreview(document_);
  if (!printer_) return;
  if (!cancelled_) SendPage();
  // Moved out of the member so the printer is destroyed on leaving, even when Close raises. The
  // job is then dropped as PrinterPort.h describes.
  const std::unique_ptr<TPagePrinter> printer = std::move(printer_);
  printer->Close();
  // A cancelled job is still closed, printing what was sent, before EAbort reports the
  // cancellation.
  if (cancelled_) throw EAbort();
}

void TRDprint::Descartar() {
  open_ = false;
  // Destroying the printer drops the job without Close.
  printer_.reset();
}

void TRDprint::SendPage() {
  try {
    printer_->Send(document_.Pages.back());
  } catch (...) {
    // A failed printer is dropped at once, so a later Novapagina sends nothing and Fechar returns.
    printer_.reset();
    throw;
  }
  // Read only after a send that succeeded.
  cancelled_ = printer_->Cancelled();
}

}  // namespace vcl
