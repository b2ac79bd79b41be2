/*
 * Runs forms, previews and reports with nobody at the screen, writing each result as a file in one
 * folder. Forms become PNG pictures through SaveFormPicture. Cell documents become a PDF plus
 * pictures of the preview window. Reports become PDFs. NewFile builds every file name, cleaning
 * the name and numbering it to avoid clashes. Every path written is added to written_ in order.
 * Modal forms end with mrCancel after OnModalShown, message boxes take their default button, and
 * input boxes are cancelled.
 */
#include "platform/qt/OffscreenWindowSystem.h"

#include <QCoreApplication>

#include "platform/qt/CellPdfExport.h"
#include "platform/qt/CellPreviewDialog.h"
#include "platform/qt/FormPicture.h"
#include "platform/qt/ReportPdfExport.h"
#include "platform/print/Transliteration.h"

namespace vcl::qt {

namespace {

// Accented letters lose their accent first, so a Portuguese title stays readable.
std::string SafeName(const std::string& name, const std::string& fallback) {
  std::string result;
  // Every character outside A-Z, a-z, 0-9 and '-' becomes '_'. Example: "Relatório/Vendas" becomes
  // "Relatorio_Vendas".
  for (char c : TransliterateToAscii(name)) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    result += plain ? c : '_';
  }
  // A name that is empty, or only '_' after cleaning, takes the fallback, so no file is named only
  // with underscores.
  return result.find_first_not_of('_') == std::string::npos ? fallback : result;
}

// The answers of a message box's buttons, in the order the box shows them.
std::vector<int> Answers(int flags) {
  switch (flags & MB_BUTTONS_MASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    // Any other button code, MB_OK included, gives a single OK.
    default: return {IDOK};
  }
}

}  // namespace

TOffscreenWindowSystem::TOffscreenWindowSystem(std::filesystem::path folder) : folder_(std::move(folder)) {
  // Creates the folder and any missing parents up front, so later writes need no check.
  std::filesystem::create_directories(folder_);
}

std::filesystem::path TOffscreenWindowSystem::NewFile(const std::string& name, const std::string& extension) const {
  const std::string stem = SafeName(name, "janela");
  std::filesystem::path path = folder_ / (stem + extension);
  for (int copy = 2; std::filesystem::exists(path); ++copy)
    path = folder_ / (stem + "_" + std::to_string(copy) + extension);
  return path;
}

TModalResult TOffscreenWindowSystem::ShowModal(TForm& form) {
  Show(form);
  // The hook runs while the form is still open, before it gets its result.
  if (OnModalShown) OnModalShown(form);
  // The result is set before ModalFinished, so the form ends as if it were cancelled.
  form.SetModalResult(mrCancel);
  form.ModalFinished();
  return form.ModalResult();
}

void TOffscreenWindowSystem::Show(TForm& form) { Draw(form, form.Name()); }

void TOffscreenWindowSystem::Draw(TForm& form, const std::string& name) {
  const std::filesystem::path path = NewFile(name, ".png");
  SaveFormPicture(form, path.string());
  written_.push_back(path);
  if (OnDrawn) OnDrawn(form);
}

int TOffscreenWindowSystem::MessageBox(const std::string&, const std::string&, int flags) {
  const std::vector<int> answers = Answers(flags);
  // With MB_DEFBUTTON2 the second button answers when there is one. Example: MB_YESNO |
  // MB_DEFBUTTON2 gives IDNO, and MB_OK | MB_DEFBUTTON2 still gives IDOK.
  return (flags & MB_DEFBUTTON2) && answers.size() > 1 ? answers[1] : answers[0];
}

bool TOffscreenWindowSystem::InputQuery(const std::string&, const std::string&, std::string&) { return false; }

// Besides the pages, the preview as its user first sees it (the whole page over the boxes of its form) and fitted to
// its width, where condensed text shows at its full height.
void TOffscreenWindowSystem::ShowPreview(const TCellDocument& document) {
  const std::string name = document.Title.empty() ? "visualizacao" : document.Title;
  const std::filesystem::path path = NewFile(name, ".pdf");
  ExportCellDocumentPdf(document, path.string());
  written_.push_back(path);
  TCellPreviewDialog preview(document, "");
  preview.setAttribute(Qt::WA_DontShowOnScreen);
  preview.show();
  // Lets the dialog finish laying out and painting before the grab.
  QCoreApplication::processEvents();
  DrawPreview(preview, name + "_pagina");
  preview.FitToWidth();
  // Fitting to the width relays the page, so events run again before the second picture.
  QCoreApplication::processEvents();
  DrawPreview(preview, name + "_largura");
  preview.hide();
}

bool TOffscreenWindowSystem::ShowAdjustablePreview(TPreviewAdjustment& adjustment) {
  const std::string& title = adjustment.Document().Title;
  TCellPreviewDialog preview(adjustment, "");
  preview.setAttribute(Qt::WA_DontShowOnScreen);
  preview.show();
  QCoreApplication::processEvents();
  DrawPreview(preview, (title.empty() ? "visualizacao" : title) + "_ajuste");
  preview.hide();
  // Always false: the preview is never adjusted here.
  return false;
}

void TOffscreenWindowSystem::DrawPreview(QWidget& preview, const std::string& name) {
  const std::filesystem::path file = NewFile(name, ".png");
  SavePicture(preview.grab().toImage(), file.string());
  written_.push_back(file);
}

void TOffscreenWindowSystem::ShowReportPreview(TQuickRep& report) { WriteReportPdf(report, "relatorio"); }

// Nobody is there to take the paper from a printer: the pages go where the previews go.
void TOffscreenWindowSystem::PrintReport(TQuickRep& report) { WriteReportPdf(report, "impressao"); }

void TOffscreenWindowSystem::WriteReportPdf(TQuickRep& report, const std::string& fallbackName) {
  // An empty report title takes the fallback name.
  const std::filesystem::path path = NewFile(report.ReportTitle().empty() ? fallbackName : report.ReportTitle(), ".pdf");
  ExportReportPdf(report, path.string());
  written_.push_back(path);
}

}  // namespace vcl::qt
