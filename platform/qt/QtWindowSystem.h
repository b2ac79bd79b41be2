#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/WindowSystem.h"

class QProgressDialog;
class QWidget;

namespace vcl::qt {

class TQtFormView;

// The window system of a process with Qt: every form of the model is drawn as a Qt window (TQtFormView), modal forms
// run in an event loop of their own until the model ends them, message and input boxes are Qt dialogs, the clipboard
// and the screen cursor are Qt's, and a character-cell document opens in the print preview. A QApplication must exist
// for as long as this window system is installed.
class TQtWindowSystem : public WindowSystem {
 public:
  TQtWindowSystem();
  ~TQtWindowSystem() override;

  // The port (as the print component takes it: "LPT1", "queue:NAME", a device or file path) to which the preview's
  // dot-matrix print action sends ESC/P; empty leaves only the Qt printer.
  void SetPrinterPort(std::string port) { printer_port_ = std::move(port); }

  // The view drawing `form`, created when the form is first shown or asked for.
  TQtFormView& ViewOf(TForm& form);

  TModalResult ShowModal(TForm& form) override;
  void Show(TForm& form) override;
  void Hide(TForm& form) override;
  int MessageBox(const std::string& text, const std::string& caption, int flags) override;
  bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) override;
  std::string ClipboardText() override;
  void SetClipboardText(const std::string& text) override;
  void SetCursor(TCursor cursor) override;
  TCursor Cursor() const override { return cursor_; }
  void ProcessMessages() override;
  void ShowPreview(const TCellDocument& document) override;
  bool ShowAdjustablePreview(TPreviewAdjustment& adjustment) override;
  void ShowReportPreview(TQuickRep& report) override;
  void PrintReport(TQuickRep& report) override;
  void BeginProgress(const std::string& title, int total) override;
  void StepProgress(int position) override;
  void EndProgress() override;
  bool ProgressCancelled() const override;

 private:
  void Forget(TForm* form);
  // The widget drawing the control `form` drops down from, when one is drawn.
  QWidget* DropDownAnchor(const TForm& form) const;

  std::unordered_map<TForm*, std::unique_ptr<TQtFormView>> views_;
  std::string printer_port_;
  TCursor cursor_ = crDefault;
  std::unique_ptr<QProgressDialog> progress_;
};

}  // namespace vcl::qt
