#pragma once

#include <ostream>

#include "host/CommandLine.h"
#include "host/Screen.h"

// The entry points of the host's window plug-in (libkovra_host_windows.so), looked up by these names.
extern "C" {
// A command that shows windows: gui, listing or script; kUsageError for any other.
int KovraHostWindowCommand(const kovra::host::TCommandLine& commandLine, std::ostream& out, std::ostream& err);
// The display's window system in a language, owned by the caller; raises std::runtime_error without a display.
kovra::host::TScreen* KovraHostOpenScreen(int language);
}
