/*
 * Parses the host's argument vector. Leading "--name value" pairs are looked up in a fixed option
 * table and applied to THostOptions. The first argument not starting with "--" is the command, and
 * everything after it becomes the command's arguments. WholeNumberArgument checks numeric option
 * values.
 */
#include "host/CommandLine.h"

#include <cctype>
#include <charconv>
#include <stdexcept>
#include <system_error>

namespace kovra::host {

namespace {

struct TOption {
  const char* name;
  void (*set)(THostOptions& options, const std::string& value);
};

// Each setter writes one field. --company is checked and then written back as text, so "007" is
// stored as "7".
constexpr TOption kOptions[] = {
    {"--db", [](THostOptions& o, const std::string& v) { o.Database = v; }},
    {"--module", [](THostOptions& o, const std::string& v) { o.Module = v; }},
    {"--language", [](THostOptions& o, const std::string& v) { o.Language = v; }},
    {"--company",
     [](THostOptions& o, const std::string& v) { o.DefaultCompany = std::to_string(WholeNumberArgument(v, "company")); }},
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
  // Steps by two because every option takes exactly one value. Options must come before the
  // command, so in "--db x check --user y" the pair "--user y" becomes arguments of check.
  for (; i < args.size() && args[i].starts_with("--"); i += 2) {
    const TOption* option = FindOption(args[i]);
    if (!option) throw std::invalid_argument("unknown option " + args[i]);
    if (i + 1 >= args.size()) throw std::invalid_argument(args[i] + " needs a value");
    option->set(commandLine.Options, args[i + 1]);
  }
  // Also reached when the argument list is empty.
  if (i == args.size()) throw std::invalid_argument("no command given");
  if (commandLine.Options.Database.empty()) throw std::invalid_argument("--db FILE is required");
  commandLine.Command = args[i];
  commandLine.Arguments.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
  return commandLine;
}

int WholeNumberArgument(const std::string& text, const std::string& what) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // text.empty() is tested first, so text.front() is never read on an empty string. from_chars
  // accepts a leading '-', which the isdigit test rejects. stop != end rejects trailing text such
  // as "12a". An out-of-range value sets error. value < 1 rejects "0".
  if (text.empty() || error != std::errc() || stop != end || value < 1 || !std::isdigit(text.front()))
    throw std::invalid_argument("not a " + what + ": " + text);
  return value;
}

}  // namespace kovra::host
