/*
 * Gives each test its own SQLite database file, plus two helpers that run one statement on a
 * driver connection. TempDatabase picks a fresh path, Open connects to it as often as a test
 * needs, and the destructor deletes the file and its journal.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/data/Driver.h"
#include "platform/sqlite/SqliteConnection.h"

namespace vcl::sqlite {

// A database file of its own for one test, removed afterwards.
class TempDatabase {
 public:
  TempDatabase() {
    // The process id plus a counter shared by all instances keeps names apart within one run and
    // across test processes running in parallel.
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("sqlite_tests_" + std::to_string(::getpid()) + "_" + std::to_string(++counter) + ".db");
    // Removes any file left under the same name by an earlier process, so each test starts from an
    // empty database.
    std::filesystem::remove(path_);
  }
  ~TempDatabase() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
    // Errors are ignored so the destructor never throws.
    std::filesystem::remove(path_.string() + "-journal", ignored);
  }
  std::unique_ptr<IDriverConnection> Open() const { return Connect(path_.string()); }
  std::string Path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// Returns the number of rows the statement changed.
inline std::int64_t Exec(IDriverConnection& c, const std::string& sql) {
  auto s = c.Prepare(sql);
  s->Execute();
  return s->RowsAffected();
}

// The first column of the first row.
inline Variant Scalar(IDriverConnection& c, const std::string& sql) {
  auto s = c.Prepare(sql);
  s->Execute();
  // Returns a null Variant when the query yields no row.
  return s->Fetch() ? s->Value(0) : Variant();
}

}  // namespace vcl::sqlite
