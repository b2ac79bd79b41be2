#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "host/CommandLine.h"
#include "host/fretes/PrintCommand.h"

// "print" through the real module, loaded with dlopen by the host's session, on a demo database the host creates.
namespace kovra::host {
namespace {

namespace fs = std::filesystem;

class PrintCommandEndToEnd : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = fs::temp_directory_path() / ("kovra-print-" + std::to_string(getpid()));
    fs::create_directories(folder_);
  }
  static void TearDownTestSuite() { fs::remove_all(folder_); }
  void SetUp() override { setenv("KOVRA_ROLE_PASSWORD", "PRINT2024ROLE", 1); }
  void TearDown() override { unsetenv("KOVRA_ROLE_PASSWORD"); }

  struct TRun {
    int code;
    std::string out;
    std::string err;
  };

  TRun Print(const std::vector<std::string>& printArgs) {
    std::vector<std::string> args{"--db", (folder_ / "demo.db").string(), "--module", KOVRA_MODULE_PATH, "print"};
    args.insert(args.end(), printArgs.begin(), printArgs.end());
    std::ostringstream out, err;
    const int code = PrintCommand(ParseCommandLine(args), out, err);
    return {code, out.str(), err.str()};
  }

  static fs::path folder_;
};

fs::path PrintCommandEndToEnd::folder_;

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
  EXPECT_NE(run.out.find("1\t3\t120\tdefault\t001001\n"), std::string::npos);
  EXPECT_NE(run.out.find("2\t3\t120\tdefault\t001002\n"), std::string::npos);
}

TEST_F(PrintCommandEndToEnd, EscPGoesToTheFileAsked) {
  const fs::path file = folder_ / "ctrc.prn";
  const TRun run = Print({"--output", "escp", file.string(), "1001"});
  ASSERT_EQ(run.code, kSuccess) << run.err;
  std::ifstream stream(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(bytes.starts_with("\x1b@"));
  EXPECT_EQ(bytes.back(), '\f');
}

TEST_F(PrintCommandEndToEnd, ADocumentNotInTheListIsRefusedBeforePrinting) {
  const TRun run = Print({"--output", "grid", "99999999"});
  EXPECT_EQ(run.code, kFailure);
  EXPECT_NE(run.err.find("document 99999999 is not in the list"), std::string::npos) << run.err;
  EXPECT_TRUE(run.out.empty());
}

TEST_F(PrintCommandEndToEnd, BadArgumentsAreAUsageError) {
  const TRun run = Print({"--layout", "other"});
  EXPECT_EQ(run.code, kUsageError);
  EXPECT_NE(run.err.find("unknown layout other"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace kovra::host
