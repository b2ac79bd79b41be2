#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "database/Database.h"
#include "platform/core/Variant.h"
#include "platform/data/Database.h"
#include "platform/data/Driver.h"
#include "platform/data/Session.h"

namespace vcl::test {

// Memory-backed when the system has such a folder: every commit of a file on disk waits for the disk.
std::filesystem::path ScratchFolder();

// The password of the role KOVRA_USER in every Kovra database the tests make.
inline constexpr const char* kRolePassword = "K7Q2M9X4TESTROLEPASSWORD00042";

// What a fresh test database holds: nothing; the Kovra schema with its reference rows and the role password
// kRolePassword; or that and the demo data of the default scale.
enum class TestContents { Empty, Schema, Demo };

// Whether the test attaches a TDatabase named "Data_Base" to the connection, as a module finds it after DBSync,
// or leaves the name to the module it runs (a second database of that name is refused).
enum class DataBaseName { Attached, LeftFree };

using Bindings = std::vector<std::pair<std::string, Variant>>;

// Runs one statement on a connection with its parameters bound by name.
void Exec(IDriverConnection& connection, const std::string& sql, const Bindings& bindings = {});
// The first column of the first row, Null when there is no row.
Variant Value(IDriverConnection& connection, const std::string& sql, const Bindings& bindings = {});
// Every row, each value as text.
std::vector<std::vector<std::string>> Rows(IDriverConnection& connection, const std::string& sql,
                                           const Bindings& bindings = {});

// True when the test program runs on a PostgreSQL server rather than on database files: KOVRA_TEST_DRIVER is
// "postgresql", and libpq's environment (PGHOST, PGUSER) names the server, whose superuser may create databases.
bool OnServer();

// A fresh database for the running test (or benchmark), opened the way the host opens it: a connection
// registered with the default session, and by default a TDatabase "Data_Base" attached to it. Going away it
// releases them in reverse order and removes the database. It is a file, or a database of its own on the server
// when the program runs on one (OnServer).
class TestDatabase {
 public:
  // The file is named after the prefix, the process and the running test, so that no two test databases, of one
  // program or of programs run at the same time, ever share one.
  explicit TestDatabase(const std::string& prefix, TestContents contents = TestContents::Empty,
                        DataBaseName dataBase = DataBaseName::Attached);
  ~TestDatabase();
  TestDatabase(const TestDatabase&) = delete;
  TestDatabase& operator=(const TestDatabase&) = delete;

  void Exec(const std::string& sql, const Bindings& bindings = {});
  Variant Value(const std::string& sql, const Bindings& bindings = {});
  std::vector<std::vector<std::string>> Rows(const std::string& sql, const Bindings& bindings = {});
  // Adds the demo data of this scale to a database made with the schema.
  void FillDemo(const kovra::database::DemoScale& scale = {});

  // The file of a database on file (empty on a server).
  const std::filesystem::path& Path() const { return path_; }
  // What a program opens the database by: the file's path, or its server address ("postgresql:///name", the
  // server's folder and user coming from libpq's environment).
  std::string Address() const;
  IDriverConnection& Connection() { return *connection_; }
  // Another connection to the same database, as a second program would open it.
  std::unique_ptr<IDriverConnection> Connect() const;
  // The host's handle of the connection, as it was registered (a test may unregister it).
  hDBIDb Handle() const { return handle_; }
  // The attached "Data_Base"; only until FreeDatabase, and never when the name was left free.
  TDatabase& Database() { return *database_; }
  // Moves the clock SYSDATE reads on the test's connection, on a file or on the server alike.
  void SetServerClockOffset(std::chrono::seconds offset);
  // Frees "Data_Base" as a module does when it goes, leaving the connection open and the name free.
  void FreeDatabase() { database_.reset(); }

 private:
  std::filesystem::path path_;
  std::string serverDatabase_;  // the database's name on the server (empty for a file)
  std::unique_ptr<IDriverConnection> connection_;
  hDBIDb handle_ = nullptr;
  std::unique_ptr<TDatabase> database_;
};

}  // namespace vcl::test
