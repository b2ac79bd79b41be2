/*
 * Shows a character-cell document page by page in a scrollable, zoomable window. From there it can
 * print the document on a system printer, send it as ESC/P to a dot-matrix port, or export it as
 * PDF. TCellPageWidget paints the current page at the screen's resolution times its zoom. The
 * dialog owns the toolbar, the page box, the status bar and the fit mode, and ShowPage keeps
 * page_, the spin box and the status in step. With a TPreviewAdjustment, arrow keys go to the
 * adjustment, and Enter or Gravar confirms it and closes the dialog.
 */
#include "platform/qt/CellPreviewDialog.h"

#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/print/EscPWriter.h"
#include "platform/print/PrinterPort.h"
#include "platform/qt/CellPagePainter.h"
#include "platform/qt/CellPdfExport.h"
#include "platform/qt/CellPrinting.h"
#include "platform/qt/PortPrintDialog.h"
#include "platform/qt/PreviewPageKeys.h"
#include "platform/qt/QtConversions.h"
#include "platform/ui/Application.h"

namespace vcl::qt {

namespace {

// Each zoom-in multiplies and each zoom-out divides by this step. Every zoom is clamped to 10% to
// 800%.
constexpr double kZoomStep = 1.25;
constexpr double kMinZoom = 0.1;
constexpr double kMaxZoom = 8.0;

bool IsArrow(int key) { return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down; }

}  // namespace

// One page drawn on its paper at the screen's resolution times the zoom, over the faint boxes of its form.
class TCellPageWidget : public QWidget {
 public:
  // The widget keeps only a reference, so the document must outlive it.
  explicit TCellPageWidget(const TCellDocument& document) : document_(document) {}

  double Zoom() const { return zoom_; }
  void SetZoom(double zoom) {
    zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
    const TCellPaper paper = PaperOf(document_);
    // The widget is exactly the paper's size. For example, 8 by 11 inches at 96 dpi and zoom 1 is
    // 768 by 1056, which is what the scroll area scrolls over.
    setFixedSize(static_cast<int>(paper.Width * UnitsPerInch()), static_cast<int>(paper.Height * UnitsPerInch()));
    update();
  }
  void SetPage(int index) {
    page_ = index;
    update();
  }
  bool FormShown() const { return form_shown_; }
  void ShowForm(bool shown) {
    form_shown_ = shown;
    update();
  }
  // The horizontal resolution is used for both axes, so the page keeps its proportions even on a
  // device whose x and y dpi differ.
  double UnitsPerInch() const { return logicalDpiX() * zoom_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // The form is painted first, so the frame and the text lie over it.
    if (form_shown_) PaintCellForm(painter, document_, UnitsPerInch());
    painter.setPen(Qt::darkGray);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    // An out-of-range index, as with a document of no pages, leaves blank paper.
    if (page_ >= 0 && page_ < static_cast<int>(document_.Pages.size()))
      PaintCellPage(painter, document_, document_.Pages[page_], UnitsPerInch());
  }

