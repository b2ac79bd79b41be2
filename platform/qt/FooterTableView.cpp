/*
 * Extends a table view with two strips under the rows: a footer of per-column texts and a status
 * label, both children of the view placed in its bottom viewport margin. updateGeometries reserves
 * that margin and lays the strips out under the viewport whenever the view lays itself out. The
 * footer paints each text at its header section's current viewport position, so a resize, a moved
 * section or horizontal scrolling only needs a repaint.
 */
#include "platform/qt/FooterTableView.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>

namespace vcl::qt {

class TFooterTableView::TFooter : public QWidget {
 public:
  explicit TFooter(TFooterTableView& view) : QWidget(&view), view_(view) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    painter.setPen(palette().mid().color());
    painter.drawLine(rect().topLeft(), rect().topRight());
    painter.setPen(palette().buttonText().color());
    const QHeaderView& header = *view_.horizontalHeader();
    const QStringList& texts = view_.FooterTexts();
    // Texts past the header's columns, and columns past the texts, are skipped.
    for (int column = 0; column < texts.size() && column < header.count(); ++column) {
      if (header.isSectionHidden(column) || texts[column].isEmpty()) continue;
      // sectionViewportPosition already takes horizontal scrolling into account, so each text
      // moves with its column; the top pixel row is left to the separator line.
      const QRect cell(header.sectionViewportPosition(column), 1, header.sectionSize(column), height() - 1);
      painter.drawText(cell.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter, texts[column]);
    }
  }

 private:
  TFooterTableView& view_;
};

TFooterTableView::TFooterTableView(QWidget* parent)
    : QTableView(parent), footer_(new TFooter(*this)), status_(new QLabel(this)) {
  footer_->hide();
  status_->hide();
  status_->setAutoFillBackground(true);
  status_->setBackgroundRole(QPalette::Button);
  status_->setForegroundRole(QPalette::ButtonText);
  status_->setIndent(3);
  auto repaint = [this] { footer_->update(); };
  connect(horizontalHeader(), &QHeaderView::sectionResized, footer_, repaint);
  connect(horizontalHeader(), &QHeaderView::sectionMoved, footer_, repaint);
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, footer_, repaint);
}

// Showing or hiding the footer changes the bottom margin, so the layout is redone.
void TFooterTableView::SetFooterVisible(bool visible) {
  if (footer_visible_ == visible) return;
  footer_visible_ = visible;
  updateGeometries();
}

void TFooterTableView::SetFooterTexts(const QStringList& texts) {
  if (footer_texts_ == texts) return;
  footer_texts_ = texts;
  footer_->update();
}

QRect TFooterTableView::FooterGeometry() const { return footer_visible_ ? footer_->geometry() : QRect(); }

QString TFooterTableView::StatusText() const { return status_->text(); }

void TFooterTableView::SetStatusText(const QString& text) {
  if (status_->text() == text) return;
  const bool shownBefore = !status_->text().isEmpty();
  status_->setText(text);
  // Only a switch between empty and non-empty text changes the reserved height and needs a new
  // layout.
  if (shownBefore != !text.isEmpty()) updateGeometries();
}

QRect TFooterTableView::StatusGeometry() const { return status_->text().isEmpty() ? QRect() : status_->geometry(); }

void TFooterTableView::updateGeometries() {
  QTableView::updateGeometries();
  // Each strip is one text line plus 6 pixels; e.g. a 16-pixel font gives 22-pixel strips, and
  // with both shown a 44-pixel bottom margin.
  const int lineHeight = fontMetrics().height() + 6;
  const int footerHeight = footer_visible_ ? lineHeight : 0;
  const int statusHeight = status_->text().isEmpty() ? 0 : lineHeight;
  const QMargins margins = viewportMargins();
  // The margin is set only when it differs, so a repeated layout leaves it alone.
  if (margins.bottom() != footerHeight + statusHeight)
    setViewportMargins(margins.left(), margins.top(), margins.right(), footerHeight + statusHeight);
  footer_->setVisible(footer_visible_);
  status_->setVisible(statusHeight > 0);
  // The strips go right under the viewport, inside the reserved margin: the footer first, the
  // status line under it.
  const QRect area = viewport()->geometry();
  if (footer_visible_) footer_->setGeometry(area.left(), area.bottom() + 1, area.width(), footerHeight);
  if (statusHeight > 0)
    status_->setGeometry(area.left(), area.bottom() + 1 + footerHeight, area.width(), statusHeight);
}

}  // namespace vcl::qt
