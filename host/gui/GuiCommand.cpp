#include "host/gui/GuiCommand.h"

#include <QApplication>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>

#include "host/gui/HostGui.h"
#include "host/gui/OffscreenTour.h"
#include "platform/qt/OffscreenWindowSystem.h"
#include "platform/qt/QtWindowSystem.h"

namespace kovra::host {
namespace {

// How many documents the offscreen run prints in each layout.
constexpr int kTourDocuments = 3;

// The empty path: a window on the screen.
std::filesystem::path ParseOffscreenFolder(const std::vector<std::string>& args) {
  if (args.empty()) return {};
  if (args[0] != "--offscreen") throw std::invalid_argument("unknown argument " + args[0]);
  if (args.size() < 2 || args[1].empty()) throw std::invalid_argument("--offscreen needs a folder");
  if (args.size() > 2) throw std::invalid_argument("unexpected argument " + args[2]);
  return args[1];
}

bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    if (const char* value = std::getenv(name); value && *value) return true;
  return false;
}

// The process's window system for as long as this lives; the one without a display comes back afterwards.
class TInstalledWindowSystem {
 public:
  explicit TInstalledWindowSystem(std::unique_ptr<vcl::WindowSystem> windowSystem) {
    vcl::SetWindowSystem(std::move(windowSystem));
  }
  ~TInstalledWindowSystem() { vcl::SetWindowSystem(nullptr); }
  TInstalledWindowSystem(const TInstalledWindowSystem&) = delete;
  TInstalledWindowSystem& operator=(const TInstalledWindowSystem&) = delete;
};

void RunOnScreen(THostGui& gui) {
  THostMainForm& main = gui.MainForm();
  main.OnClose = [](vcl::TComponent*, vcl::TCloseAction&) { QApplication::quit(); };
  main.Show();
  QApplication::exec();
}

int Run(const TCommandLine& commandLine, const std::filesystem::path& offscreenFolder, std::ostream& out) {
  vcl::qt::TOffscreenWindowSystem* offscreen = nullptr;
  std::unique_ptr<vcl::qt::TQtWindowSystem> windowSystem;
  if (offscreenFolder.empty()) {
    windowSystem = std::make_unique<vcl::qt::TQtWindowSystem>();
    windowSystem->SetPrinterPort("LPT1");
  } else {
    windowSystem = std::make_unique<vcl::qt::TOffscreenWindowSystem>(offscreenFolder);
    offscreen = static_cast<vcl::qt::TOffscreenWindowSystem*>(windowSystem.get());
  }
  const TInstalledWindowSystem installed(std::move(windowSystem));
  THostSession session(commandLine.Options, RolePasswordForNewDatabase());
  session.Sync();
  {
    THostGui gui(session, commandLine.Options);
    if (offscreen) {
      RunOffscreenTour(gui, kTourDocuments);
      for (const std::filesystem::path& file : offscreen->Written()) out << file.string() << '\n';
    } else {
      RunOnScreen(gui);
    }
  }
  session.Exit();
  return kSuccess;
}

}  // namespace

int GuiCommand(const TCommandLine& commandLine, std::ostream& out, std::ostream& err) {
  std::filesystem::path offscreenFolder;
  try {
    offscreenFolder = ParseOffscreenFolder(commandLine.Arguments);
  } catch (const std::invalid_argument& e) {
    err << "kovra-host gui: " << e.what() << '\n';
    return kUsageError;
  }
  if (!offscreenFolder.empty()) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  } else if (!HasDisplay()) {
    err << "kovra-host gui: no display; use --offscreen FOLDER to draw the windows into files\n";
    return kFailure;
  }
  int argc = 1;
  char program[] = "kovra-host";
  char* argv[] = {program, nullptr};
  QApplication application(argc, argv);
  try {
    return Run(commandLine, offscreenFolder, out);
  } catch (const std::exception& e) {
    err << "kovra-host gui: " << e.what() << '\n';
    return kFailure;
  }
}

}  // namespace kovra::host
