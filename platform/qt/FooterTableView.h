#pragma once

#include <QStringList>
#include <QTableView>

class QLabel;

namespace vcl::qt {

// A table with a footer row under its rows, as the grid pack draws its summaries: one text under each column,
// following the columns as they are resized and scrolled, between the rows and the horizontal scroll bar. Under the
// footer a status line may say something of the table as a whole (how many rows are selected).
class TFooterTableView : public QTableView {
 public:
  explicit TFooterTableView(QWidget* parent = nullptr);

  bool FooterVisible() const { return footer_visible_; }
  void SetFooterVisible(bool visible);
  // The texts by table column.
  const QStringList& FooterTexts() const { return footer_texts_; }
  void SetFooterTexts(const QStringList& texts);
  // Where the footer is drawn, in the view's coordinates; empty while it is hidden.
  QRect FooterGeometry() const;
  // The status line's text; an empty text hides the line.
  QString StatusText() const;
  void SetStatusText(const QString& text);
  // Where the status line is drawn, in the view's coordinates; empty while it is hidden.
  QRect StatusGeometry() const;

 protected:
  void updateGeometries() override;

 private:
  class TFooter;
  TFooter* footer_ = nullptr;
  QLabel* status_ = nullptr;
  bool footer_visible_ = false;
  QStringList footer_texts_;
};

}  // namespace vcl::qt
