#include "platform/qt/FormPicture.h"

#include <QCoreApplication>
#include <QPixmap>

#include "platform/qt/QtConversions.h"
#include "platform/qt/QtFormView.h"
#include "platform/ui/UiErrors.h"

namespace vcl::qt {

QImage FormPicture(TForm& form) {
  TQtFormView view(form);
  QDialog& window = view.Window();
  window.setAttribute(Qt::WA_DontShowOnScreen);
  window.show();
  QCoreApplication::processEvents();
  QImage picture = window.grab().toImage();
  window.hide();
  return picture;
}

void SaveFormPicture(TForm& form, const std::string& path) {
  if (!FormPicture(form).save(ToQString(path), "PNG")) throw EWindowSystemError("Cannot write the picture " + path);
}

}  // namespace vcl::qt
