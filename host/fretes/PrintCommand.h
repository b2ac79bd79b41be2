#pragma once

#include "host/CommandLine.h"

namespace kovra::host {

// "print": opens the host's freight-document list on the session's company (or the one asked), selects the
// documents as a user would in its grid, and runs the module's print export of the chosen layout on it through
// the loaded module. The pages go to standard output as placements or character grids, to an ESC/P file, or to
// the window system's preview. When the job fails in the middle, the pages placed so far are still written.
int PrintCommand(const TCommandLine& commandLine, std::ostream& out, std::ostream& err);

}  // namespace kovra::host
