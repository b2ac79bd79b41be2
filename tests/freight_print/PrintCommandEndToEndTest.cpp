/*
 * Drives the print subcommand end to end: a demo database is created once per suite in a temporary
 * folder named after the process id, and each test goes through Print, which puts the database and
 * module options before the word print and the test's own arguments after it. Tests check the exit
 * code, the captured output and error text, or the bytes of files written under the shared folder.
 * Because the folder and demo.db outlive each test, no test may change demo.db, and the tests that
 * add a link, a pipe or an LPT1 file, or change the working directory, undo it themselves.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "database/DatabaseFile.h"
#include "host/CommandLine.h"
#include "host/fretes/PrintCommand.h"
#include "tests/support/PrivateConfigFolder.h"

// "print" through the real module, loaded with dlopen by the host's session, on a demo database.
namespace kovra::host {
namespace {

namespace fs = std::filesystem;

class PrintCommandEndToEnd : public ::testing::Test {
 protected:
  // The process id in the name keeps two runs of the suite at once from sharing a folder; the
  // database is made here, once, and all tests share it.
  static void SetUpTestSuite() {
    folder_ = fs::temp_directory_path() / ("kovra-print-" + std::to_string(getpid()));
    fs::create_directories(folder_);
    database::CreateDatabaseFile(folder_ / "demo.db", database::DemoScale{}, "PRINT2024ROLE");
  }
  static void TearDownTestSuite() { fs::remove_all(folder_); }

  struct TRun {
    // Compared against kSuccess, kFailure or kUsageError.
    int code;
    std::string out;
    std::string err;
  };

  TRun Print(const std::vector<std::string>& printArgs) {
    std::vector<std::string> args{"--db", (folder_ / "demo.db").string(), "--module", KOVRA_MODULE_PATH, "print"};
    args.insert(args.end(), printArgs.begin(), printArgs.end());
    std::ostringstream out, err;
    // Output and error go to string streams so each test can search them, and the error text can
    // be streamed into a failed assertion's message.
    const int code = PrintCommand(ParseCommandLine(args), out, err);
    return {code, out.str(), err.str()};
  }

  static fs::path folder_;
  const vcl::test::TPrivateConfigFolder config_;
};

fs::path PrintCommandEndToEnd::folder_;

std::string ReadAll(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

TEST_F(PrintCommandEndToEnd, PlacementsOfTheChosenDocumentsOnePageEach) {
  const TRun run = Print({"1002", "1001"});
  ASSERT_EQ(run.code, kSuccess) << run.err;
  EXPECT_TRUE(run.out.starts_with("1\t6\t86\tnormal\t")) << run.out.substr(0, 80);
  EXPECT_NE(run.out.find("\n2\t6\t86\tnormal\t"), std::string::npos);
  EXPECT_EQ(run.out.find("\n3\t"), std::string::npos);
}

TEST_F(PrintCommandEndToEnd, SecondLayoutPrintsTheNumbersInTheListsOrder) {
  const TRun run = Print({"--layout", "quindara", "1002", "1001"});
  ASSERT_EQ(run.code, kSuccess) << run.err;
  // The pages follow the list's order, not the order of the arguments: 1001 prints on page 1 and
  // 1002 on page 2, though 1002 was given first.
  EXPECT_NE(run.out.find("1\t3\t120\tdefault\t001001\n"), std::string::npos);
  EXPECT_NE(run.out.find("2\t3\t120\tdefault\t001002\n"), std::string::npos);
}

TEST_F(PrintCommandEndToEnd, EscPGoesToTheFileAsked) {
  const fs::path file = folder_ / "ctrc.prn";
  const TRun run = Print({"--output", "escp", file.string(), "1001"});
  ASSERT_EQ(run.code, kSuccess) << run.err;
  std::ifstream stream(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  // The file must begin with the escape prefix and end in a form feed after the last page.
  EXPECT_TRUE(bytes.starts_with("\x1b@"));
  EXPECT_EQ(bytes.back(), '\f');
}

// The file is the print component's port: a name that a port would take stays the file asked for.
TEST_F(PrintCommandEndToEnd, AnEscPFileNamedLikeAPrinterPortIsStillThatFile) {
  const fs::path before = fs::current_path();
  // With the folder as working directory, the relative name LPT1 lands in it; the directory is
  // restored before any assertion, so a failure cannot leave it changed.
  fs::current_path(folder_);
  const TRun run = Print({"--output", "escp", "LPT1", "1001"});
  fs::current_path(before);
  ASSERT_EQ(run.code, kSuccess) << run.err;
  EXPECT_TRUE(ReadAll(folder_ / "LPT1").starts_with("\x1b@"));
  fs::remove(folder_ / "LPT1");
}

TEST_F(PrintCommandEndToEnd, TheDatabaseBeingReadIsNeverWrittenOverByAnyName) {
  const fs::path database = folder_ / "demo.db";
  // Three spellings of the same file are tried: its path, a symbolic link to it and a path with a
  // dot component; each must fail with the message naming the open database, and the file's bytes
  // must be unchanged afterwards.
  fs::create_symlink(database, folder_ / "atalho.db");
  const std::string before = ReadAll(database);
  for (const fs::path& file : {database, folder_ / "atalho.db", folder_ / "." / "demo.db"}) {
    const TRun run = Print({"--output", "escp", file.string(), "1001"});
    EXPECT_EQ(run.code, kFailure) << file;
    EXPECT_NE(run.err.find("é o banco de dados aberto"), std::string::npos) << run.err;
  }
  EXPECT_TRUE(ReadAll(database) == before);
  fs::remove(folder_ / "atalho.db");
}

TEST_F(PrintCommandEndToEnd, AnEscPPortThatNobodyReadsIsReportedInsteadOfWaited) {
  const fs::path port = folder_ / "porta";
  // A named pipe with no reader makes a plain open for writing block; the command must fail with
  // its message instead of hanging the test.
  ASSERT_EQ(mkfifo(port.c_str(), 0600), 0);
  const TRun run = Print({"--output", "escp", port.string(), "1001"});
  EXPECT_EQ(run.code, kFailure);
  EXPECT_NE(run.err.find("nenhum programa está lendo"), std::string::npos) << run.err;
  fs::remove(port);
}

TEST_F(PrintCommandEndToEnd, ADocumentNotInTheListIsRefusedBeforePrinting) {
  // An unknown number fails before anything is printed, so the output stream stays empty.
  const TRun run = Print({"--output", "grid", "99999999"});
  EXPECT_EQ(run.code, kFailure);
  EXPECT_NE(run.err.find("document 99999999 is not in the list"), std::string::npos) << run.err;
  EXPECT_TRUE(run.out.empty());
}

// The module's failure is reported after the module has gone, so the command must hold its own copy of it.
TEST_F(PrintCommandEndToEnd, AFailureOfThePrintJobIsReportedWithItsReason) {
  const fs::path broken = folder_ / "sem_titulos.db";
  // A copy, so the table can be dropped without touching the shared demo.db; the print job then
  // fails, and the Oracle error code must reach the error stream.
  fs::copy_file(folder_ / "demo.db", broken, fs::copy_options::overwrite_existing);
  database::OpenDatabaseFile(broken)->Prepare("DROP TABLE KOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER")->Execute();
  std::ostringstream out, err;
  const int code = PrintCommand(ParseCommandLine({"--db", broken.string(), "--module", KOVRA_MODULE_PATH, "print",
                                                  "--layout", "quindara", "1001"}),
                                out, err);
  EXPECT_EQ(code, kFailure);
  EXPECT_NE(err.str().find("ORA-00942"), std::string::npos) << err.str();
}

TEST_F(PrintCommandEndToEnd, BadArgumentsAreAUsageError) {
  const TRun run = Print({"--layout", "other"});
  // An unknown layout is a usage error, a code apart from kFailure.
  EXPECT_EQ(run.code, kUsageError);
  EXPECT_NE(run.err.find("unknown layout other"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace kovra::host
