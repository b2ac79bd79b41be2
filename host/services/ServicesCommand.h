#pragma once

#include "host/CommandLine.h"

namespace kovra::host {

// "services [PORTTYPE]": loads the module and prints the catalogue of the service contracts that it registered at
// its load (all of them, or the one port type), then synchronises it, which reports a refused servicos.conf.
int ServicesCommand(const TCommandLine& commandLine, std::ostream& out, std::ostream& err);

}  // namespace kovra::host
