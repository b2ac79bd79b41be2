#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/print/EscPWriter.h"
#include "platform/ui/CellDocument.h"
#include "platform/ui/Component.h"

namespace vcl {

enum class TTamanhoQteLPP { Seis /* 6 lines per inch */, Oito /* 8 lines per inch */ };

// The default pitch: characters per inch of the report's default font and width of its columns.
enum class TFonteTamanhoPadrao { S10cpp, S12cpp, S17cpp, S20cpp };

enum class TTipoImpressora { Epson };

struct TOpcoesPreview {
  bool Preview = true;  // close shows the pages instead of printing them; read when the report opens
};

class TPagePrinter;

// The character-cell report component: a report is a run of pages, each a grid of lines and columns of the
// default pitch, on which texts are placed at a line and column in one of three fonts. The host sets the
// properties; the geometry is read when the report opens. With the preview, the pages are kept and closing hands
// them to the window system's preview. Without it, each page is printed as ESC/P to the port (see PrinterPort.h
// for how a port is configured) when the next one starts, and the last when the report closes, with the window
// system's progress when MostrarProgresso is on; the report then holds only the page being placed, however long
// the job. The settings of printing are read when the report opens.
class TRDprint : public TComponent {
 public:
  explicit TRDprint(TComponent* AOwner = nullptr);
  ~TRDprint() override;
  std::string ClassName() const override { return "TRDprint"; }

  std::string Titulo;
  TOpcoesPreview OpcoesPreview;
  TTipoImpressora TipoImpressora = TTipoImpressora::Epson;
  std::string PortaComunicacao = "LPT1";
  bool MostrarProgresso = true;  // long jobs show their progress in the window system
  int PaginasPrevistas = 0;      // pages the job expects, as the total of its progress; 0 when not known
  TAcentuacao Acentuacao = TAcentuacao::Transliterate;
  int MargemSuperior = 0;  // millimetres from the top of the form to line 1, when printing
  int MargemEsquerda = 0;  // millimetres from the printer's left margin to column 1, when printing

  TTamanhoQteLPP TamanhoQteLPP = TTamanhoQteLPP::Seis;
  TFonteTamanhoPadrao FonteTamanhoPadrao = TFonteTamanhoPadrao::S17cpp;
  int TamanhoQteLinhas = 66;    // lines per page
  int TamanhoQteColunas = 136;  // columns of the default pitch
  // Where the print head stands against the form on this printer, corrected: whole lines and columns added to every
  // placement (one the offsets would push before line or column 1 stays there), and a fine horizontal shift in
  // 1/60 inch that the page carries to the printer and the preview. Read when the report opens.
  int DeslocamentoLinhas = 0;
  int DeslocamentoColunas = 0;
  int DeslocamentoFino = 0;
  // The boxes of the pre-printed form, which the preview may draw faintly behind the text; never printed.
  std::vector<TCellBox> Formulario;

  // Starts a report with page 1, with the geometry set now. Raises EPrintError when the report is already open
  // or the geometry has no cells; the last report's pages are dropped.
  void Abrir();
  // Ends the current page and starts the next. Without the preview the page ended goes to the port; a port that
  // fails raises EPrintError here, and the job is over: what follows is dropped and closing raises nothing more.
  void Novapagina();
  // Places a text whose first character goes into the cell at `linha`, `coluna`, moved by the offsets. A placement
  // outside lines 1 to 999, before column 1 or starting beyond the last column is ignored (a text that starts inside
  // may run past the last column); an empty text places nothing.
  void Impf(int linha, int coluna, std::string texto, TCellFont fonte = TCellFont::Default);
  // Places a text to end just before `coluna`: it starts at RightAlignedColumn (CellPitch.h) for the text's
  // number of characters and the font's width factor, then follows Impf's rules.
  void ImpD(int linha, int coluna, std::string texto, TCellFont fonte = TCellFont::Default);
  // Says what the current page holds ("Conhecimento 123"), for the preview's status bar; nothing is printed.
  void LegendaPagina(std::string legenda);
  // Ends the report and shows the preview (returning when it is closed) or prints its last page and ends the job,
  // by OpcoesPreview. Does nothing when no report is open, so it may run after a failed Abrir. A report with
  // nothing placed is not printed, so no blank form is fed. When the user cancels the progress, the pages already
  // sent stay printed (each one whole), whatever is placed afterwards is dropped, and closing raises EAbort. The
  // pages kept (every page with the preview, the last one without) stay readable until the next Abrir.
  void Fechar();
  // Ends the report without showing or printing it, its pages laid out only to be read (Documento) and shown
  // elsewhere. Does nothing when no report is open. Without the preview, a page that went to the port when the
  // next one started is not called back: the job is dropped as a failed one is (PrinterPort.h).
  void Descartar();

  bool Aberto() const { return open_; }
  // True once the user has cancelled the printing; a long job may stop placing.
  bool Cancelado() const { return cancelled_; }
  const TCellDocument& Documento() const { return document_; }

 private:
  void SendPage();

  bool open_ = false;
  bool printing_ = false;  // without the preview, as the report was opened
  bool cancelled_ = false;
  int line_offset_ = 0;
  int column_offset_ = 0;
  TCellDocument document_;
  std::unique_ptr<TPagePrinter> printer_;  // while printing; dropped by a failure of the port
};

}  // namespace vcl
