#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/CheckCommand.h"
#include "host/CommandLine.h"
#include "host/fretes/PrintCommand.h"
#include "host/gui/GuiCommand.h"
#include "host/listing/ListingCommand.h"
#include "host/services/ServicesCommand.h"
#include "host/script/ScriptCommand.h"

namespace {

using kovra::host::TCommand;

struct TCommandEntry {
  const char* name;
  TCommand run;
};

// The host's subcommands.
constexpr TCommandEntry kCommands[] = {
    {"check", kovra::host::CheckCommand},
    {"print", kovra::host::PrintCommand},
    {"gui", kovra::host::GuiCommand},
    {"listing", kovra::host::ListingCommand},
    {"services", kovra::host::ServicesCommand},
    {"script", kovra::host::ScriptCommand},
};

int Usage(const std::string& problem) {
  std::cerr << "kovra-host: " << problem << "\n"
            << "usage: kovra-host --db FILE [--module FILE] [--language N] [--company N] [--user NAME] COMMAND\n"
            << "commands:";
  for (const TCommandEntry& command : kCommands) std::cerr << ' ' << command.name;
  std::cerr << '\n';
  return kovra::host::kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
  kovra::host::TCommandLine commandLine;
  try {
    commandLine = kovra::host::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& e) {
    return Usage(e.what());
  }
  for (const TCommandEntry& command : kCommands)
    if (commandLine.Command == command.name) return command.run(commandLine, std::cout, std::cerr);
  return Usage("unknown command " + commandLine.Command);
}
