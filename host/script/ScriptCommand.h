#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "host/CommandLine.h"

namespace kovra::host {

// kovra-host --db FILE script SCRIPT...: runs each script ("-" reads one from standard input) on a copy of the
// database of its own, discarded afterwards. A script that fails gives one line "FILE:LINE: expected ..., found ...";
// the last line counts the scripts, "N passed, N failed". Succeeds only when every script passed.
int ScriptCommand(const TCommandLine& commandLine, std::ostream& out, std::ostream& err);

// The same, with the scripts' names given and standard input as `in`.
int RunScripts(const THostOptions& options, const std::vector<std::string>& scripts, std::istream& in,
               std::ostream& out, std::ostream& err);

}  // namespace kovra::host
