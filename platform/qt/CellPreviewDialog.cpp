#include "platform/qt/CellPreviewDialog.h"

#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

#include "platform/print/EscPWriter.h"
#include "platform/print/PrinterPort.h"
#include "platform/qt/CellPagePainter.h"
#include "platform/qt/CellPdfExport.h"
#include "platform/qt/QtConversions.h"

namespace vcl::qt {

// One page drawn on its paper at the screen's resolution times the zoom.
class TCellPageWidget : public QWidget {
 public:
  explicit TCellPageWidget(const TCellDocument& document) : document_(document) {}

  double Zoom() const { return zoom_; }
  void SetZoom(double zoom) {
    zoom_ = std::clamp(zoom, 0.1, 8.0);
    Resize();
  }
  void SetPage(int index) {
    page_ = index;
    update();
  }
  double UnitsPerInch() const { return logicalDpiX() * zoom_; }
  void Resize() {
    const TCellPaper paper = PaperOf(document_);
    setFixedSize(static_cast<int>(paper.Width * UnitsPerInch()), static_cast<int>(paper.Height * UnitsPerInch()));
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::darkGray);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (page_ >= 0 && page_ < static_cast<int>(document_.Pages.size()))
      PaintCellPage(painter, document_, document_.Pages[page_], UnitsPerInch());
  }

 private:
  const TCellDocument& document_;
  int page_ = 0;
  double zoom_ = 1.0;
};

TCellPreviewDialog::TCellPreviewDialog(const TCellDocument& document, std::string printerPort, QWidget* parent)
    : QDialog(parent), document_(document), printer_port_(std::move(printerPort)) {
  setWindowTitle(document.Title.empty() ? QStringLiteral("Visualização de impressão") : ToQString(document.Title));
  resize(900, 700);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* tools = new QToolBar(this);
  layout->addWidget(tools);
  scroll_ = new QScrollArea(this);
  scroll_->setAlignment(Qt::AlignHCenter);
  scroll_->setBackgroundRole(QPalette::Dark);
  page_widget_ = new TCellPageWidget(document_);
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
  tools->addSeparator();
  tools->addAction(QStringLiteral("Imprimir"), this, [this] { PrintOnPrinter(); });
  if (!printer_port_.empty())
    tools->addAction(QStringLiteral("Matricial"), this, [this] { PrintOnPort(); })
        ->setToolTip(ToQString("Imprimir em " + printer_port_));
  tools->addAction(QStringLiteral("PDF"), this, [this] { ExportPdf(); })->setToolTip(QStringLiteral("Exportar para PDF"));
  tools->addSeparator();
  tools->addAction(QStringLiteral("Fechar"), this, [this] { accept(); });

  page_widget_->Resize();
  ShowPage(0);
}

void TCellPreviewDialog::ShowPage(int index) {
  page_ = std::clamp(index, 0, std::max(PageCount() - 1, 0));
  page_widget_->SetPage(page_);
  UpdatePageLabel();
}

double TCellPreviewDialog::Zoom() const { return page_widget_->Zoom(); }

void TCellPreviewDialog::SetZoom(double zoom) { page_widget_->SetZoom(zoom); }

void TCellPreviewDialog::FitToWidth() {
  const int room = scroll_->viewport()->width() - 2;
  const double paperWidth = PaperOf(document_).Width * page_widget_->logicalDpiX();
  if (room > 0 && paperWidth > 0) SetZoom(room / paperWidth);
}

void TCellPreviewDialog::UpdatePageLabel() {
  page_label_->setText(QStringLiteral(" Página %1 de %2 ").arg(PageCount() == 0 ? 0 : page_ + 1).arg(PageCount()));
}

void TCellPreviewDialog::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_PageDown: ShowPage(page_ + 1); break;
    case Qt::Key_PageUp: ShowPage(page_ - 1); break;
    case Qt::Key_Home:
      if (event->modifiers() & Qt::ControlModifier) ShowPage(0);
      break;
    case Qt::Key_End:
      if (event->modifiers() & Qt::ControlModifier) ShowPage(PageCount() - 1);
      break;
    default: QDialog::keyPressEvent(event);
  }
}

void TCellPreviewDialog::PrintOnPrinter() {
  QPrinter printer(QPrinter::HighResolution);
  const TCellPaper paper = PaperOf(document_);
  printer.setPageSize(QPageSize(QSizeF(paper.Width, paper.Height), QPageSize::Inch));
  printer.setFullPage(true);
  printer.setDocName(ToQString(document_.Title));
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  QPainter painter;
  if (!painter.begin(&printer)) {
    QMessageBox::critical(this, windowTitle(), QStringLiteral("Não foi possível iniciar a impressão."));
    return;
  }
  for (std::size_t i = 0; i < document_.Pages.size(); ++i) {
    if (i > 0) printer.newPage();
    PaintCellPage(painter, document_, document_.Pages[i], printer.resolution());
  }
  painter.end();
}

void TCellPreviewDialog::PrintOnPort() {
  try {
    std::string bytes;
    WriteEscP(document_, TEscPOptions{}, bytes);
    const char* queue = std::getenv("KOVRA_LPT_QUEUE");
    TPrinterOutput output(PrinterTargetOf(printer_port_, queue ? queue : ""));
    output.Write(bytes);
    output.Close();
  } catch (const std::exception& e) {
    QMessageBox::critical(this, windowTitle(), ToQString(e.what()));
  }
}

void TCellPreviewDialog::ExportPdf() {
  const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Exportar para PDF"), QString(),
                                                    QStringLiteral("PDF (*.pdf)"));
  if (path.isEmpty()) return;
  try {
    ExportCellDocumentPdf(document_, FromQString(path));
  } catch (const std::exception& e) {
    QMessageBox::critical(this, windowTitle(), ToQString(e.what()));
  }
}

}  // namespace vcl::qt
