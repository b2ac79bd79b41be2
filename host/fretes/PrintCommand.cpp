#include "host/fretes/PrintCommand.h"

#include <exception>
#include <optional>
#include <set>
#include <stdexcept>

#include "freight_print/PrintOffsets.h"
#include "host/fretes/EscPFile.h"
#include "host/fretes/FretesCommand.h"
#include "host/fretes/PageOutput.h"
#include "host/fretes/PrintExports.h"
#include "host/fretes/PrintRequest.h"
#include "host/Screen.h"
#include "platform/ui/WindowSystem.h"

namespace kovra::host {
namespace {

// Keeps the document the job hands to the preview instead of showing it, for as long as it lives.
class TPreviewCapture {
 public:
  TPreviewCapture() {
    auto display = std::make_unique<TCapturingWindowSystem>(document_);
    previous_ = vcl::SetWindowSystem(std::move(display));
  }
  ~TPreviewCapture() { vcl::SetWindowSystem(std::move(previous_)); }
  TPreviewCapture(const TPreviewCapture&) = delete;
  TPreviewCapture& operator=(const TPreviewCapture&) = delete;

  const vcl::TCellDocument& Document() const { return document_; }

 private:
  class TCapturingWindowSystem : public vcl::THeadlessWindowSystem {
   public:
    explicit TCapturingWindowSystem(vcl::TCellDocument& document) : document_(document) {}
    void ShowPreview(const vcl::TCellDocument& document) override { document_ = document; }

   private:
    vcl::TCellDocument& document_;
  };

  vcl::TCellDocument document_;
  std::unique_ptr<vcl::WindowSystem> previous_;
};

// Reads the list once with the filters the request asks for and selects the documents row by row. The command
// ends with the job, so the list is not read again when the job closes.
void ChooseDocuments(THostFretesForm& form, const TPrintRequest& request, double company) {
  form.SetFilters(request.Statuses, company, request.From, request.To);
  form.SetReadAgainAfterPrinting(false);

  std::set<int> wanted(request.Numbers.begin(), request.Numbers.end());
  vcl::TQuery& fretes = *form.Q_Fretes;
  for (fretes.First(); !fretes.Eof(); fretes.Next()) {
    const int numero = static_cast<int>(fretes.FieldByName("NUMERO_CTRC").AsInteger());
    if (request.Numbers.empty() || wanted.contains(numero)) {
      form.DBGrid1->SelectedRows().SetCurrentRowSelected(true);
      wanted.erase(numero);
    }
  }
  if (!wanted.empty())
    throw std::invalid_argument("document " + std::to_string(*wanted.begin()) + " is not in the list");
}

void WriteDocument(const vcl::TCellDocument& document, const TPrintRequest& request, std::ostream& out) {
  switch (request.Output) {
    case TPrintOutput::Placements: WritePlacements(document, out); break;
    case TPrintOutput::Grid: WritePageGrids(document, out); break;
    case TPrintOutput::EscP:
    case TPrintOutput::Preview: break;
  }
}

// Runs the export on the form; the pages it placed are written even when it fails, then the failure goes on.
void Print(THostFretesForm& form, TPrintExport* print, const TPrintRequest& request, std::ostream& out) {
  TF_Fretes_CTRC* formRef = &form;
  if (request.Output == TPrintOutput::EscP) PrintToEscPFile(*form.RDprint1, request.File);
  if (request.Output == TPrintOutput::Preview || request.Output == TPrintOutput::EscP) return print(&formRef);
  const TPreviewCapture capture;
  std::exception_ptr failure;
  try {
    print(&formRef);
  } catch (...) {
    failure = std::current_exception();
  }
  WriteDocument(capture.Document(), request, out);
  if (failure) std::rethrow_exception(failure);
}

}  // namespace

int PrintCommand(const TCommandLine& commandLine, std::ostream& out, std::ostream& err) {
  TPrintRequest request;
  try {
    request = ParsePrintRequest(commandLine.Arguments);
  } catch (const std::invalid_argument& e) {
    err << "kovra-host print: " << e.what() << '\n';
    return kUsageError;
  }
  try {
    std::unique_ptr<TScreen> screen;
    if (request.Output == TPrintOutput::Preview) screen = OpenScreen(LanguageNumber(commandLine.Options));
    RunOnFretesForm(commandLine.Options, [&](THostSession& session, THostFretesForm& form) {
      auto* print = session.Module().Resolve<TPrintExport>(PrintExportName(request.Layout));
      ChooseDocuments(form, request, request.Company.value_or(std::stod(commandLine.Options.DefaultCompany)));
      freight_print::ApplyKeptPrintOffset(*form.RDprint1, LayoutName(request.Layout));
      session.Call([&] { Print(form, print, request, out); });
    });
  } catch (const std::exception& e) {
    err << "kovra-host print: " << e.what() << '\n';
    return kFailure;
  }
  return kSuccess;
}

}  // namespace kovra::host
