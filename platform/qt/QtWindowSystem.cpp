/*
 * Implements the model's window system on Qt. Each form gets one TQtFormView, kept in views_ under
 * the form's address and created only on first use by ViewOf. When a form is freed, Forget removes
 * its view from the map and deletes it on a zero-delay timer, so the event in progress can finish
 * first. ShowModal runs a nested QEventLoop that the view's OnModalResult callback quits once the
 * form reports ModalFinished. Message boxes turn the MB_ flag masks into Qt buttons and an icon,
 * then turn the pressed button back into an ID answer; cursor, clipboard, previews and progress
 * wrap their Qt counterparts.
 */
#include "platform/qt/QtWindowSystem.h"

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include "platform/core/BuiltInTexts.h"
#include "platform/qt/CellPreviewDialog.h"
#include "platform/qt/QtConversions.h"
#include "platform/qt/QtFormView.h"
#include "platform/qt/ReportPainter.h"
#include "platform/qt/ReportPreviewDialog.h"
#include "platform/qt/ReportPrinting.h"
#include "platform/qt/ReportProgress.h"

namespace vcl::qt {

namespace {

// Pairs the answer returned to the model with the Qt standard button that stands for it in the
// box.
struct TAnswer {
  int id;
  QMessageBox::StandardButton button;
};

// The platform's own caption of each answer, in the language of the process.
const char* CaptionId(int answer) {
  switch (answer) {
    case IDCANCEL: return "SMsgDlgCancel";
    case IDABORT: return "SMsgDlgAbort";
    case IDRETRY: return "SMsgDlgRetry";
    case IDIGNORE: return "SMsgDlgIgnore";
    case IDYES: return "SMsgDlgYes";
    case IDNO: return "SMsgDlgNo";
    // IDOK and any unknown answer both get the OK caption.
    default: return "SMsgDlgOK";
  }
}

// Entries are in the order the buttons are added; the first is the default button and the
// last-resort answer. A button combination not listed falls back to a lone OK.
std::vector<TAnswer> ButtonsOf(int flags) {
  switch (flags & MB_BUTTONS_MASK) {
    case MB_OKCANCEL: return {{IDOK, QMessageBox::Ok}, {IDCANCEL, QMessageBox::Cancel}};
    case MB_ABORTRETRYIGNORE:
      return {{IDABORT, QMessageBox::Abort}, {IDRETRY, QMessageBox::Retry}, {IDIGNORE, QMessageBox::Ignore}};
    case MB_YESNOCANCEL: return {{IDYES, QMessageBox::Yes}, {IDNO, QMessageBox::No}, {IDCANCEL, QMessageBox::Cancel}};
    case MB_YESNO: return {{IDYES, QMessageBox::Yes}, {IDNO, QMessageBox::No}};
    case MB_RETRYCANCEL: return {{IDRETRY, QMessageBox::Retry}, {IDCANCEL, QMessageBox::Cancel}};
    default: return {{IDOK, QMessageBox::Ok}};
  }
}

// Icon bits are masked apart from button bits, so one flags word carries both; an unlisted icon
// value shows no icon.
QMessageBox::Icon IconOf(int flags) {
  switch (flags & MB_ICON_MASK) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

}  // namespace

TQtWindowSystem::TQtWindowSystem() = default;

// Pops the override cursor that SetCursor may have pushed, so the application does not keep it
// after this window system is gone.
TQtWindowSystem::~TQtWindowSystem() {
  if (cursor_ != crDefault) SetCursor(crDefault);
}

TQtFormView& TQtWindowSystem::ViewOf(TForm& form) {
  auto it = views_.find(&form);
  if (it != views_.end()) return *it->second;
  auto view = std::make_unique<TQtFormView>(form);
  // Only the form's address is used here, as the map key, so the callback never reads the freed
  // form.
  view->OnFormDestroyed = [this, &form] { Forget(&form); };
  return *views_.emplace(&form, std::move(view)).first->second;
}

// A form that was never shown or asked for has no view, and nothing happens.
void TQtWindowSystem::Forget(TForm* form) {
  auto it = views_.find(form);
  if (it == views_.end()) return;
  // The view may be the one handling the event that freed the form; it goes once that event is over.
  auto* view = it->second.release();
  views_.erase(it);
  // From here the lambda is the only owner of the view.
  QTimer::singleShot(0, qApp, [view] { delete view; });
}

QWidget* TQtWindowSystem::DropDownAnchor(const TForm& form) const {
  const TControl* control = form.DropDownFrom();
  // No anchor, or an anchor on a form without a view, yields nullptr, and PlaceWindow then follows
  // the form's Position.
  const auto view = control ? views_.find(control->ParentForm()) : views_.end();
  return view == views_.end() ? nullptr : view->second->WidgetOf(*control);
}

TModalResult TQtWindowSystem::ShowModal(TForm& form) {
  TQtFormView& view = ViewOf(form);
  QDialog& window = view.Window();
  window.setWindowModality(Qt::ApplicationModal);
  // Only a hidden window is placed, so showing an already visible form again keeps it where it is.
  if (!window.isVisible()) view.PlaceWindow(DropDownAnchor(form));
  window.show();
  window.raise();
  window.activateWindow();
  view.SyncFocus();
  QEventLoop loop;
  // Checked before exec because the form may already have its result by now; a loop started then
  // would never be quit.
  bool finished = form.ModalFinished();
  // The lambda captures the local loop and flag by reference, so it must be cleared before this
  // function returns.
  view.OnModalResult = [&] {
    if (form.ModalFinished()) {
      finished = true;
      loop.quit();
    }
  };
  if (!finished) loop.exec();
  // The form may be gone with its view when a handler freed it; then there is nothing left to hide.
  if (views_.count(&form)) {
    // Without this, a later modal result would call into a loop and a flag that no longer exist.
    view.OnModalResult = {};
    window.setWindowModality(Qt::NonModal);
  }
  return form.ModalResult();
}

void TQtWindowSystem::Show(TForm& form) {
  TQtFormView& view = ViewOf(form);
  view.Window().setWindowModality(Qt::NonModal);
  if (!view.Window().isVisible()) view.PlaceWindow(DropDownAnchor(form));
  // Unlike ShowModal, this does not call activateWindow: the window is raised but not activated.
  view.Window().show();
  view.Window().raise();
  view.SyncFocus();
}

// The view stays alive after hiding, so a later Show reuses it with its widgets.
void TQtWindowSystem::Hide(TForm& form) {
  auto it = views_.find(&form);
  if (it != views_.end()) it->second->Window().hide();
}

int TQtWindowSystem::MessageBox(const std::string& text, const std::string& caption, int flags) {
  QMessageBox box(IconOf(flags), ToQString(caption), ToQString(text), QMessageBox::NoButton,
                  QApplication::activeWindow());
  const std::vector<TAnswer> answers = ButtonsOf(flags);
  for (const TAnswer& answer : answers)
    box.addButton(answer.button)->setText(ToQString(BuiltInText(CaptionId(answer.id))));
  // For example, MB_YESNO | MB_DEFBUTTON2 makes No the default; with a lone OK the index stays 0.
  const std::size_t defaultIndex = (flags & MB_DEFBUTTON2) && answers.size() > 1 ? 1 : 0;
  box.setDefaultButton(answers[defaultIndex].button);
  // exec returns the standard button value because every button was added as a standard button.
  const auto chosen = static_cast<QMessageBox::StandardButton>(box.exec());
  for (const TAnswer& answer : answers)
    if (answer.button == chosen) return answer.id;
  // Closed without a button: the answer that cancels, when the box has one.
  for (const TAnswer& answer : answers)
    if (answer.id == IDCANCEL || answer.id == IDNO) return answer.id;
  // For example, an Abort/Retry/Ignore box closed with no button returns IDABORT.
  return answers.front().id;
}

bool TQtWindowSystem::InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
  QInputDialog dialog(QApplication::activeWindow());
  dialog.setWindowTitle(ToQString(caption));
  dialog.setLabelText(ToQString(prompt));
  dialog.setTextValue(ToQString(value));
  // When the dialog is cancelled, value keeps what the caller passed in.
  if (dialog.exec() != QDialog::Accepted) return false;
  value = FromQString(dialog.textValue());
  return true;
}

std::string TQtWindowSystem::ClipboardText() { return FromQString(QGuiApplication::clipboard()->text()); }

void TQtWindowSystem::SetClipboardText(const std::string& text) {
  QGuiApplication::clipboard()->setText(ToQString(text));
}

// At most one override cursor is pushed. Going from crDefault to A pushes A, going from A to B
// replaces it, and going back to crDefault pops it.
void TQtWindowSystem::SetCursor(TCursor cursor) {
  if (cursor == cursor_) return;
  if (cursor == crDefault) {
    QGuiApplication::restoreOverrideCursor();
  } else if (cursor_ == crDefault) {
    QGuiApplication::setOverrideCursor(QCursor(ToQtCursor(cursor)));
  } else {
    QGuiApplication::changeOverrideCursor(QCursor(ToQtCursor(cursor)));
  }
  cursor_ = cursor;
}

void TQtWindowSystem::ProcessMessages() { QCoreApplication::processEvents(); }

void TQtWindowSystem::ShowPreview(const TCellDocument& document) {
  TCellPreviewDialog preview(document, printer_port_, QApplication::activeWindow());
  preview.exec();
}

bool TQtWindowSystem::ShowAdjustablePreview(TPreviewAdjustment& adjustment) {
  TCellPreviewDialog preview(adjustment, printer_port_, QApplication::activeWindow());
  preview.exec();
  return preview.Confirmed();
}

void TQtWindowSystem::ShowReportPreview(TQuickRep& report) {
  TReportPreviewDialog preview(report, QApplication::activeWindow());
  preview.exec();
}

void TQtWindowSystem::PrintReport(TQuickRep& report) {
  const TReportPages pages = PrepareReportPages(report);
  // The default title is used when the report has none.
  const QString name = report.ReportTitle().empty() ? QStringLiteral("Relatório") : ToQString(report.ReportTitle());
  PrintReportPages(report, pages, name, QApplication::activeWindow());
}

void TQtWindowSystem::BeginProgress(const std::string& title, int total) {
  // A negative total is clamped to 0. Assigning progress_ deletes any dialog already running.
  progress_ = std::make_unique<QProgressDialog>(ToQString(title), ToQString(BuiltInText("SMsgDlgCancel")), 0,
                                                std::max(total, 0),
                                                QApplication::activeWindow());
  progress_->setWindowTitle(ToQString(title));
  progress_->setWindowModality(Qt::ApplicationModal);
  // A minimum duration of 0 shows the dialog at once instead of after Qt's usual delay.
  progress_->setMinimumDuration(0);
  progress_->setValue(0);
}

void TQtWindowSystem::StepProgress(int position) {
  if (!progress_) return;
  // Positions beyond the maximum are clamped to it. Processing events repaints the dialog and lets
  // its cancel button be clicked.
  progress_->setValue(std::min(position, progress_->maximum()));
  QCoreApplication::processEvents();
}

void TQtWindowSystem::EndProgress() { progress_.reset(); }

// Returns false when no progress is running.
bool TQtWindowSystem::ProgressCancelled() const { return progress_ && progress_->wasCanceled(); }

}  // namespace vcl::qt
