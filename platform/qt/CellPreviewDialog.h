#pragma once

#include <QDialog>

#include <string>

#include "platform/ui/CellDocument.h"
#include "platform/ui/WindowSystem.h"

class QAction;
class QLabel;
class QScrollArea;
class QSpinBox;
class QToolBar;

namespace vcl::qt {

class TCellPageWidget;

// The print preview of a character-cell document: one page at a time on the paper of its form, opened whole in the
// window. Moved through with the first, previous, next and last buttons (or Page Up / Page Down, Ctrl+Home / Ctrl+End)
// or by typing a page number into its box (Ctrl+G); zoomed in and out (Ctrl with the wheel, Ctrl++ and Ctrl+-), fitted
// to the window's width or to the whole page, with the zoom shown in percent. The boxes of the pre-printed form are
// drawn faintly behind the text (switched with Ctrl+F), and the status bar says which document the page holds.
// "Imprimir" prints through a Qt printer on paper of the form's size; "Matricial", when a port is given, asks
// which pages and sends them as ESC/P to the dot-matrix printer on that port; "PDF" exports.
//
// Given an adjustment, the preview shows the adjustment's document: the arrow keys, alone or with Ctrl or Shift, go to
// the adjustment instead of scrolling, and the page and the status bar (which then says what the adjustment says)
// follow at once; Enter or "Gravar" confirms, and the preview ends when the adjustment agrees; Esc leaves.
class TCellPreviewDialog : public QDialog {
 public:
  TCellPreviewDialog(const TCellDocument& document, std::string printerPort, QWidget* parent = nullptr);
  TCellPreviewDialog(TPreviewAdjustment& adjustment, std::string printerPort, QWidget* parent = nullptr);

  // Whether the user confirmed the adjustment.
  bool Confirmed() const { return confirmed_; }

  int PageIndex() const { return page_; }
  int PageCount() const { return static_cast<int>(document_.Pages.size()); }
  void ShowPage(int index);
  // Zoom 1 draws the paper at its real size on the screen; the fitting modes keep fitting as the window is resized.
  double Zoom() const;
  void SetZoom(double zoom);
  void FitToWidth();
  void FitWholePage();
  bool FormShown() const;
  void ShowForm(bool shown);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class TFit { None, WholePage, Width };

  void BuildTools();
  void ApplyZoom(double zoom);
  void Refit();
  void PrintOnPrinter();
  void PrintOnPort();
  void ExportPdf();
  void UpdateStatus();
  void Adjust(QKeyEvent* event);
  void Confirm();

  const TCellDocument& document_;
  std::string printer_port_;
  int page_ = 0;
  TFit fit_ = TFit::WholePage;
  bool refitting_ = false;  // fitting resizes the viewport, which asks for a fit again
  TCellPageWidget* page_widget_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QSpinBox* page_box_ = nullptr;
  QLabel* page_count_label_ = nullptr;
  QLabel* zoom_label_ = nullptr;
  QLabel* status_label_ = nullptr;
  QAction* form_action_ = nullptr;
  QToolBar* tools_ = nullptr;
  TPreviewAdjustment* adjustment_ = nullptr;
  bool confirmed_ = false;
};

}  // namespace vcl::qt
