#include "host/gui/GuiCommand.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "host/gui/HostGui.h"
#include "host/gui/OffscreenTour.h"
#include "host/gui/QtWindows.h"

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

int Run(const TCommandLine& commandLine, const std::filesystem::path& offscreenFolder, std::ostream& out) {
  const std::unique_ptr<TQtWindows> windows =
      offscreenFolder.empty() ? std::make_unique<TQtWindows>(LanguageNumber(commandLine.Options))
                              : std::make_unique<TQtWindows>(offscreenFolder, LanguageNumber(commandLine.Options));
  THostSession session(commandLine.Options);
  session.Sync();
  {
    THostGui gui(session, commandLine.Options);
    if (auto* offscreen = windows->Offscreen()) {
      RunOffscreenTour(gui, *offscreen, kTourDocuments);
      for (const std::filesystem::path& file : offscreen->Written()) out << file.string() << '\n';
    } else {
      RunMainWindow(gui);
    }
  }
  session.Exit();
  return kSuccess;
}

}  // namespace

// Qt's quit would ask every window to close once more, and the windows leave that to their forms: the loop is ended
// outright once the main window has closed.
void RunMainWindow(THostGui& gui) {
  THostMainForm& main = gui.MainForm();
  main.OnClose = [](vcl::TComponent*, vcl::TCloseAction&) { QCoreApplication::exit(0); };
  main.Show();
  QApplication::exec();
}

int GuiCommand(const TCommandLine& commandLine, std::ostream& out, std::ostream& err) {
  std::filesystem::path offscreenFolder;
  try {
    offscreenFolder = ParseOffscreenFolder(commandLine.Arguments);
  } catch (const std::invalid_argument& e) {
    err << "kovra-host gui: " << e.what() << '\n';
    return kUsageError;
  }
  try {
    return Run(commandLine, offscreenFolder, out);
  } catch (const std::exception& e) {
    err << "kovra-host gui: " << e.what() << '\n';
    return kFailure;
  }
}

}  // namespace kovra::host
