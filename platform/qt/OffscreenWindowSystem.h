#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/qt/QtWindowSystem.h"

class QWidget;

namespace vcl::qt {

// The window system of a run without anybody in front of the screen (a demonstration, a check on a machine without a
// display): each form shown, modal or modeless, is drawn into a PNG picture named after the form; each print preview
// into a PDF named after its title and two pictures of the preview window (the whole page, and fitted to the width);
// each preview that the keyboard adjusts into a picture of its window as first shown, then left as Esc leaves it;
// each report preview and printed report into a PDF named after its title; all in one folder. Then modal forms are
// dismissed with Cancel. Message boxes get their default answer and input boxes are cancelled. Names are cut down to
// letters, digits, '_' and '-' and never replace a file written before, so no title can point a file elsewhere.
class TOffscreenWindowSystem : public TQtWindowSystem {
 public:
  explicit TOffscreenWindowSystem(std::filesystem::path folder);

  // The files written, in order.
  const std::vector<std::filesystem::path>& Written() const { return written_; }

  // Draws the form as it is now into a picture named `name`, for a form drawn in several states.
  void Draw(TForm& form, const std::string& name);
  // Runs on each modal form once it is drawn and before it is dismissed, so a tour can go on through its actions.
  std::function<void(TForm&)> OnModalShown;
  // Runs on each form once it is drawn, with the form as the picture shows it.
  std::function<void(TForm&)> OnDrawn;

  TModalResult ShowModal(TForm& form) override;
  void Show(TForm& form) override;
  int MessageBox(const std::string& text, const std::string& caption, int flags) override;
  bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) override;
  void ShowPreview(const TCellDocument& document) override;
  bool ShowAdjustablePreview(TPreviewAdjustment& adjustment) override;
  void ShowReportPreview(TQuickRep& report) override;
  void PrintReport(TQuickRep& report) override;

 private:
  std::filesystem::path NewFile(const std::string& name, const std::string& extension) const;
  void WriteReportPdf(TQuickRep& report, const std::string& fallbackName);
  void DrawPreview(QWidget& preview, const std::string& name);

  std::filesystem::path folder_;
  std::vector<std::filesystem::path> written_;
};

}  // namespace vcl::qt
