#include "database/DatabaseFile.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <random>
#include <stdexcept>

#include "database/CompletionMark.h"
#include "platform/core/Exceptions.h"
#include "platform/sqlite/SqliteConnection.h"

namespace kovra::database {
namespace {

// Hidden and named after the database, so that what a killed creation left shows what it was.
std::filesystem::path TemporaryBeside(const std::filesystem::path& path) {
  std::random_device entropy;
  return path.parent_path() / ("." + path.filename().string() + "." + std::to_string(entropy()) + ".tmp");
}

void RemoveDatabaseFiles(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  std::filesystem::remove(path.string() + "-journal", ignored);
}

// While the temporary file is built, Ctrl+C, SIGTERM or a closed terminal remove it (and its journal) before
// the signal ends the program as it would have; only kill -9 can leave it behind.
class TemporaryRemovedOnSignal {
 public:
  explicit TemporaryRemovedOnSignal(const std::filesystem::path& temporary) {
    Keep(temporary.string(), file_);
    Keep(temporary.string() + "-journal", journal_);
    struct sigaction action {};
    action.sa_handler = Remove;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &action, &previous_[i]);
  }
  ~TemporaryRemovedOnSignal() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &previous_[i], nullptr);
    file_[0] = journal_[0] = '\0';
  }
  TemporaryRemovedOnSignal(const TemporaryRemovedOnSignal&) = delete;
  TemporaryRemovedOnSignal& operator=(const TemporaryRemovedOnSignal&) = delete;

 private:
  static constexpr std::array<int, 3> kSignals{SIGINT, SIGTERM, SIGHUP};
  using Path = std::array<char, 4096>;

  static void Keep(const std::string& path, Path& into) {
    if (path.size() >= into.size()) throw std::runtime_error("the path is too long");
    path.copy(into.data(), path.size());
    into[path.size()] = '\0';
  }

  // Only what is safe in a signal handler: unlink, then the signal again with its default action.
  static void Remove(int signal) {
    if (file_[0] != '\0') ::unlink(file_.data());
    if (journal_[0] != '\0') ::unlink(journal_.data());
    ::signal(signal, SIG_DFL);
    ::raise(signal);
  }

  static inline Path file_{};
  static inline Path journal_{};
  std::array<struct sigaction, kSignals.size()> previous_{};
};

// A link, not a rename: a file that took the name meanwhile is refused instead of replaced.
void PutInPlace(const std::filesystem::path& temporary, const std::filesystem::path& path) {
  if (::link(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    throw std::runtime_error(error == EEXIST ? "the file exists already"
                                             : "cannot be put in place: " + std::string(std::strerror(error)));
  }
  ::unlink(temporary.c_str());
}

}  // namespace

void CreateDatabaseFile(const std::filesystem::path& path, const DemoScale& scale, const std::string& rolePassword) {
  std::error_code error;
  if (std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
    throw std::runtime_error("the file exists already");
  }
  const std::filesystem::path temporary = TemporaryBeside(path);
  const TemporaryRemovedOnSignal removedOnSignal(temporary);
  try {
    {
      InstallRoutines();
      auto connection = vcl::sqlite::Connect(temporary.string());
      CreateSchema(*connection);
      SetRolePassword(*connection, rolePassword);
      FillDemoData(*connection, scale);
      MarkComplete(*connection);
    }
    PutInPlace(temporary, path);
  } catch (...) {
    RemoveDatabaseFiles(temporary);
    throw;
  }
}

std::unique_ptr<vcl::IDriverConnection> OpenDatabaseFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::exists(path, error))
    throw vcl::EDatabaseError("O banco de dados \"" + path.string() + "\" não existe; crie-o com kovra-db create");
  InstallRoutines();
  auto connection = vcl::sqlite::ConnectExisting(path.string());
  if (!IsComplete(*connection)) {
    throw vcl::EDatabaseError("O banco de dados \"" + path.string() +
                              "\" está incompleto: sua criação foi interrompida; apague-o e crie-o de novo");
  }
  return connection;
}

}  // namespace kovra::database
