/*
 * Runs the align and print commands in-process against one demo database, which is built once for
 * the suite in a folder named after the process. Each run sends its typed answer through a swapped
 * std::cin buffer and collects standard output and error in string streams. The tests check
 * several things: the ESC/P page written to a file, that the confirmation answer alone decides
 * whether offsets reach the offsets settings file, that a later print places text by the kept
 * offsets, and that a fine offset shifts every horizontal position. They also check that
 * unreadable settings or arguments are refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "database/DatabaseFile.h"
#include "freight_print/PrintOffsets.h"
#include "host/AlignCommand.h"
#include "host/CommandLine.h"
#include "host/fretes/PrintCommand.h"
#include "tests/support/PrivateConfigFolder.h"

// "align" and the offsets it keeps, on a demo database, with the user's settings in a folder of the test's own.
namespace kovra::host {
namespace {

namespace fs = std::filesystem;

class AlignCommandTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps two runs of the suite at the same time from sharing, and then deleting,
    // one folder.
    folder_ = fs::temp_directory_path() / ("kovra-align-" + std::to_string(getpid()));
    fs::create_directories(folder_);
    // Built once in SetUpTestSuite, so every test reads the same demo data and none may rely on
    // changing it.
    database::CreateDatabaseFile(folder_ / "demo.db", database::DemoScale{}, "ALIGN2024ROLE");
  }
  // Removes the database along with every output file the tests left in the folder.
  static void TearDownTestSuite() { fs::remove_all(folder_); }

  // Exit code of the command with everything it wrote to its output and error streams.
  struct TRun {
    int code;
    std::string out;
    std::string err;
  };

  // Runs the command with `answer` typed on standard input.
  TRun Run(const std::string& command, const std::vector<std::string>& commandArgs, const std::string& answer = "") {
    // Global options come first, then the command name, then the test's own arguments.
    std::vector<std::string> args{"--db", (folder_ / "demo.db").string(), "--module", KOVRA_MODULE_PATH, command};
    args.insert(args.end(), commandArgs.begin(), commandArgs.end());
    std::istringstream typed(answer);
    // The confirmation prompt reads from std::cin; with the default empty answer it meets end of
    // input at once.
    std::streambuf* keyboard = std::cin.rdbuf(typed.rdbuf());
    std::ostringstream out, err;
    // Only "align" goes to AlignCommand; any other command name is handled as print.
    const int code = command == "align" ? AlignCommand(ParseCommandLine(args), out, err)
                                        : PrintCommand(ParseCommandLine(args), out, err);
    std::cin.rdbuf(keyboard);
    return {code, out.str(), err.str()};
  }

  static std::string ReadAll(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    // Binary mode, so escape bytes and the closing form feed are read back unchanged.
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
  }

  static fs::path folder_;
  // A member rather than static, so each test gets its own settings folder; the next test finds no
  // kept offsets from earlier tests.
  const vcl::test::TPrivateConfigFolder config_;
};

fs::path AlignCommandTest::folder_;

TEST_F(AlignCommandTest, PrintsTheAlignmentPageThroughTheListsComponent) {
  const fs::path file = folder_ / "alinhamento.prn";
  const TRun run = Run("align", {"--layout", "quindara", "--output", "escp", file.string()});
  ASSERT_EQ(run.code, kSuccess) << run.err;
  const std::string bytes = ReadAll(file);
  EXPECT_NE(bytes.find("....+....1"), std::string::npos);
  // Besides the ruler, the page must carry item markers in both forms, the bracket opening before
  // or closing after the number.
  for (const char* marker : {"[1", "[37", "21]", "30]"}) EXPECT_NE(bytes.find(marker), std::string::npos) << marker;
  // The page ends by ejecting the sheet.
  EXPECT_EQ(bytes.back(), '\f');
}

// As for print, the file is the print component's port: a name that a port would take stays the file asked for, in
// the folder the command was given in; the offsets stay kept for the list's printer port.
TEST_F(AlignCommandTest, AnEscPFileNamedLikeAPrinterPortIsStillThatFile) {
  const fs::path before = fs::current_path();
  // A relative name like "LPT1" then lands in the test folder. The old directory is restored
  // before the ASSERT, which could return early and leave it changed.
  fs::current_path(folder_);
  const TRun run = Run("align", {"--layout", "tolvesk", "--lines", "3", "--output", "escp", "LPT1"}, "s\n");
  fs::current_path(before);
  ASSERT_EQ(run.code, kSuccess) << run.err;
  EXPECT_TRUE(ReadAll(folder_ / "LPT1").starts_with("\x1b@"));
  // Offsets are kept per layout and printer port; the port is LPT1 even though the bytes went to a
  // file.
  EXPECT_EQ(freight_print::ReadPrintOffsets(freight_print::PrintOffsetsFile()).Of("tolvesk", "LPT1"),
            (freight_print::TPrintOffset{3, 0, 0}));
  fs::remove(folder_ / "LPT1");
}

TEST_F(AlignCommandTest, KeepsNewOffsetsOnlyWhenConfirmedAndPrintingUsesThem) {
  const fs::path file = folder_ / "a.prn";
  // Answering "n" declines, so the settings must still hold the default offsets for the pair.
  TRun run = Run("align", {"--layout", "tolvesk", "--lines", "2", "--columns", "-1", "--output", "escp", file.string()},
                 "n\n");
  ASSERT_EQ(run.code, kSuccess) << run.err;
  EXPECT_NE(run.out.find("Deslocamentos não gravados."), std::string::npos) << run.out;
  const fs::path settings = freight_print::PrintOffsetsFile();
  EXPECT_EQ(freight_print::ReadPrintOffsets(settings).Of("tolvesk", "LPT1"), freight_print::TPrintOffset{});

  // Identical arguments, but "s" confirms; the prompt echoes the values, with fine 0 because
  // --fine was not given.
  run = Run("align", {"--layout", "tolvesk", "--lines", "2", "--columns", "-1", "--output", "escp", file.string()},
            "s\n");
  ASSERT_EQ(run.code, kSuccess) << run.err;
  EXPECT_NE(run.out.find("Gravar os deslocamentos do layout tolvesk na porta LPT1: linhas 2, colunas -1, fino 0/60\"?"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(freight_print::ReadPrintOffsets(settings).Of("tolvesk", "LPT1"), (freight_print::TPrintOffset{2, -1, 0}));
  // Saving one layout's offsets leaves the other layout on the same port at its default.
  EXPECT_EQ(freight_print::ReadPrintOffsets(settings).Of("quindara", "LPT1"), freight_print::TPrintOffset{});

  run = Run("print", {"--layout", "tolvesk", "1001"});
  ASSERT_EQ(run.code, kSuccess) << run.err;
  EXPECT_TRUE(run.out.starts_with("1\t8\t85\tnormal\t")) << "line 6 column 86 moved by 2 and -1: " << run.out.substr(0, 40);
  run = Run("print", {"--layout", "quindara", "1001"});
  EXPECT_TRUE(run.out.starts_with("1\t3\t120\tdefault\t")) << "the other layout keeps its place";
}

// The horizontal positions (ESC $) of the texts of an ESC/P stream, in 1/60 inch.
std::vector<int> HorizontalPositions(const std::string& bytes) {
  std::vector<int> positions;
  // Each ESC $ needs two following bytes, a little-endian count of 1/60 inch. For example, bytes
  // 0x2C 0x01 give 44 + 256 = 300. The search then steps past all four bytes.
  for (std::size_t at = 0; (at = bytes.find("\x1b$", at)) != std::string::npos && at + 3 < bytes.size(); at += 4)
    positions.push_back(static_cast<unsigned char>(bytes[at + 2]) + 256 * static_cast<unsigned char>(bytes[at + 3]));
  return positions;
}

TEST_F(AlignCommandTest, KeepsTheFineOffsetOnceConfirmedAndItMovesEveryTextOfThePage) {
  const fs::path before = folder_ / "antes.prn", after = folder_ / "depois.prn";
  ASSERT_EQ(Run("align", {"--layout", "quindara", "--output", "escp", before.string()}).code, kSuccess);
  TRun run = Run("align", {"--layout", "quindara", "--fine", "-7", "--output", "escp", after.string()}, "s\n");
  ASSERT_EQ(run.code, kSuccess) << run.err;
  EXPECT_NE(run.out.find("linhas 0, colunas 0, fino -7/60\"?"), std::string::npos) << run.out;
  EXPECT_EQ(freight_print::ReadPrintOffsets(freight_print::PrintOffsetsFile()).Of("quindara", "LPT1"),
            (freight_print::TPrintOffset{0, 0, -7}));

  std::vector<int> moved = HorizontalPositions(ReadAll(before));
  ASSERT_FALSE(moved.empty());
  // A -7 shift cannot go left of the margin, so a position of 5 is expected at 0, not -2.
  for (int& position : moved) position = std::max(position - 7, 0);
  EXPECT_EQ(HorizontalPositions(ReadAll(after)), moved);

  // Only --lines is given, so the kept fine offset of -7 carries over beside the new line offset.
  run = Run("align", {"--layout", "quindara", "--lines", "1", "--output", "escp", after.string()}, "s\n");
  ASSERT_EQ(run.code, kSuccess) << run.err;
  EXPECT_EQ(freight_print::ReadPrintOffsets(freight_print::PrintOffsetsFile()).Of("quindara", "LPT1"),
            (freight_print::TPrintOffset{1, 0, -7}))
      << "what is not given stays as kept";
}

TEST_F(AlignCommandTest, CorruptSettingsAreReportedAndLeftAsTheyWere) {
  const fs::path settings = freight_print::PrintOffsetsFile();
  fs::create_directories(settings.parent_path());
  std::ofstream(settings) << "tolvesk\tLPT1\tmuitas\n";
  const TRun run = Run("align", {"--layout", "tolvesk", "--lines", "1"}, "s\n");
  EXPECT_EQ(run.code, kFailure);
  EXPECT_NE(run.err.find("está corrompido (linha 1)"), std::string::npos) << run.err;
  // The refusal must not rewrite the file it could not read.
  EXPECT_EQ(ReadAll(settings), "tolvesk\tLPT1\tmuitas\n");
}

TEST_F(AlignCommandTest, RefusesWhatItCannotRead) {
  // Each list must be refused as usage. The cases are: no layout, an unknown layout, non-numeric
  // lines, columns out of range, an unknown output kind, escp without a file, an unknown option, a
  // fine offset out of range, a fractional fine offset, and --fine without a value.
  const std::vector<std::vector<std::string>> refused{
      {}, {"--layout", "outro"}, {"--layout", "tolvesk", "--lines", "x"}, {"--layout", "tolvesk", "--columns", "200"},
      {"--layout", "tolvesk", "--output", "pdf"}, {"--layout", "tolvesk", "--output", "escp"}, {"--verbose"},
      {"--layout", "tolvesk", "--fine", "61"}, {"--layout", "tolvesk", "--fine", "1.5"}, {"--layout", "tolvesk", "--fine"}};
  // An empty argument list is labelled with an empty string.
  for (const auto& args : refused) EXPECT_EQ(Run("align", args).code, kUsageError) << (args.empty() ? "" : args[0]);
}

}  // namespace
}  // namespace kovra::host
