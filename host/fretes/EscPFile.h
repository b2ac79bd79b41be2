#pragma once

#include <filesystem>

#include "platform/print/RDprint.h"

namespace kovra::host {

// Makes the ESC/P file the print component's port, so that each page is written as the job goes, without the
// preview or the progress. The path is made absolute, so that a file named like a printer port ("LPT1", "queue:x")
// stays a file, in the folder the command was given in.
void PrintToEscPFile(vcl::TRDprint& report, const std::filesystem::path& file);

}  // namespace kovra::host
