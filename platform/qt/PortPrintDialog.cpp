/*
 * Builds the dialog that picks which pages go to the port printer. It offers three exclusive radio
 * buttons and two spin boxes for a range. The spin boxes show pages counted from 1, while Range
 * and SetRange use pages counted from 0. The spin boxes' handlers tick the range choice and keep
 * the start no later than the end.
 */
#include "platform/qt/PortPrintDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/qt/QtConversions.h"

namespace vcl::qt {

TPortPrintDialog::TPortPrintDialog(const std::string& port, int pageCount, int currentPage, QWidget* parent)
    : QDialog(parent), page_count_(pageCount), current_page_(currentPage) {
  setWindowTitle(QStringLiteral("Imprimir na matricial"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(ToQString("Enviar para a impressora matricial em " + port + ":"), this));
  all_ = new QRadioButton(QStringLiteral("&Todas as páginas (%1)").arg(pageCount), this);
  current_ = new QRadioButton(QStringLiteral("Página at&ual (%1)").arg(currentPage + 1), this);
  some_ = new QRadioButton(QStringLiteral("&Páginas de"), this);
  from_ = new QSpinBox(this);
  to_ = new QSpinBox(this);
  // The range starts at 1 even for an empty document, so both boxes always hold a valid value.
  for (QSpinBox* box : {from_, to_}) box->setRange(1, std::max(pageCount, 1));
  from_->setValue(1);
  to_->setValue(std::max(pageCount, 1));
  from_->setAccessibleName(QStringLiteral("Da página"));
  to_->setAccessibleName(QStringLiteral("Até a página"));
  auto* range = new QHBoxLayout;
  range->addWidget(some_);
  range->addWidget(from_);
  range->addWidget(new QLabel(QStringLiteral("a"), this));
  range->addWidget(to_);
  range->addStretch();
  layout->addWidget(all_);
  layout->addWidget(current_);
  layout->addLayout(range);
  // Ticked after the spin boxes are set up, because their value handlers tick the range button and
  // would otherwise leave it chosen.
  all_->setChecked(true);
  // Typing a page chooses the range, and the range never runs backwards.
  connect(from_, &QSpinBox::valueChanged, this, [this](int value) {
    some_->setChecked(true);
    if (to_->value() < value) to_->setValue(value);
  });
  connect(to_, &QSpinBox::valueChanged, this, [this](int value) {
    some_->setChecked(true);
    if (from_->value() > value) from_->setValue(value);
  });

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* send = buttons->addButton(QStringLiteral("&Imprimir"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
  send->setDefault(true);
  // With no pages there is nothing to send, so Imprimir stays disabled.
  send->setEnabled(pageCount > 0);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  send->setFocus();
}

TCellPageRange TPortPrintDialog::Range() const {
  if (current_->isChecked()) return {current_page_, current_page_};
  // Example: boxes 2 to 4 give the pages {1, 3}.
  if (some_->isChecked()) return {from_->value() - 1, to_->value() - 1};
  // With no pages this gives {0, -1}.
  return {0, page_count_ - 1};
}

void TPortPrintDialog::SetRange(TCellPageRange range) {
  // The boxes clamp to their range, and the value handlers keep the pair in order. Example: {4, 2}
  // sets the start to 5, then the end to 3, which pulls the start down to 3.
  from_->setValue(range.First + 1);
  to_->setValue(range.Last + 1);
  some_->setChecked(true);
}

}  // namespace vcl::qt
