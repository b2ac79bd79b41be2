/*
 * Runs the services command. It accepts at most one argument as the port type and opens a host
 * session with the command-line options. It then writes the catalogue and syncs the session,
 * turning any exception into a message on err and kFailure.
 */
#include "host/services/ServicesCommand.h"

#include <exception>

#include "host/services/CatalogueText.h"

namespace kovra::host {

int ServicesCommand(const TCommandLine& commandLine, std::ostream& out, std::ostream& err) {
  if (commandLine.Arguments.size() > 1) {
    err << "kovra-host: services takes at most one port type\n";
    return kUsageError;
  }
  const std::string portType = commandLine.Arguments.empty() ? std::string() : commandLine.Arguments.front();
  try {
    THostSession session(commandLine.Options);
    if (!WriteCatalogue(out, portType)) {
      err << "kovra-host: the module registered no port type " << portType << '\n';
      return kFailure;
    }
    session.Sync();
  } catch (const std::exception& e) {
    err << "kovra-host: " << e.what() << '\n';
    return kFailure;
  }
  return kSuccess;
}

}  // namespace kovra::host
