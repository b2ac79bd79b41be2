#pragma once

#include <memory>
#include <ostream>

#include "host/CommandLine.h"

namespace kovra::host {

// The Qt window system of one command, installed as the process's for as long as this lives. It comes from the
// host's window plug-in, which only the commands that show windows load: the others start as command-line tools do,
// without Qt.
class TScreen {
 public:
  virtual ~TScreen() = default;
};

// On the display, in `language` (numbered as the translation tables number them); raises std::runtime_error when
// there is no display or the plug-in cannot be loaded.
std::unique_ptr<TScreen> OpenScreen(int language);

// Runs a command of the window plug-in (gui, listing, script) as its own command would.
int RunWindowCommand(const TCommandLine& commandLine, std::ostream& out, std::ostream& err);

}  // namespace kovra::host
