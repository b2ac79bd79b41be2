#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/AlignCommand.h"
#include "host/CheckCommand.h"
#include "host/CommandLine.h"
#include "host/Screen.h"
#include "host/fretes/PrintCommand.h"
#include "host/services/ServicesCommand.h"

namespace {

using kovra::host::TCommand;

struct TCommandEntry {
  const char* name;
  TCommand run;
};

// The host's subcommands. Those that show windows run in the window plug-in, loaded only for them.
constexpr TCommandEntry kCommands[] = {
    {"check", kovra::host::CheckCommand},
    {"print", kovra::host::PrintCommand},
    {"gui", kovra::host::RunWindowCommand},
    {"listing", kovra::host::RunWindowCommand},
    {"services", kovra::host::ServicesCommand},
    {"script", kovra::host::RunWindowCommand},
    {"align", kovra::host::AlignCommand},
};

int Usage(const std::string& problem) {
  std::cerr << "kovra-host: " << problem << "\n"
            << "usage: kovra-host --db FILE|URI [--module FILE] [--language N] [--company N] [--user NAME] COMMAND\n"
            << "commands:";
  for (const TCommandEntry& command : kCommands) std::cerr << ' ' << command.name;
  std::cerr << '\n';
  return kovra::host::kUsageError;
}

// A reader of the output that goes away early (`| head`) makes the output fail, which is reported, instead of
// ending the program by a signal with no word.
int Finished(int code) {
  if (std::cout.flush()) return code;
  std::cerr << "kovra-host: the output could not be written: " << std::strerror(errno) << '\n';
  return kovra::host::kFailure;
}

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);
  kovra::host::TCommandLine commandLine;
  try {
    commandLine = kovra::host::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& e) {
    return Usage(e.what());
  }
  for (const TCommandEntry& command : kCommands)
    if (commandLine.Command == command.name) return Finished(command.run(commandLine, std::cout, std::cerr));
  return Usage("unknown command " + commandLine.Command);
}
