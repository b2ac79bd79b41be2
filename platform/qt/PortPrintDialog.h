#pragma once

#include <QDialog>

#include <string>

#include "platform/qt/CellPrinting.h"

class QRadioButton;
class QSpinBox;

namespace vcl::qt {

// Asks before pages go to the dot-matrix printer on a port, and which: all of them, the page shown, or a range.
// Enter sends, Esc gives up.
class TPortPrintDialog : public QDialog {
 public:
  TPortPrintDialog(const std::string& port, int pageCount, int currentPage, QWidget* parent = nullptr);

  TCellPageRange Range() const;
  void SetRange(TCellPageRange range);

 private:
  int page_count_;
  int current_page_;
  QRadioButton* all_ = nullptr;
  QRadioButton* current_ = nullptr;
  QRadioButton* some_ = nullptr;
  QSpinBox* from_ = nullptr;
  QSpinBox* to_ = nullptr;
};

}  // namespace vcl::qt
