/*
 * Checks command-line parsing, the session rows handed to the module, and the check command on a
 * demo database made once in a mkdtemp folder. ParseCommandLine turns the argument list into
 * options, a command and its arguments, throwing invalid_argument with a reason when the line is
 * malformed; CheckCommand then runs on the parsed line and writes to captured streams. The
 * database folder lives from SetUpTestSuite to TearDownTestSuite, and each test reads its path
 * through database_.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "database/DatabaseFile.h"
#include "host/CheckCommand.h"
#include "host/CommandLine.h"
#include "host/HostDatabase.h"
#include "host/SessionRows.h"
#include "platform/sqlite/SqliteConnection.h"

namespace kovra::host {
namespace {

namespace fs = std::filesystem;

// Creates a uniquely named temporary folder and removes it with everything inside when destroyed.
class TFolder {
 public:
  TFolder() {
    std::string pattern = (fs::temp_directory_path() / "kovra-host-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so pattern holds the real name afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
  }
  ~TFolder() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    fs::remove_all(path_, ignored);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

struct TRun {
  int code;
  std::string out;
  std::string err;
};

// Parses the arguments and runs the check command, capturing its code, output and errors.
TRun Check(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = CheckCommand(ParseCommandLine(args), out, err);
  return {code, out.str(), err.str()};
}

TEST(CommandLineTest, OptionsComeBeforeTheCommand) {
  const TCommandLine line =
      ParseCommandLine({"--db", "k.db", "--language", "3", "--company", "2", "--user", "joao", "print", "1", "2"});
  EXPECT_EQ(line.Options.Database, "k.db");
  EXPECT_EQ(line.Options.Language, "3");
  EXPECT_EQ(line.Options.DefaultCompany, "2");
  EXPECT_EQ(line.Options.User, "joao");
  // Without --module the default path is used.
  EXPECT_EQ(line.Options.Module, DefaultModulePath());
  EXPECT_EQ(line.Command, "print");
  // Everything after the command stays as its arguments, in order.
  EXPECT_EQ(line.Arguments, (std::vector<std::string>{"1", "2"}));
}

TEST(CommandLineTest, AMalformedCommandLineIsRefusedWithItsReason) {
  struct TCase {
    std::vector<std::string> args;
    std::string reason;
  };
  // Each case must throw, and the exception text must equal the reason exactly; a hexadecimal or
  // negative company is refused like plain text.
  for (const TCase& c : {TCase{{"--db", "k.db", "--verbose", "1", "check"}, "unknown option --verbose"},
                         TCase{{"--db"}, "--db needs a value"}, TCase{{"--db", "k.db"}, "no command given"},
                         TCase{{"check"}, "--db FILE is required"},
                         TCase{{"--db", "k.db", "--company", "abc", "check"}, "not a company: abc"},
                         TCase{{"--db", "k.db", "--company", "0x3E9", "check"}, "not a company: 0x3E9"},
                         TCase{{"--db", "k.db", "--company", "-1", "check"}, "not a company: -1"}}) {
    try {
      ParseCommandLine(c.args);
      ADD_FAILURE() << c.reason;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(e.what(), c.reason);
    }
  }
}

TEST(HostSessionRowsTest, TheModulesRowsAreNumberedInOrderAndTheUserIsNamedForTheDatabase) {
  const std::vector<TSessionRow> rows = HostSessionRows("3", "2", "joao");
  ASSERT_EQ(rows.size(), 4u);
  const std::vector<std::string> names = {"*BDE*LANGUAGE", "*BDE*DEFAULT COMPANY", "*BDE*USER NAME", "USUARIO"};
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].Name, names[i]);
  // NValue numbers the rows from 1, so the third row holds 3.
  EXPECT_EQ(rows[0].NValue.AsInteger(), 1);
  EXPECT_EQ(rows[2].NValue.AsInteger(), 3);
  // An empty language and user leave a single row.
  EXPECT_EQ(HostSessionRows("", "1", "").size(), 1u);
}

class CheckCommandTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Created with new here so the folder exists before any fixture object calls Database().
    folder_ = new TFolder;
    database::CreateDatabaseFile(Database(), database::DemoScale{}, "HOST2024ROLE");
  }
  static void TearDownTestSuite() { delete folder_; }
  static std::string Database() { return (folder_->Path() / "kovra.db").string(); }

  static TFolder* folder_;
  // Initialised for each test, after SetUpTestSuite has set folder_.
  const std::string database_ = Database();
};

TFolder* CheckCommandTest::folder_ = nullptr;

TEST_F(CheckCommandTest, OpensTheDatabaseAndReportsWhatTheModuleTookOver) {
  const TRun run = Check({"--db", database_, "--module", KOVRA_MODULE_PATH, "--language", "3", "--user", "joao", "check"});
  EXPECT_EQ(run.code, kSuccess) << run.err;
  const std::vector<std::string> expectedLines = {database_ + " opened", "session rows left for the module: 0",
                                                 "attached to the host's connection", "  LANGUAGE=3\n",
                                                 "  USER NAME=joao\n", "LibExit done", "Module unloaded"};
  for (const std::string& expected : expectedLines)
    EXPECT_NE(run.out.find(expected), std::string::npos) << expected << " missing from\n" << run.out;

  // A second run without language or user must still open the file and report no LANGUAGE row.
  const TRun again = Check({"--db", database_, "--module", KOVRA_MODULE_PATH, "check"});
  EXPECT_EQ(again.code, kSuccess) << again.err;
  EXPECT_NE(again.out.find(database_ + " opened"), std::string::npos);
  EXPECT_EQ(again.out.find("LANGUAGE="), std::string::npos);
}

TEST_F(CheckCommandTest, AMistypedDatabaseIsReportedAndNeverCreated) {
  // Set to the same string the suite created the database with, and unset right after the run so
  // other tests never see it.
  setenv("KOVRA_ROLE_PASSWORD", "HOST2024ROLE", 1);
  const std::string mistyped = (folder_->Path() / "kovra.bd").string();
  const TRun run = Check({"--db", mistyped, "--module", KOVRA_MODULE_PATH, "check"});
  unsetenv("KOVRA_ROLE_PASSWORD");
  EXPECT_EQ(run.code, kFailure);
  EXPECT_NE(run.err.find("\"" + mistyped + "\" não existe"), std::string::npos) << run.err;
  // A mistyped path must not leave an empty database behind.
  EXPECT_FALSE(fs::exists(mistyped));
}

// What a creation stopped half-way leaves: the schema without the mark of a finished creation.
TEST_F(CheckCommandTest, ADatabaseWhoseCreationWasInterruptedIsReportedAsIncomplete) {
  const std::string halfMade = (folder_->Path() / "metade.db").string();
  {
    // The connection closes at the end of this scope, before the check opens the file.
    auto connection = vcl::sqlite::Connect(halfMade);
    database::CreateSchema(*connection);
  }
  const TRun run = Check({"--db", halfMade, "--module", KOVRA_MODULE_PATH, "check"});
  EXPECT_EQ(run.code, kFailure);
  EXPECT_NE(run.err.find("está incompleto"), std::string::npos) << run.err;
  // Nothing at all is reported as opened.
  EXPECT_TRUE(run.out.empty()) << run.out;
}

TEST_F(CheckCommandTest, AModuleThatCannotBeLoadedIsReported) {
  const std::string missing = (folder_->Path() / "libnada.so").string();
  const TRun run = Check({"--db", database_, "--module", missing, "check"});
  EXPECT_EQ(run.code, kFailure);
  EXPECT_NE(run.err.find("cannot load the module " + missing), std::string::npos) << run.err;
}

}  // namespace
}  // namespace kovra::host
