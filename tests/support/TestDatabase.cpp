/*
 * Makes and removes one database per test, either a file in a scratch folder or a database of its
 * own on a PostgreSQL server, and runs statements on it. On a server each new database is copied
 * from one of two model databases built at most once per process, so the schema is not rebuilt for
 * every test. On file the schema is made directly on the new connection. TestDatabase's
 * constructor chooses between the two by OnServer, opens the connection, adds demo data when
 * asked, registers the connection with the session and attaches a TDatabase; its destructor undoes
 * these in reverse before deleting the file or dropping the server database. The free Exec, Value
 * and Rows all go through Executed, which prepares, binds each parameter by name and executes.
 */
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>

#include <libpq-fe.h>

#include <cctype>
#include <cstdlib>
#include <stdexcept>

#include "platform/postgres/PostgresConnection.h"
#include "platform/sqlite/SqliteConnection.h"

namespace vcl::test {
namespace {

std::filesystem::path NewDatabasePath(const std::string& prefix) {
  // Shared by every call in the process and atomic, so databases made on several threads at once
  // still get distinct numbers.
  static std::atomic<int> counter{0};
  std::string name = prefix + "_" + std::to_string(getpid()) + "_" + std::to_string(++counter);
  if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info())
    name += std::string("_") + test->test_suite_name() + "_" + test->name();
  // Parameterised tests name themselves "Instance/Suite" and "Test/Case".
  std::replace(name.begin(), name.end(), '/', '_');
  return ScratchFolder() / (name + ".db");
}

// PostgreSQL's own statement, on a connection of its own to `database` (a database cannot be made or dropped from
// inside itself).
void ServerCommand(const std::string& sql, const std::string& database = "postgres") {
  // A new connection for each command; libpq takes the server and user from its environment, so
  // only the database name is given here.
  PGconn* connection = PQconnectdb(("dbname=" + database).c_str());
  // Drops notices such as the one a DROP DATABASE IF EXISTS of an absent database raises, so they
  // do not reach the test output.
  PQsetNoticeProcessor(connection, [](void*, const char*) {}, nullptr);
  PGresult* result = PQexec(connection, sql.c_str());
  // Commands report COMMAND_OK and queries TUPLES_OK; any other status, including that of a
  // connection that could not be opened, counts as a failure.
  const bool done = PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
  // The message lives in the connection, so it is copied out before PQfinish frees it.
  const std::string error = done ? "" : PQerrorMessage(connection);
  PQclear(result);
  PQfinish(connection);
  if (!done) throw std::runtime_error("PostgreSQL: " + error);
}

// The model database and each database on file both go through this, so every database with
// contents carries kRolePassword.
void MakeSchema(IDriverConnection& connection) {
  kovra::database::CreateSchema(connection);
  kovra::database::SetRolePassword(connection, kRolePassword);
}

// A database the test databases of the process are copied from, made once: empty but for the orafce extension, or
// with the Kovra schema too. Dropped when the process ends.
class ModelDatabase {
 public:
  // The process id in the name keeps model databases of programs running at once apart; a
  // left-over database of the same name is dropped first.
  explicit ModelDatabase(TestContents contents)
      : name_("kovra_modelo_" + std::string(contents == TestContents::Empty ? "vazio_" : "esquema_") +
              std::to_string(getpid())) {
    ServerCommand("DROP DATABASE IF EXISTS " + name_);
    // template0 with an explicit encoding gives a model independent of what the server's default
    // template holds.
    ServerCommand("CREATE DATABASE " + name_ + " TEMPLATE template0 ENCODING 'UTF8'");
    // Made once in the model, so every copy already has the extension.
    ServerCommand("CREATE EXTENSION orafce", name_);
    // The connection is a temporary closed at the end of this statement; PostgreSQL refuses to
    // copy a template while a session is connected to it.
    if (contents != TestContents::Empty) MakeSchema(*postgres::Connect("dbname=" + name_));
  }
  ~ModelDatabase() {
    try {
      // FORCE ends sessions still connected to the model, which would otherwise make the drop
      // fail.
      ServerCommand("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    } catch (const std::exception&) {
      // The server may be gone already at the end of the run; its folder goes with it.
    }
  }
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
};

// A copy of the model's files (FILE_COPY) is quicker than logging each of its blocks, as the server does by default.
std::string NewServerDatabase(const std::string& prefix, TestContents contents) {
  static std::atomic<int> counter{0};
  std::string name = prefix + "_" + std::to_string(getpid()) + "_" + std::to_string(++counter);
  // Unquoted identifiers fold to lower case and may hold only letters, digits and underscores, so
  // everything else becomes '_'; e.g. "Ui-Test" in process 12, first call, gives "ui_test_12_1".
  for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c)) : '_';
  if (contents == TestContents::Empty) {
    // Built only when the first test asking for this kind of database runs; as a function-local
    // static its first construction is thread-safe and its destructor runs at process exit.
    static const ModelDatabase empty(TestContents::Empty);
    ServerCommand("CREATE DATABASE " + name + " TEMPLATE " + empty.Name() + " STRATEGY FILE_COPY");
  } else {
    static const ModelDatabase schema(TestContents::Schema);
    ServerCommand("CREATE DATABASE " + name + " TEMPLATE " + schema.Name() + " STRATEGY FILE_COPY");
  }
  return name;
}

