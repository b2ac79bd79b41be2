/*
 * Covers the offsets file that keeps a line, column and fine offset for each pair of layout and
 * port: reading it when absent, storing over earlier values, refusing corrupt contents, failing
 * clearly when it cannot be written, locating it under XDG_CONFIG_HOME, and copying an offset onto
 * the print component. Each fixture test works in its own folder, named after the test, which
 * SetUp empties and TearDown removes.
 */
#include "freight_print/PrintOffsets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/OutputFile.h"

namespace kovra::freight_print::testing {
namespace {

namespace fs = std::filesystem;

class PrintOffsetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  void Write(const std::string& text) { std::ofstream(file_, std::ios::binary) << text; }
  std::string Read() const {
    std::ifstream in(file_, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  // The test's name in the folder keeps tests from reading each other's files; file_ sits where
  // PrintOffsetsFile puts it when XDG_CONFIG_HOME points at folder_.
  fs::path folder_ = fs::path(::testing::TempDir()) /
                     ("offsets_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  fs::path file_ = folder_ / "kovra" / "deslocamentos-impressao.txt";
};

TEST_F(PrintOffsetsTest, KeepsEachLayoutOnEachPortApart) {
  EXPECT_EQ(ReadPrintOffsets(file_).Of("tolvesk", "LPT1"), TPrintOffset{}) << "no file, no offsets";
  StorePrintOffset(file_, "tolvesk", "LPT1", {1, -2, 5});
  StorePrintOffset(file_, "quindara", "LPT1", {0, 3, 0});
  StorePrintOffset(file_, "tolvesk", "queue:matricial", {-1, 0, -7});
  // Storing the same layout and port again replaces the earlier offset while the other pairs stay;
  // a pair never stored reads as zeros, even when its layout and its port each appear in other
  // pairs.
  StorePrintOffset(file_, "tolvesk", "LPT1", {2, -2, 5});
  const TPrintOffsets offsets = ReadPrintOffsets(file_);
  EXPECT_EQ(offsets.Of("tolvesk", "LPT1"), (TPrintOffset{2, -2, 5}));
  EXPECT_EQ(offsets.Of("quindara", "LPT1"), (TPrintOffset{0, 3, 0}));
  EXPECT_EQ(offsets.Of("tolvesk", "queue:matricial"), (TPrintOffset{-1, 0, -7}));
  EXPECT_EQ(offsets.Of("quindara", "queue:matricial"), TPrintOffset{});
}

TEST_F(PrintOffsetsTest, CorruptFileIsNamedInPortugueseAndKeepsItsOffsets) {
  // A good line holds a layout, a port and three integers separated by tabs; each text breaks that
  // in one way, including a value out of range and a bad line after a good one.
  const char* corrupt[] = {
      "tolvesk\tLPT1\t1\t2\n",                 // a field missing
      "tolvesk\tLPT1\tum\t2\t0\n",             // not a number
      "tolvesk\tLPT1\t1\t2\t0\textra\n",       // a field too many
      "tolvesk\tLPT1\t500\t2\t0\n",            // beyond any form
      "quindara\tLPT1\t0\t0\t0\nlixo\n",       // garbage after good lines
  };
  for (const char* text : corrupt) {
    // Write opens the file with ofstream, which does not create folders, so the kovra subfolder is
    // made first.
    fs::create_directories(file_.parent_path());
    Write(text);
    try {
      ReadPrintOffsets(file_);
      ADD_FAILURE() << "read: " << text;
    } catch (const EPrintOffsetsError& e) {
      EXPECT_NE(e.Message().find(file_.string()), std::string::npos) << e.Message();
      EXPECT_NE(e.Message().find("está corrompido (linha "), std::string::npos) << e.Message();
    }
    // A store over a corrupt file throws too, and the corrupt text must stay exactly as it was.
    EXPECT_THROW(StorePrintOffset(file_, "tolvesk", "LPT1", {1, 1, 1}), EPrintOffsetsError) << text;
    EXPECT_EQ(Read(), text) << "a corrupt file is left for the user to see";
  }
}

TEST_F(PrintOffsetsTest, UnwritableFileGivesAClearMessageAndKeepsTheOldOffsets) {
  StorePrintOffset(file_, "tolvesk", "LPT1", {1, 2, 3});
  const std::string before = Read();
  {
    // While busy is alive the store must fail with the message; once it is gone the old offsets
    // must still be there, both as bytes and as read back.
    const vcl::TProtectedFile busy(file_);
    try {
      StorePrintOffset(file_, "tolvesk", "LPT1", {4, 5, 6});
      ADD_FAILURE() << "the write must fail";
    } catch (const EPrintOffsetsError& e) {
      EXPECT_TRUE(e.Message().starts_with("Não foi possível gravar os deslocamentos de impressão")) << e.Message();
    }
  }
  EXPECT_EQ(Read(), before);
  EXPECT_EQ(ReadPrintOffsets(file_).Of("tolvesk", "LPT1"), (TPrintOffset{1, 2, 3}));
}

TEST_F(PrintOffsetsTest, FileLivesInTheUsersConfigurationFolder) {
  // The variable is saved and put back afterwards, or unset if it had not been set, so later tests
  // see the same environment.
  const char* old = std::getenv("XDG_CONFIG_HOME");
  const std::string kept = old ? old : "";
  setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
  EXPECT_EQ(PrintOffsetsFile(), file_);
  if (old)
    setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
}

TEST(PrintOffsets, AppliedToThePrintComponent) {
  vcl::TRDprint report;
  // The three values go, in order, to the line, column and fine offset fields.
  ApplyPrintOffset(report, {1, -2, 7});
  EXPECT_EQ(report.DeslocamentoLinhas, 1);
  EXPECT_EQ(report.DeslocamentoColunas, -2);
  EXPECT_EQ(report.DeslocamentoFino, 7);
}

}  // namespace
}  // namespace kovra::freight_print::testing
