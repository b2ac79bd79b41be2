#pragma once

#include <QDialog>

#include "platform/qt/ReportPainter.h"
#include "platform/report/QuickRep.h"

class QLabel;
class QScrollArea;

namespace vcl::qt {

class TReportPageWidget;

// The preview of a banded report: one page at a time on its paper, moved through with the first, previous, next and
// last buttons (or Page Up / Page Down, Ctrl+Home / Ctrl+End), zoomed in and out or fitted to the window's width or
// to the whole page, printed on one of the system's printers or saved as PDF (the save dialog offers PDF first, under
// the report's title in the documents folder). The report's preview options say whether it opens maximised and
// fitted to the page. Laying the pages out, writing the PDF and printing show the window system's progress with
// Cancel; a cancelled layout raises EAbort from the constructor, and no preview opens.
class TReportPreviewDialog : public QDialog {
 public:
  TReportPreviewDialog(TQuickRep& report, QWidget* parent = nullptr);

  int PageIndex() const { return page_; }
  int PageCount() const { return static_cast<int>(pages_.Pages.size()); }
  const TReportPages& Pages() const { return pages_; }
  void ShowPage(int index);
  double Zoom() const;
  void SetZoom(double zoom);
  void FitToWidth();
  void FitToPage();
  // Writes the report as PDF at `path`; false when the user cancelled, or with the reason shown when it cannot.
  bool SaveAsPdf(const QString& path);
  // Saves under the name the user chose (".pdf" added when it has no extension) and tells the user where the file
  // went; false when it was not written.
  bool SaveAsPdfAndTell(const QString& chosen);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void Print();
  void AskAndSavePdf();
  void UpdatePageLabel();

  TQuickRep& report_;
  TReportPages pages_;
  TReportPagePainter painter_;
  int page_ = 0;
  TReportPageWidget* page_widget_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QLabel* page_label_ = nullptr;
};

}  // namespace vcl::qt
