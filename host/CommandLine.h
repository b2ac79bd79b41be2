#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "host/HostSession.h"

namespace kovra::host {

// Exit codes of the host's command line.
inline constexpr int kSuccess = 0;
inline constexpr int kFailure = 1;
inline constexpr int kUsageError = 2;

// kovra-host --db FILE|URI [--module FILE] [--language N] [--company N] [--user NAME] COMMAND [ARGUMENTS...]
struct TCommandLine {
  THostOptions Options;
  std::string Command;
  std::vector<std::string> Arguments;
};

// Raises std::invalid_argument naming what is wrong.
TCommandLine ParseCommandLine(const std::vector<std::string>& args);

// A code or number given on the command line: digits only (no sign, fraction, exponent or hexadecimal form), from 1
// up. Raises std::invalid_argument "not a WHAT: TEXT" otherwise.
int WholeNumberArgument(const std::string& text, const std::string& what);

// A subcommand of the host; returns the exit code.
using TCommand = int (*)(const TCommandLine& commandLine, std::ostream& out, std::ostream& err);

}  // namespace kovra::host
