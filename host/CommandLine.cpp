#include "host/CommandLine.h"

#include <cstdlib>
#include <stdexcept>

namespace kovra::host {

namespace {

struct TOption {
  const char* name;
  void (*set)(THostOptions& options, const std::string& value);
};

constexpr TOption kOptions[] = {
    {"--db", [](THostOptions& o, const std::string& v) { o.Database = v; }},
    {"--module", [](THostOptions& o, const std::string& v) { o.Module = v; }},
    {"--language", [](THostOptions& o, const std::string& v) { o.Language = v; }},
    {"--company", [](THostOptions& o, const std::string& v) { o.DefaultCompany = v; }},
    {"--user", [](THostOptions& o, const std::string& v) { o.User = v; }},
};

const TOption* FindOption(const std::string& name) {
  for (const TOption& option : kOptions)
    if (name == option.name) return &option;
  return nullptr;
}

}  // namespace

TCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  TCommandLine commandLine;
  std::size_t i = 0;
  for (; i < args.size() && args[i].starts_with("--"); i += 2) {
    const TOption* option = FindOption(args[i]);
    if (!option) throw std::invalid_argument("unknown option " + args[i]);
    if (i + 1 >= args.size()) throw std::invalid_argument(args[i] + " needs a value");
    option->set(commandLine.Options, args[i + 1]);
  }
  if (i == args.size()) throw std::invalid_argument("no command given");
  if (commandLine.Options.Database.empty()) throw std::invalid_argument("--db FILE is required");
  commandLine.Command = args[i];
  commandLine.Arguments.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
  return commandLine;
}

std::string RolePasswordForNewDatabase() {
  const char* password = std::getenv("KOVRA_ROLE_PASSWORD");
  return password ? password : "";
}

}  // namespace kovra::host
