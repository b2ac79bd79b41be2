#pragma once

#include <QDate>
#include <QFrame>

#include <functional>

class QCalendarWidget;
class QIcon;

namespace vcl::qt {

// The month calendar that drops down under a date box: a day is chosen with a click, or with the arrows and Enter;
// "Hoje" chooses today and "Limpar" no date (a null QDate); Esc or a click elsewhere closes it without a choice.
class TDatePopup : public QFrame {
 public:
  using TChosen = std::function<void(const QDate& date)>;

  // Opens under `anchor` on `date` (today when it is not valid) and frees itself when closed.
  static TDatePopup* Open(QWidget& anchor, const QDate& date, TChosen chosen);

  QCalendarWidget& Calendar() const { return *calendar_; }
  // The picture of the button that opens it, a small leaf of a calendar in the palette's colours.
  static QIcon ButtonIcon(const QPalette& palette);

 private:
  TDatePopup(QWidget& anchor, const QDate& date, TChosen chosen);
  void Choose(const QDate& date);

  QCalendarWidget* calendar_ = nullptr;
  TChosen chosen_;
};

}  // namespace vcl::qt