 private:
  const TCellDocument& document_;
  int page_ = 0;
  double zoom_ = 1.0;
  bool form_shown_ = true;
};

TCellPreviewDialog::TCellPreviewDialog(const TCellDocument& document, std::string printerPort, QWidget* parent)
    : QDialog(parent), document_(document), printer_port_(std::move(printerPort)) {
  setWindowTitle(document.Title.empty() ? QStringLiteral("Visualização de impressão") : ToQString(document.Title));
  resize(1040, 760);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  scroll_ = new QScrollArea(this);
  scroll_->setAlignment(Qt::AlignCenter);
  scroll_->setBackgroundRole(QPalette::Dark);
  page_widget_ = new TCellPageWidget(document_);
  scroll_->setWidget(page_widget_);
  scroll_->viewport()->installEventFilter(this);
  scroll_->installEventFilter(this);
  // The toolbar is added to the layout inside BuildTools before the scroll area and the status
  // bar, so it sits on top.
  BuildTools();
  layout->addWidget(scroll_, 1);
  auto* status = new QStatusBar(this);
  status->setSizeGripEnabled(false);
  status_label_ = new QLabel(status);
  status->addWidget(status_label_, 1);
  layout->addWidget(status);

  // The form is shown by default only when the document has boxes, matching the checked state of
  // the toolbar action.
  page_widget_->ShowForm(!document_.Form.empty());
  page_widget_->SetZoom(1.0);
  // Showing page 0 also sets the page box and the status text.
  ShowPage(0);
  scroll_->setFocus();
}

TCellPreviewDialog::TCellPreviewDialog(TPreviewAdjustment& adjustment, std::string printerPort, QWidget* parent)
    : TCellPreviewDialog(adjustment.Document(), std::move(printerPort), parent) {
  adjustment_ = &adjustment;
  QAction* confirm = new QAction(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("Gravar"), this);
  confirm->setToolTip(QStringLiteral("Gravar o ajuste (Enter)"));
  connect(confirm, &QAction::triggered, this, [this] { Confirm(); });
  // Inserted before the last toolbar action, Fechar, so Gravar comes just ahead of closing.
  tools_->insertAction(tools_->actions().constLast(), confirm);
  qobject_cast<QToolButton*>(tools_->widgetForAction(confirm))->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // Called again because, during the delegated constructor, adjustment_ was still null and the
  // status lacked the adjustment's text.
  UpdateStatus();
}

void TCellPreviewDialog::BuildTools() {
  auto* tools = new QToolBar(this);
  tools_ = tools;
  tools->setToolButtonStyle(Qt::ToolButtonIconOnly);
  layout()->addWidget(tools);
  // The helper adds a toolbar action. When a key is given, the key is set as the shortcut and
  // appended to the tooltip in the platform's notation.
  const auto add = [&](QStyle::StandardPixmap icon, const QString& text, const QString& tip, QKeySequence key,
                       auto slot, bool withText = false) {
    QAction* action = tools->addAction(style()->standardIcon(icon), text, this, slot);
    if (!key.isEmpty()) action->setShortcut(key);
    action->setToolTip(key.isEmpty() ? tip : tip + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) + ')');
    if (withText) qobject_cast<QToolButton*>(tools->widgetForAction(action))->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return action;
  };
  add(QStyle::SP_MediaSkipBackward, QStringLiteral("Primeira"), QStringLiteral("Primeira página"), {},
      [this] { ShowPage(0); });
  add(QStyle::SP_MediaSeekBackward, QStringLiteral("Anterior"), QStringLiteral("Página anterior"), {},
      [this] { ShowPage(page_ - 1); });
  page_box_ = new QSpinBox(tools);
  // An empty document gives a range of 0 to 0, so the box can show 0.
  page_box_->setRange(PageCount() == 0 ? 0 : 1, std::max(PageCount(), 0));
  page_box_->setKeyboardTracking(false);
  page_box_->setAccessibleName(QStringLiteral("Página"));
  page_box_->setToolTip(QStringLiteral("Página (Ctrl+G): digite o número e tecle Enter"));
  // With keyboard tracking off, a typed number takes effect only on Enter or when focus leaves,
  // not on each digit.
  connect(page_box_, &QSpinBox::valueChanged, this, [this](int value) { ShowPage(value - 1); });
  tools->addWidget(page_box_);
  // The count is written once, since the document's pages do not change while the dialog is open.
  page_count_label_ = new QLabel(QStringLiteral(" de %1 ").arg(PageCount()), tools);
  tools->addWidget(page_count_label_);
  add(QStyle::SP_MediaSeekForward, QStringLiteral("Próxima"), QStringLiteral("Próxima página"), {},
      [this] { ShowPage(page_ + 1); });
  add(QStyle::SP_MediaSkipForward, QStringLiteral("Última"), QStringLiteral("Última página"), {},
      [this] { ShowPage(PageCount() - 1); });
  auto* goToPage = new QAction(this);
  goToPage->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
  connect(goToPage, &QAction::triggered, this, [this] {
    page_box_->setFocus();
    page_box_->selectAll();
  });
  addAction(goToPage);
  tools->addSeparator();

  QAction* zoomIn = add(QStyle::SP_ArrowUp, QStringLiteral("Aumentar"), QStringLiteral("Aumentar"),
                        QKeySequence::ZoomIn, [this] { SetZoom(Zoom() * kZoomStep); });
  // The extra Ctrl+= shortcut zooms in where the standard zoom-in key needs Shift.
  zoomIn->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  add(QStyle::SP_ArrowDown, QStringLiteral("Diminuir"), QStringLiteral("Diminuir"), QKeySequence::ZoomOut,
      [this] { SetZoom(Zoom() / kZoomStep); });
  zoom_label_ = new QLabel(tools);
  zoom_label_->setMinimumWidth(zoom_label_->fontMetrics().horizontalAdvance(QStringLiteral(" 800% ")));
  zoom_label_->setAlignment(Qt::AlignCenter);
  zoom_label_->setToolTip(QStringLiteral("Zoom"));
  tools->addWidget(zoom_label_);
  add(QStyle::SP_TitleBarNormalButton, QStringLiteral("Página inteira"), QStringLiteral("Ver a página inteira"),
      QKeySequence(Qt::CTRL | Qt::Key_0), [this] { FitWholePage(); }, true);
  add(QStyle::SP_TitleBarMaxButton, QStringLiteral("Largura"), QStringLiteral("Ajustar à largura"),
      QKeySequence(Qt::CTRL | Qt::Key_L), [this] { FitToWidth(); }, true);
  // The lambda reads form_action_ only when triggered, after this assignment has set it.
  form_action_ = add(QStyle::SP_FileDialogDetailedView, QStringLiteral("Formulário"),
                     QStringLiteral("Mostrar o formulário pré-impresso atrás do texto"), QKeySequence(Qt::CTRL | Qt::Key_F),
                     [this] { ShowForm(form_action_->isChecked()); }, true);
  form_action_->setCheckable(true);
  form_action_->setChecked(!document_.Form.empty());
  form_action_->setEnabled(!document_.Form.empty());
  tools->addSeparator();

