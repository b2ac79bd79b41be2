/*
 * Draws a form's window into an image and saves images as PNG files. FormPicture shows the window
 * without putting it on a screen, makes it active, lets Qt handle pending events, grabs it and
 * hides it again. SavePicture encodes the PNG in memory first, so a picture that cannot be encoded
 * writes nothing. Output-file errors come back as EWindowSystemError.
 */
#include "platform/qt/FormPicture.h"

#include <QBuffer>
#include <QByteArray>
#include <QApplication>
#include <QCoreApplication>
#include <QPixmap>

#include "platform/core/OutputFile.h"
#include "platform/qt/QtConversions.h"
#include "platform/qt/QtFormView.h"
#include "platform/ui/UiErrors.h"

namespace vcl::qt {

QImage FormPicture(TForm& form) {
  TQtFormView view(form);
  QDialog& window = view.Window();
  // The window must be shown to be laid out and grabbed. This attribute keeps it off any screen.
  window.setAttribute(Qt::WA_DontShowOnScreen);
  window.show();
  // As on the screen, the picture shows where the focus is.
  QApplication::setActiveWindow(&window);
  view.SyncFocus();
  // Runs the pending layout, focus and paint events, so the grab shows the window's finished
  // state.
  QCoreApplication::processEvents();
  QImage picture = window.grab().toImage();
  window.hide();
  return picture;
}

void SaveFormPicture(TForm& form, const std::string& path) { SavePicture(FormPicture(form), path); }

void SavePicture(const QImage& picture, const std::string& path) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  // Encoding fails before any file is touched, and the message names the path.
  if (!picture.save(&buffer, "PNG")) throw EWindowSystemError("Cannot draw the picture " + path);
  try {
    WriteOutputFile(path, std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
  } catch (const EOutputFileError& e) {
    // Callers see only window-system errors, carrying the output file's own message.
    throw EWindowSystemError(e.Message());
  }
}

}  // namespace vcl::qt
