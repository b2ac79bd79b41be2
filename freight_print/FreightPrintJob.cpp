#include "freight_print/FreightPrintJob.h"

#include <exception>
#include <vector>

#include "freight_print/FormOutline.h"
#include "host/fretes/FretesCtrc.h"
#include "platform/core/Exceptions.h"

namespace kovra::freight_print {
namespace {

// What the preview's status bar says the page holds.
std::string Caption(const TFreightDocument& document) {
  return "Conhecimento " + document.Text("NUMERO_CTRC") + ", emitido em " + document.Text("DATA_EMISSAO") + ": " +
         document.Text("NOME_REMETENTE") + " para " + document.Text("NOME_DESTINATARIO");
}

void PlaceSelection(TF_Fretes_CTRC& form, const TFreightLayout& layout, const vcl::TFormatSettings& settings) {
  vcl::TRDprint& report = *form.RDprint1;
  // A copy, so that nothing the walk sets off in the grid can change the list being walked.
  const std::vector<vcl::TBookmark> selection = form.DBGrid1->SelectedRows().Bookmarks();
  report.PaginasPrevistas = static_cast<int>(selection.size());
  report.Abrir();
  report.PaginasPrevistas = 0;  // read by Abrir; another report on the host's component is no job of this size
  const TFreightDocument document(form, settings);
  for (std::size_t i = 0; i < selection.size() && !report.Cancelado(); ++i) {
    form.Q_Fretes->GotoBookmark(selection[i]);
    if (i > 0) report.Novapagina();
    if (report.OpcoesPreview.Preview) report.LegendaPagina(Caption(document));
    layout.PlaceDocument(report, document);
  }
}

// Runs `step` and keeps its failure unless an earlier one is kept already.
template <class Step>
void RunKeepingFirstFailure(Step&& step, std::exception_ptr& failure) {
  try {
    step();
  } catch (...) {
    if (!failure) failure = std::current_exception();
  }
}

}  // namespace

void SetGeometry(vcl::TRDprint& report, const TFreightLayout& layout) {
  report.TamanhoQteLPP = vcl::TTamanhoQteLPP::Seis;
  report.FonteTamanhoPadrao = vcl::TFonteTamanhoPadrao::S17cpp;
  report.TamanhoQteLinhas = layout.Lines;
  report.TamanhoQteColunas = kFormColumns;
  report.Formulario = FormOutline(layout.Items, kFormColumns);
}

TF_Fretes_CTRC& HostForm(TF_Fretes_CTRC** FormRef) {
  if (FormRef == nullptr || *FormRef == nullptr) throw vcl::Exception("The freight-document list form is not open");
  return **FormRef;
}

void PrintFreightDocuments(TF_Fretes_CTRC& form, const TFreightLayout& layout, const vcl::TFormatSettings& settings) {
  SetGeometry(*form.RDprint1, layout);
  std::exception_ptr failure;
  RunKeepingFirstFailure([&] { PlaceSelection(form, layout, settings); }, failure);
  RunKeepingFirstFailure([&] { form.RDprint1->Fechar(); }, failure);
  RunKeepingFirstFailure([&] { form.AtualizaFretes(); }, failure);
  if (failure) std::rethrow_exception(failure);
}

}  // namespace kovra::freight_print
