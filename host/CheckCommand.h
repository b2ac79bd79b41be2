#pragma once

#include "host/CommandLine.h"

namespace kovra::host {

// "check": loads the module, synchronises it with the host's session, reports what the module took over, and
// lets it go again (LibExit, unload).
int CheckCommand(const TCommandLine& commandLine, std::ostream& out, std::ostream& err);

}  // namespace kovra::host
