#include "host/gui/QtWindows.h"

#include <cstdlib>
#include <stdexcept>

namespace kovra::host {
namespace {

// Without one of these, Qt would end the process when the application object starts.
bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    if (const char* value = std::getenv(name); value && *value) return true;
  return false;
}

}  // namespace

TQtWindows::TQtWindows() {
  if (!HasDisplay()) throw std::runtime_error("no display; use --offscreen FOLDER to draw the windows into files");
  // The window system draws with Qt, so the application object comes first.
  application_ = std::make_unique<QApplication>(argc_, argv_);
  auto windowSystem = std::make_unique<vcl::qt::TQtWindowSystem>();
  windowSystem->SetPrinterPort("LPT1");
  vcl::SetWindowSystem(std::move(windowSystem));
}

TQtWindows::TQtWindows(const std::filesystem::path& folder) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  application_ = std::make_unique<QApplication>(argc_, argv_);
  auto windowSystem = std::make_unique<vcl::qt::TOffscreenWindowSystem>(folder);
  offscreen_ = windowSystem.get();
  vcl::SetWindowSystem(std::move(windowSystem));
}

TQtWindows::~TQtWindows() { vcl::SetWindowSystem(nullptr); }

}  // namespace kovra::host