  add(QStyle::SP_DialogApplyButton, QStringLiteral("Imprimir"), QStringLiteral("Imprimir numa impressora do sistema"),
      QKeySequence::Print, [this] { PrintOnPrinter(); }, true);
  // The dot-matrix action exists only when a port was given.
  if (!printer_port_.empty()) {
    add(QStyle::SP_DriveFDIcon, QStringLiteral("Matricial"), ToQString("Imprimir na matricial em " + printer_port_),
        QKeySequence(Qt::CTRL | Qt::Key_M), [this] { PrintOnPort(); }, true);
  }
  add(QStyle::SP_DialogSaveButton, QStringLiteral("PDF"), QStringLiteral("Exportar para PDF"),
      QKeySequence(Qt::CTRL | Qt::Key_E), [this] { ExportPdf(); }, true);
  tools->addSeparator();
  add(QStyle::SP_DialogCloseButton, QStringLiteral("Fechar"), QStringLiteral("Fechar a visualização"),
      QKeySequence(Qt::Key_Escape), [this] { accept(); }, true);
}

void TCellPreviewDialog::ShowPage(int index) {
  // The index is clamped to the valid pages, so buttons past either end do nothing. With no pages,
  // page_ stays 0.
  page_ = std::clamp(index, 0, std::max(PageCount() - 1, 0));
  page_widget_->SetPage(page_);
  if (PageCount() > 0 && page_box_->value() != page_ + 1) {
    // Blocking the box's signals keeps setValue from emitting valueChanged and calling ShowPage
    // again.
    const QSignalBlocker quiet(page_box_);
    page_box_->setValue(page_ + 1);
  }
  UpdateStatus();
}

double TCellPreviewDialog::Zoom() const { return page_widget_->Zoom(); }

void TCellPreviewDialog::SetZoom(double zoom) {
  // A manual zoom leaves fit mode, so later resizes no longer override it.
  fit_ = TFit::None;
  ApplyZoom(zoom);
}

void TCellPreviewDialog::ApplyZoom(double zoom) {
  page_widget_->SetZoom(zoom);
  zoom_label_->setText(QStringLiteral("%1%").arg(std::lround(Zoom() * 100)));
}

void TCellPreviewDialog::FitToWidth() {
  fit_ = TFit::Width;
  Refit();
}

void TCellPreviewDialog::FitWholePage() {
  fit_ = TFit::WholePage;
  Refit();
}

// The room is the viewport's without scroll bars. A page fitted to the width that is taller than the room brings up
// the vertical bar, whose width then no longer belongs to the page: the page is fitted again to what is left.
void TCellPreviewDialog::Refit() {
  const QSize room = scroll_->maximumViewportSize();
  if (fit_ == TFit::None || refitting_ || room.width() <= 0 || room.height() <= 0) return;
  // ApplyZoom resizes the page widget, which can bring scroll bars and a viewport Resize back into
  // Refit. The flag ends that re-entry and is restored when Refit returns.
  const QScopedValueRollback refitting(refitting_, true);
  const double paperWidth = PaperOf(document_).Width * page_widget_->logicalDpiX();
  const double paperHeight = PaperOf(document_).Height * page_widget_->logicalDpiX();
  const double byWidth = room.width() / paperWidth;
  // The whole page takes the smaller of the two ratios. For an 8 by 11 inch page at 96 dpi in a
  // 1000 by 700 room, that is min(1.30, 0.66) = 0.66.
  if (fit_ == TFit::WholePage) return ApplyZoom(std::min(byWidth, room.height() / paperHeight));
  ApplyZoom(byWidth);
  const int left = scroll_->viewport()->width();
  // The width left is the viewport's current width. If a vertical scroll bar has narrowed it, the
  // page is zoomed again to that width.
  if (page_widget_->width() > left) ApplyZoom(left / paperWidth);
}

bool TCellPreviewDialog::FormShown() const { return page_widget_->FormShown(); }

void TCellPreviewDialog::ShowForm(bool shown) {
  page_widget_->ShowForm(shown);
  form_action_->setChecked(shown);
}

