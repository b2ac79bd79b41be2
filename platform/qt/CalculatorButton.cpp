/*
 * Puts a clickable calculator icon at the trailing end of a QLineEdit and later shows or hides it.
 * The icon is painted in code rather than loaded. The action carries a fixed object name, which is
 * how ShowCalculatorButton finds it again without keeping a pointer.
 */
#include "platform/qt/CalculatorButton.h"

#include <QAction>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>

namespace vcl::qt {
namespace {

// Set on the action by AddCalculatorButton and searched for by ShowCalculatorButton, so the two
// must use the same name.
const char* const kName = "CalculatorButton";

// A pocket calculator: its case, its display and three rows of keys.
QIcon CalculatorIcon() {
  QPixmap picture(16, 16);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setPen(QColor(64, 64, 64));
  painter.setBrush(QColor(230, 230, 230));
  painter.drawRoundedRect(QRectF(2.5, 0.5, 11, 15), 1.5, 1.5);
  painter.fillRect(QRect(4, 2, 8, 3), QColor(40, 90, 160));
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) painter.fillRect(QRect(4 + 3 * column, 7 + 3 * row, 2, 2), Qt::black);
  return QIcon(picture);
}

}  // namespace

void AddCalculatorButton(QLineEdit& line, std::function<void()> open) {
  QAction* button = line.addAction(CalculatorIcon(), QLineEdit::TrailingPosition);
  button->setObjectName(kName);
  button->setToolTip(QStringLiteral("Calculadora (F4)"));
  // The line edit is the connection's context object, so the connection ends when the box is
  // destroyed.
  QObject::connect(button, &QAction::triggered, &line, std::move(open));
}

void ShowCalculatorButton(QLineEdit& line, bool visible) {
  // A box that never got the button has no child of this name, and is left untouched.
  if (auto* button = line.findChild<QAction*>(kName)) button->setVisible(visible);
}

}  // namespace vcl::qt
