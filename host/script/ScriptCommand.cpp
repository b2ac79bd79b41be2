#include "host/script/ScriptCommand.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <stdexcept>

#include "host/script/ScriptRunner.h"
#include "host/script/ScriptSyntax.h"
#include "platform/postgres/PostgresConnection.h"

namespace kovra::host {
namespace {

namespace fs = std::filesystem;

// A copy of the database in a folder of its own, removed with everything the run left beside it.
class TDatabaseCopy {
 public:
  explicit TDatabaseCopy(const fs::path& database) {
    std::string pattern = (fs::temp_directory_path() / "kovra-script-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    folder_ = pattern;
    fs::copy_file(database, Path());
  }
  ~TDatabaseCopy() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  TDatabaseCopy(const TDatabaseCopy&) = delete;
  TDatabaseCopy& operator=(const TDatabaseCopy&) = delete;

  fs::path Path() const { return folder_ / "script.db"; }
  fs::path Folder() const { return folder_; }

 private:
  fs::path folder_;
};

// The user's configuration folder (XDG_CONFIG_HOME) moved for as long as it lives: a script starts with no settings
// kept, as a new user would, so that a developer's print offsets move none of its pages and what it keeps is thrown
// away with it.
class TConfigFolder {
 public:
  explicit TConfigFolder(const fs::path& folder) {
    if (const char* value = std::getenv("XDG_CONFIG_HOME")) saved_ = value;
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  }
  ~TConfigFolder() {
    if (saved_)
      setenv("XDG_CONFIG_HOME", saved_->c_str(), 1);
    else
      unsetenv("XDG_CONFIG_HOME");
  }
  TConfigFolder(const TConfigFolder&) = delete;
  TConfigFolder& operator=(const TConfigFolder&) = delete;

 private:
  std::optional<std::string> saved_;
};

std::optional<std::string> ReadScript(const std::string& name, std::istream& in) {
  if (name == "-") return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  std::ifstream file(name, std::ios::binary);
  if (!file) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool RunScript(const THostOptions& options, const std::string& name, std::istream& in, std::ostream& out) {
  const std::string shownName = name == "-" ? "<stdin>" : name;
  const std::optional<std::string> text = ReadScript(name, in);
  if (!text) {
    out << shownName << ": expected a readable script file, found none\n";
    return false;
  }
  try {
    const TScript script = ParseScript(*text);
    const TDatabaseCopy copy(options.Database);
    const TConfigFolder config(copy.Folder() / "config");
    THostOptions scriptOptions = options;
    scriptOptions.Database = copy.Path();
    TScriptRunner(scriptOptions).Run(script);
  } catch (const EScriptFailure& e) {
    out << shownName << ':' << e.Line() << ": " << e.what() << '\n';
    return false;
  }
  return true;
}

}  // namespace

int RunScripts(const THostOptions& options, const std::vector<std::string>& scripts, std::istream& in,
               std::ostream& out, std::ostream& err) {
  if (scripts.empty()) {
    err << "kovra-host script: no script given\n";
    return kUsageError;
  }
  // A script changes what it works on: it runs on a copy, and a server's shared database is not copied.
  if (vcl::postgres::IsServerAddress(options.Database.string())) {
    err << "kovra-host script: scripts run on a copy of a database file; a server's database is not copied: "
        << "give a file made with kovra-db create\n";
    return kUsageError;
  }
  std::error_code error;
  if (!fs::is_regular_file(options.Database, error)) {
    err << "kovra-host script: the database " << options.Database.string()
        << " does not exist; create it with kovra-db create\n";
    return kFailure;
  }
  int passed = 0, failed = 0;
  try {
    for (const std::string& script : scripts) (RunScript(options, script, in, out) ? passed : failed)++;
  } catch (const std::exception& e) {
    err << "kovra-host script: " << e.what() << '\n';
    return kFailure;
  }
  out << passed << " passed, " << failed << " failed\n";
  return failed == 0 ? kSuccess : kFailure;
}

int ScriptCommand(const TCommandLine& commandLine, std::ostream& out, std::ostream& err) {
  return RunScripts(commandLine.Options, commandLine.Arguments, std::cin, out, err);
}

}  // namespace kovra::host
