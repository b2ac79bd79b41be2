#pragma once

#include "host/CommandLine.h"

namespace kovra::host {

// "align --layout tolvesk|quindara [--output escp FILE|preview] [--lines N] [--columns N] [--fine N]": prints the
// layout's alignment page through the freight list's print component, to its port (or into an ESC/P file, or in the
// preview), with the offsets kept for that layout and port. --lines, --columns and --fine (in 1/60 inch) give new
// offsets, which are kept once the user confirms them on standard input.
int AlignCommand(const TCommandLine& commandLine, std::ostream& out, std::ostream& err);

}  // namespace kovra::host
