#pragma once

#include <QDialog>

#include <string>

#include "platform/ui/CellDocument.h"

class QLabel;
class QScrollArea;

namespace vcl::qt {

class TCellPageWidget;

// The print preview of a character-cell document: one page at a time on its paper, moved through with the first,
// previous, next and last buttons (or Page Up / Page Down), zoomed in and out or fitted to the window's width, printed
// through a Qt printer or, when a port is given, as ESC/P to the dot-matrix printer on that port, and exported to PDF.
class TCellPreviewDialog : public QDialog {
 public:
  TCellPreviewDialog(const TCellDocument& document, std::string printerPort, QWidget* parent = nullptr);

  int PageIndex() const { return page_; }
  int PageCount() const { return static_cast<int>(document_.Pages.size()); }
  void ShowPage(int index);
  double Zoom() const;
  void SetZoom(double zoom);
  void FitToWidth();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void PrintOnPrinter();
  void PrintOnPort();
  void ExportPdf();
  void UpdatePageLabel();

  const TCellDocument& document_;
  std::string printer_port_;
  int page_ = 0;
  TCellPageWidget* page_widget_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QLabel* page_label_ = nullptr;
};

}  // namespace vcl::qt
