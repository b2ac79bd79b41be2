/*
 * Runs the check command: opens a host session, reports the database and module, calls DBSync,
 * counts the *BDE* session rows still present, lists the module database's parameters and calls
 * LibExit. Any std::exception from these steps is written to err with a kovra-host prefix and
 * gives kFailure.
 */
#include "host/CheckCommand.h"

#include <exception>

#include "host/SessionRows.h"
#include "platform/data/Database.h"

namespace kovra::host {

namespace {

// The module's database is reachable by name through the session that host and module share.
void ReportModuleParams(std::ostream& out) {
  const vcl::TDatabase* database = vcl::Session().FindDatabase("Data_Base");
  // When no database has that name, nothing is reported and the check still succeeds.
  if (!database) return;
  out << "Module database Data_Base: " << (database->Handle() ? "attached to the host's connection" : "not attached")
      << '\n';
  for (const std::string& line : database->Params()) out << "  " << line << '\n';
}

}  // namespace

int CheckCommand(const TCommandLine& commandLine, std::ostream& out, std::ostream& err) {
  try {
    THostSession session(commandLine.Options);
    out << "Database " << commandLine.Options.Database.string() << " opened\n";
    out << "Module " << session.Module().Path().string() << " loaded\n";
    // A DBSync failure comes back through THostSession::Call as a copy the host owns, so e.what()
    // in the catch below stays readable once the module is unloaded.
    session.Sync();
    out << "DBSync done; session rows left for the module: " << PendingModuleRows(session.Database().Connection())
        << '\n';
    ReportModuleParams(out);
    session.Exit();
    out << "LibExit done\n";
  } catch (const std::exception& e) {
    err << "kovra-host: " << e.what() << '\n';
    return kFailure;
  }
  // Reached only after session has been destroyed at the end of the try block, and its
  // TModuleLibrary member dlcloses the module.
  out << "Module unloaded\n";
  return kSuccess;
}

}  // namespace kovra::host
