#pragma once

#include <ostream>

#include "host/CommandLine.h"

namespace kovra::host {

// kovra-host --db FILE listing --sql "SELECT ..." [--title TEXT] --output pdf FILE|preview
// Prints the rows of a query as the list forms print their grids: a listing with one column per field, under the
// title "Listagem " + TEXT. The database is opened for reading only, so a statement that would write is refused by
// the database itself. The PDF is written complete or not at all; a long export shows its progress with Cancel.
int ListingCommand(const TCommandLine& commandLine, std::ostream& out, std::ostream& err);

}  // namespace kovra::host
