/*
 * Shows laid-out report pages one at a time. The constructor lays the report out once, and the
 * dialog keeps those pages and one TReportPagePainter for its whole life. A TReportPageWidget in a
 * scroll area draws the current page with that painter at the screen's resolution times the zoom.
 * Toolbar actions and keys change only the page index or the zoom, through ShowPage and SetZoom,
 * so the label, the widget's size and the repaint stay in step. Printing and saving as PDF reuse
 * the same pages without laying the report out again.
 */
#include "platform/qt/ReportPreviewDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/core/BuiltInTexts.h"
#include "platform/qt/PdfFileNames.h"
#include "platform/qt/PreviewPageKeys.h"
#include "platform/qt/QtConversions.h"
#include "platform/qt/ReportPdfExport.h"
#include "platform/qt/ReportPrinting.h"
#include "platform/qt/ReportProgress.h"
#include "platform/ui/WindowSystem.h"

namespace vcl::qt {

// One page drawn on its paper at the screen's resolution times the zoom.
class TReportPageWidget : public QWidget {
 public:
  TReportPageWidget(const TReportPages& pages, TReportPagePainter& painter) : pages_(pages), painter_(painter) {}

  double Zoom() const { return zoom_; }
  void SetZoom(double zoom) {
    // The zoom stays between 0.1 and 8. The fixed size is the paper at zoom 1 times the zoom,
    // truncated: a paper 600 pixels wide at zoom 1.25 gives a widget 750 pixels wide, and the
    // scroll area scrolls over it.
    zoom_ = std::clamp(zoom, 0.1, 8.0);
    setFixedSize(static_cast<int>(PaperWidth() * zoom_), static_cast<int>(PaperHeight() * zoom_));
    update();
  }
  void SetPage(int index) {
    page_ = index;
    update();
  }
  // The paper at zoom 1, in screen pixels.
  double PaperWidth() const { return pages_.PaperWidth / kReportUnitsPerInch * logicalDpiX(); }
  double PaperHeight() const { return pages_.PaperHeight / kReportUnitsPerInch * logicalDpiY(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::darkGray);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    // The index is checked because a report with no pages still shows a blank sheet at page 0.
    if (page_ >= 0 && page_ < static_cast<int>(pages_.Pages.size()))
      painter_.Paint(painter, page_, logicalDpiX() * zoom_);
  }

 private:
  const TReportPages& pages_;
  TReportPagePainter& painter_;
  int page_ = 0;
  double zoom_ = 1.0;
};

TReportPreviewDialog::TReportPreviewDialog(TQuickRep& report, QWidget* parent)
    : QDialog(parent), report_(report), pages_(PrepareReportPages(report)), painter_(report_, pages_) {
  setWindowTitle(ToQString(report.PreviewCaption()));
  setWindowFlag(Qt::WindowMaximizeButtonHint);
  resize(900, 700);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* tools = new QToolBar(this);
  layout->addWidget(tools);
  scroll_ = new QScrollArea(this);
  scroll_->setAlignment(Qt::AlignHCenter);
  scroll_->setBackgroundRole(QPalette::Dark);
  // The widget keeps references to pages_ and painter_, which live as long as the dialog. The
  // scroll area takes ownership of the widget.
  page_widget_ = new TReportPageWidget(pages_, painter_);
  scroll_->setWidget(page_widget_);
  layout->addWidget(scroll_);

  tools->addAction(QStringLiteral("|<"), this, [this] { ShowPage(0); })->setToolTip(QStringLiteral("Primeira página"));
  tools->addAction(QStringLiteral("<"), this, [this] { ShowPage(page_ - 1); })->setToolTip(QStringLiteral("Página anterior"));
  page_label_ = new QLabel(tools);
  tools->addWidget(page_label_);
  tools->addAction(QStringLiteral(">"), this, [this] { ShowPage(page_ + 1); })->setToolTip(QStringLiteral("Próxima página"));
  tools->addAction(QStringLiteral(">|"), this, [this] { ShowPage(PageCount() - 1); })->setToolTip(QStringLiteral("Última página"));
  tools->addSeparator();
  tools->addAction(QStringLiteral("+"), this, [this] { SetZoom(Zoom() * 1.25); })->setToolTip(QStringLiteral("Aumentar"));
  tools->addAction(QStringLiteral("-"), this, [this] { SetZoom(Zoom() / 1.25); })->setToolTip(QStringLiteral("Diminuir"));
  tools->addAction(QStringLiteral("Largura"), this, [this] { FitToWidth(); })->setToolTip(QStringLiteral("Ajustar à largura"));
  tools->addAction(QStringLiteral("Página inteira"), this, [this] { FitToPage(); })->setToolTip(QStringLiteral("Ajustar à página"));
  tools->addSeparator();
  QAction* print = tools->addAction(QStringLiteral("Imprimir"), this, [this] { Print(); });
  print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  QAction* save = tools->addAction(QStringLiteral("Salvar PDF"), this, [this] { AskAndSavePdf(); });
  save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  tools->addSeparator();
  tools->addAction(QStringLiteral("Fechar"), this, [this] { accept(); });

  page_widget_->SetZoom(1.0);
  ShowPage(0);
  if (report.PreviewOptions().Maximized) setWindowState(windowState() | Qt::WindowMaximized);
}

void TReportPreviewDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Fitting waits for the show so that it measures the viewport at the window's real size,
  // maximised or not. It runs again on every show.
  if (report_.PreviewOptions().ZoomToFit) FitToPage();
}

