/*
 * Shows a calendar pop-up under a widget and reports the chosen date through a callback. Open
 * creates the frame as a Qt::Popup child of the anchor, sizes it, places it with DropDownPlace and
 * has it deleted on close. Clicks, activation and the two buttons all end in Choose, which closes
 * the pop-up before calling back.
 */
#include "platform/qt/DatePopup.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/core/BuiltInTexts.h"
#include "platform/qt/DropDownPlace.h"
#include "platform/qt/QtConversions.h"

namespace vcl::qt {

TDatePopup* TDatePopup::Open(QWidget& anchor, const QDate& date, TChosen chosen) {
  auto* popup = new TDatePopup(anchor, date, std::move(chosen));
  popup->setAttribute(Qt::WA_DeleteOnClose);
  // Sized before it is placed, so DropDownPlace knows how much room the pop-up needs.
  popup->adjustSize();
  popup->move(DropDownPlace(anchor, popup->size()));
  popup->show();
  // Focus goes to the calendar so the arrow keys and Enter work at once.
  popup->calendar_->setFocus(Qt::PopupFocusReason);
  return popup;
}

QIcon TDatePopup::ButtonIcon(const QPalette& palette) {
  // Draws a 16 by 16 calendar leaf on a transparent ground: a framed page, a highlighted band
  // across its top and a 4 by 3 grid of day marks, all in palette colours so it follows the theme.
  QPixmap leaf(16, 16);
  leaf.fill(Qt::transparent);
  QPainter painter(&leaf);
  painter.setPen(palette.color(QPalette::Text));
  painter.setBrush(palette.color(QPalette::Base));
  painter.drawRect(1, 2, 13, 12);
  painter.fillRect(2, 3, 12, 3, palette.color(QPalette::Highlight));
  const QColor days = palette.color(QPalette::Text);
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 4; ++column) painter.fillRect(3 + column * 3, 7 + row * 2, 2, 1, days);
  painter.end();
  return QIcon(leaf);
}

TDatePopup::TDatePopup(QWidget& anchor, const QDate& date, TChosen chosen)
    : QFrame(&anchor, Qt::Popup), chosen_(std::move(chosen)) {
  setFrameShape(QFrame::StyledPanel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  calendar_ = new QCalendarWidget(this);
  calendar_->setLocale(QLocale());
  calendar_->setGridVisible(true);
  // An invalid date opens the calendar on today.
  calendar_->setSelectedDate(date.isValid() ? date : QDate::currentDate());
  layout->addWidget(calendar_);
  auto* buttons = new QHBoxLayout;
  auto* today = new QPushButton(ToQString(BuiltInText("scxDateEditToday")), this);
  auto* clear = new QPushButton(ToQString(BuiltInText("scxDateEditClear")), this);
  buttons->addWidget(today);
  buttons->addStretch();
  buttons->addWidget(clear);
  layout->addLayout(buttons);
  connect(calendar_, &QCalendarWidget::clicked, this, [this](QDate day) { Choose(day); });
  connect(calendar_, &QCalendarWidget::activated, this, [this](QDate day) { Choose(day); });
  connect(today, &QPushButton::clicked, this, [this] { Choose(QDate::currentDate()); });
  connect(clear, &QPushButton::clicked, this, [this] { Choose(QDate()); });
}

void TDatePopup::Choose(const QDate& date) {
  // Closed first: the choice may move the focus or show a message, which an open pop-up would hold.
  TChosen chosen = std::move(chosen_);
  close();
  if (chosen) chosen(date);
}

}  // namespace vcl::qt
