#pragma once

#include "host/CommandLine.h"

namespace kovra::host {

// "gui [--offscreen FOLDER]": the host's main window on the session, until the user leaves it. With --offscreen
// nobody is at the screen: the windows are drawn into FOLDER instead (PNG pictures of the windows, PDF files of the
// print previews), whose paths are written to standard output, one per line.
int GuiCommand(const TCommandLine& commandLine, std::ostream& out, std::ostream& err);

}  // namespace kovra::host