void TReportPreviewDialog::ShowPage(int index) {
  // The upper bound never drops below 0, so with no pages every index gives 0. With 5 pages, 7
  // gives 4 and -1 gives 0.
  page_ = std::clamp(index, 0, std::max(PageCount() - 1, 0));
  page_widget_->SetPage(page_);
  UpdatePageLabel();
}

double TReportPreviewDialog::Zoom() const { return page_widget_->Zoom(); }

void TReportPreviewDialog::SetZoom(double zoom) { page_widget_->SetZoom(zoom); }

void TReportPreviewDialog::FitToWidth() {
  // Two pixels are kept in hand. A viewport 802 pixels wide and a paper 800 pixels wide at zoom 1
  // give a zoom of 1.0.
  const int room = scroll_->viewport()->width() - 2;
  if (room > 0 && page_widget_->PaperWidth() > 0) SetZoom(room / page_widget_->PaperWidth());
}

void TReportPreviewDialog::FitToPage() {
  const int wide = scroll_->viewport()->width() - 2;
  const int high = scroll_->viewport()->height() - 2;
  // The smaller ratio makes the whole page fit: an 802 by 602 viewport and an 800 by 1000 paper
  // give min(1.0, 0.6) = 0.6.
  if (wide > 0 && high > 0 && page_widget_->PaperWidth() > 0 && page_widget_->PaperHeight() > 0)
    SetZoom(std::min(wide / page_widget_->PaperWidth(), high / page_widget_->PaperHeight()));
}

void TReportPreviewDialog::UpdatePageLabel() {
  // The label counts from one; an empty report reads 0 of 0.
  page_label_->setText(QStringLiteral(" Página %1 de %2 ").arg(PageCount() == 0 ? 0 : page_ + 1).arg(PageCount()));
}

void TReportPreviewDialog::keyPressEvent(QKeyEvent* event) {
  // Keys that turn no page go on to QDialog's own handling.
  if (!TurnPageByKey(*event, page_, PageCount(), [this](int index) { ShowPage(index); })) QDialog::keyPressEvent(event);
}

void TReportPreviewDialog::Print() { PrintReportPages(report_, pages_, windowTitle(), this); }

bool TReportPreviewDialog::SaveAsPdf(const QString& path) {
  try {
    // The progress lives inside the try block, so it has ended before the catch shows its message
    // box.
    TJobProgress progress(BuiltInText("SPdfExporting"), PageCount());
    return ExportReportPdf(report_, pages_, FromQString(path),
                           [&progress](int written, int) { return progress.Step(written); });
  } catch (const std::exception& e) {
    QMessageBox::critical(this, windowTitle(), ToQString(e.what()));
    return false;
  }
}

bool TReportPreviewDialog::SaveAsPdfAndTell(const QString& chosen) {
  // The path is made absolute, with the platform's separators, so the message names exactly where
  // the file went.
  const QString path = QDir::toNativeSeparators(QFileInfo(WithPdfSuffix(chosen)).absoluteFilePath());
  // A cancel or a failure adds no message here; SaveAsPdf has already shown any failure.
  if (!SaveAsPdf(path)) return false;
  CurrentWindowSystem().MessageBox(BuiltInText("SPdfSaved", FromQString(path)), BuiltInText("SMsgDlgInformation"),
                                   MB_OK | MB_ICONINFORMATION);
  return true;
}

void TReportPreviewDialog::AskAndSavePdf() {
  QFileDialog dialog(this, QStringLiteral("Salvar como PDF"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters({QStringLiteral("Arquivo PDF (*.pdf)"), QStringLiteral("Todos os arquivos (*)")});
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  const QString suggested = SuggestedPdfPath(ToQString(report_.ReportTitle()));
  dialog.setDirectory(QFileInfo(suggested).absolutePath());
  dialog.selectFile(suggested);
  // A cancelled dialog, or one with no file chosen, saves nothing.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  SaveAsPdfAndTell(dialog.selectedFiles().front());
}

}  // namespace vcl::qt
