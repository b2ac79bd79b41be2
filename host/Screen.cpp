#include "host/Screen.h"

#include "host/ModuleLibrary.h"
#include "host/windows/WindowPlugin.h"

namespace kovra::host {
namespace {

constexpr const char* kPluginFile = "libkovra_host_windows.so";

// Loaded once, on first use, and kept until the process ends: Qt's objects outlive the commands that made them.
const TModuleLibrary& WindowPlugin() {
  static const TModuleLibrary plugin(DefaultModulePath().parent_path() / kPluginFile);
  return plugin;
}

}  // namespace

std::unique_ptr<TScreen> OpenScreen(int language) {
  return std::unique_ptr<TScreen>(WindowPlugin().Resolve<decltype(KovraHostOpenScreen)>("KovraHostOpenScreen")(language));
}

int RunWindowCommand(const TCommandLine& commandLine, std::ostream& out, std::ostream& err) {
  return WindowPlugin().Resolve<decltype(KovraHostWindowCommand)>("KovraHostWindowCommand")(commandLine, out, err);
}

}  // namespace kovra::host