// Returns the executed statement so Value and Rows can fetch from it; Exec discards it at once.
std::unique_ptr<IDriverStatement> Executed(IDriverConnection& connection, const std::string& sql,
                                           const Bindings& bindings) {
  auto statement = connection.Prepare(sql);
  for (const auto& [name, value] : bindings) statement->Bind(name, value);
  statement->Execute();
  return statement;
}

}  // namespace

bool OnServer() {
  const char* driver = std::getenv("KOVRA_TEST_DRIVER");
  // An unset variable, or any other value, means databases on file.
  return driver && std::string_view(driver) == "postgresql";
}

std::filesystem::path ScratchFolder() {
  std::error_code error;
  // The error_code form makes a missing or unreadable /dev/shm fall back to the temp directory
  // instead of throwing.
  if (std::filesystem::is_directory("/dev/shm", error)) return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

void Exec(IDriverConnection& connection, const std::string& sql, const Bindings& bindings) {
  Executed(connection, sql, bindings);
}

Variant Value(IDriverConnection& connection, const std::string& sql, const Bindings& bindings) {
  const auto statement = Executed(connection, sql, bindings);
  // Any rows after the first are left unread.
  return statement->Fetch() ? statement->Value(0) : Variant::Null();
}

std::vector<std::vector<std::string>> Rows(IDriverConnection& connection, const std::string& sql,
                                           const Bindings& bindings) {
  const auto statement = Executed(connection, sql, bindings);
  std::vector<std::vector<std::string>> rows;
  while (statement->Fetch()) {
    std::vector<std::string> row;
    // Every value goes through AsString, so callers compare numbers by their text.
    for (int c = 0; c < statement->ColumnCount(); ++c) row.push_back(statement->Value(c).AsString());
    rows.push_back(std::move(row));
  }
  return rows;
}

TestDatabase::TestDatabase(const std::string& prefix, TestContents contents, DataBaseName dataBase) {
  if (OnServer()) {
    serverDatabase_ = NewServerDatabase(prefix, contents);
    connection_ = Connect();
  } else {
    path_ = NewDatabasePath(prefix);
    // Ensures the connection opens a new empty file rather than one left at this path.
    std::filesystem::remove(path_);
    // Done before the connection is opened, and only for databases that will get the schema.
    if (contents != TestContents::Empty) kovra::database::InstallRoutines();
    connection_ = Connect();
    if (contents != TestContents::Empty) MakeSchema(*connection_);
  }
  // Demo is not Empty, so either branch has already made the schema the demo data goes into.
  if (contents == TestContents::Demo) FillDemo();
  // Registered only once all contents are in place.
  handle_ = Session().RegisterConnection(*connection_);
  // LeftFree skips the TDatabase so the module under test can create its own "Data_Base".
  if (dataBase == DataBaseName::Attached) {
    database_ = std::make_unique<TDatabase>();
    database_->SetDatabaseName("Data_Base");
    database_->SetHandle(handle_);
  }
}

// Unregistering a handle the test has already unregistered changes nothing.
TestDatabase::~TestDatabase() {
  // Reverse of the constructor: the TDatabase, which holds the handle, goes first, then the
  // registration, then the connection, which is closed before the file is removed or the database
  // dropped.
  database_.reset();
  Session().UnregisterConnection(handle_);
  connection_.reset();
  if (serverDatabase_.empty()) {
    // Returns false without throwing when the file is already gone.
    std::filesystem::remove(path_);
    return;
  }
  try {
    ServerCommand("DROP DATABASE IF EXISTS " + serverDatabase_ + " WITH (FORCE)");
  } catch (const std::exception& e) {
    // A failed drop is reported against the running test instead of being thrown from a
    // destructor.
    ADD_FAILURE() << e.what();
  }
}

void TestDatabase::Exec(const std::string& sql, const Bindings& bindings) { test::Exec(*connection_, sql, bindings); }

Variant TestDatabase::Value(const std::string& sql, const Bindings& bindings) {
  return test::Value(*connection_, sql, bindings);
}

std::vector<std::vector<std::string>> TestDatabase::Rows(const std::string& sql, const Bindings& bindings) {
  return test::Rows(*connection_, sql, bindings);
}

void TestDatabase::FillDemo(const kovra::database::DemoScale& scale) {
  kovra::database::FillDemoData(*connection_, scale);
}

std::string TestDatabase::Address() const {
  return serverDatabase_.empty() ? path_.string() : "postgresql:///" + serverDatabase_;
}

void TestDatabase::SetServerClockOffset(std::chrono::seconds offset) {
  if (serverDatabase_.empty())
    sqlite::SetServerClockOffset(*connection_, offset);
  else
    postgres::SetServerClockOffset(*connection_, offset);
}

std::unique_ptr<IDriverConnection> TestDatabase::Connect() const {
  // Each call opens a new connection, which is not registered with the session.
  return serverDatabase_.empty() ? sqlite::Connect(Address()) : postgres::Connect(Address());
}

}  // namespace vcl::test
