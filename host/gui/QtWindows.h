#pragma once

#include <QApplication>
#include <QTranslator>

#include <filesystem>
#include <memory>

#include "platform/qt/OffscreenWindowSystem.h"

namespace kovra::host {

// Qt for one command of the host: the application object speaking the host's language (the platform's texts and Qt's
// own, from the system's Qt translations), and a Qt window system installed as the process's for as long as this
// lives (the one without a display comes back afterwards). On the screen, the print preview sends its
// dot-matrix print to LPT1. Offscreen, nobody is at the screen: windows and previews are drawn into a folder.
class TQtWindows {
 public:
  // On the screen, in `language` (numbered as the translation tables number them); raises std::runtime_error when
  // there is no display.
  explicit TQtWindows(int language);
  // Offscreen, into `folder` (created when missing).
  TQtWindows(const std::filesystem::path& folder, int language);
  ~TQtWindows();
  TQtWindows(const TQtWindows&) = delete;
  TQtWindows& operator=(const TQtWindows&) = delete;

  // The offscreen window system, or nullptr on the screen.
  vcl::qt::TOffscreenWindowSystem* Offscreen() const { return offscreen_; }

 private:
  int argc_ = 1;
  char program_[11] = "kovra-host";
  char* argv_[2] = {program_, nullptr};
  std::unique_ptr<QApplication> application_;
  std::unique_ptr<QTranslator> translator_;
  vcl::qt::TOffscreenWindowSystem* offscreen_ = nullptr;
};

}  // namespace kovra::host
