#pragma once

#include "host/CommandLine.h"

namespace kovra::host {

class THostGui;

// "gui [--offscreen FOLDER]": the host's main window on the session, until the user leaves it. With --offscreen
// nobody is at the screen: the windows are drawn into FOLDER instead (PNG pictures of the windows, PDF files of the
// print previews), whose paths are written to standard output, one per line.
// Shows the main window and runs Qt's event loop until the main window has closed.
void RunMainWindow(THostGui& gui);

int GuiCommand(const TCommandLine& commandLine, std::ostream& out, std::ostream& err);

}  // namespace kovra::host