void TCellPreviewDialog::UpdateStatus() {
  QString text = QStringLiteral("Página %1 de %2").arg(PageCount() == 0 ? 0 : page_ + 1).arg(PageCount());
  if (adjustment_)
    text += QStringLiteral(" — ") + ToQString(adjustment_->Status());
  else if (page_ < PageCount() && !document_.Pages[page_].Caption.empty())
    text += QStringLiteral(" — ") + ToQString(document_.Pages[page_].Caption);
  status_label_->setText(text);
}

// The adjustment's failures are the user's errors of any event: shown in an error box, the preview staying open.
void TCellPreviewDialog::Adjust(QKeyEvent* event) {
  RunUserAction(nullptr, [&] {
    // When the adjustment reports no change, nothing is repainted.
    if (!adjustment_->KeyDown(VirtualKeyOf(event->key()), ShiftStateOf(event->modifiers()))) return;
    page_widget_->update();
    UpdateStatus();
  });
}

void TCellPreviewDialog::Confirm() {
  // If Confirm raises, confirmed_ keeps its earlier value, and the dialog stays open after the
  // error box.
  RunUserAction(nullptr, [this] { confirmed_ = adjustment_->Confirm(); });
  if (confirmed_) accept();
}

void TCellPreviewDialog::keyPressEvent(QKeyEvent* event) {
  // Arrows go to the adjustment and a plain Enter confirms it. Anything else either turns the page
  // or falls back to the dialog's own handling.
  if (adjustment_ && IsArrow(event->key())) return Adjust(event);
  if (adjustment_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
    return Confirm();
  if (!TurnPageByKey(*event, page_, PageCount(), [this](int index) { ShowPage(index); })) QDialog::keyPressEvent(event);
}

// The scroll area would take Page Up / Page Down and Ctrl+Home / Ctrl+End for itself; here they turn the pages.
// Ctrl with the wheel zooms instead of scrolling; a resize refits a fitted page.
bool TCellPreviewDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == scroll_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (adjustment_ && IsArrow(key->key())) {
      Adjust(key);
      return true;
    }
    const bool paging = key->key() == Qt::Key_PageDown || key->key() == Qt::Key_PageUp ||
                        ((key->key() == Qt::Key_Home || key->key() == Qt::Key_End) &&
                         (key->modifiers() & Qt::ControlModifier));
    if (paging) {
      // Forwarded to the dialog's paging, and consumed so the scroll area does not also scroll.
      keyPressEvent(key);
      return true;
    }
  }
  if (watched == scroll_->viewport() && event->type() == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    if ((wheel->modifiers() & Qt::ControlModifier) && wheel->angleDelta().y() != 0) {
      // A positive vertical wheel delta zooms in by one step, and a negative one zooms out.
      SetZoom(wheel->angleDelta().y() > 0 ? Zoom() * kZoomStep : Zoom() / kZoomStep);
      return true;
    }
  }
  // A resize is not consumed, so the viewport still lays itself out.
  if (watched == scroll_->viewport() && event->type() == QEvent::Resize) Refit();
  return QDialog::eventFilter(watched, event);
}

void TCellPreviewDialog::PrintOnPrinter() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(ToQString(document_.Title));
  QPrintDialog dialog(&printer, this);
  dialog.setMinMax(PageCount() == 0 ? 0 : 1, PageCount());
  dialog.setOption(QAbstractPrintDialog::PrintPageRange);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage);
  if (dialog.exec() != QDialog::Accepted) return;
  // By default all pages are printed. The dialog's page numbers start at 1, so pages 2 to 3 become
  // the range {1, 2}.
  TCellPageRange range{0, PageCount() - 1};
  if (printer.printRange() == QPrinter::PageRange) range = {printer.fromPage() - 1, printer.toPage() - 1};
  if (printer.printRange() == QPrinter::CurrentPage) range = {page_, page_};
  // PrintCellPages returns false when printing cannot start.
  if (!PrintCellPages(printer, document_, range))
    QMessageBox::critical(this, windowTitle(), QStringLiteral("Não foi possível iniciar a impressão."));
}

void TCellPreviewDialog::PrintOnPort() {
  TPortPrintDialog ask(printer_port_, PageCount(), page_, this);
  if (ask.exec() != QDialog::Accepted) return;
  try {
    std::string bytes;
    // Every chosen page is encoded into bytes before the port is opened, so an error while
    // encoding sends nothing.
    TEscPWriter writer(document_, document_.EscP, bytes);
    for (int page = ask.Range().First; page <= ask.Range().Last; ++page) writer.WritePage(document_.Pages[page]);
    // An environment variable may name a print queue; when it is unset, an empty name is passed.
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
  // An empty path means the user cancelled the save dialog.
  if (path.isEmpty()) return;
  try {
    ExportCellDocumentPdf(document_, FromQString(path));
  } catch (const std::exception& e) {
    QMessageBox::critical(this, windowTitle(), ToQString(e.what()));
  }
}

}  // namespace vcl::qt
