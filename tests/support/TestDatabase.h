#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/data/Database.h"
#include "platform/data/Driver.h"
#include "platform/data/Session.h"

namespace vcl::test {

// Memory-backed when the system has such a folder: every commit of a file on disk waits for the disk.
std::filesystem::path ScratchFolder();

// A fresh database file for the running test, opened the way the host opens it (a connection registered with
// the default session) and attached to a TDatabase named "Data_Base", as the module finds it. Going away it
// releases them in reverse order and removes the file.
class TestDatabase {
 public:
  // The file is named after the prefix and the running test, so the test programs of different layers, run at
  // the same time, never share one.
  explicit TestDatabase(const std::string& prefix);
  ~TestDatabase();
  TestDatabase(const TestDatabase&) = delete;
  TestDatabase& operator=(const TestDatabase&) = delete;

  // Runs one statement on "Data_Base".
  void Exec(const std::string& sql);

  const std::filesystem::path& Path() const { return path_; }
  IDriverConnection& Connection() { return *connection_; }
  // The host's handle of the connection, as it was registered (a test may unregister it).
  hDBIDb Handle() const { return handle_; }
  // The attached "Data_Base"; only until FreeDatabase.
  TDatabase& Database() { return *database_; }
  // Frees "Data_Base" as a module does when it goes, leaving the connection open and the name free.
  void FreeDatabase() { database_.reset(); }

 private:
  std::filesystem::path path_;
  std::unique_ptr<IDriverConnection> connection_;
  hDBIDb handle_ = nullptr;
  std::unique_ptr<TDatabase> database_;
};

}  // namespace vcl::test
