/*
 * Tests the output-file writer. WriteOutputFile replaces a file whole and leaves no other name in
 * the folder. A TOutputFile dropped without its commit leaves the old file, or none. A live
 * TProtectedFile makes its file unwritable under any name. FIFOs, missing folders and folder
 * targets end in EOutputFileError. Each test gets an empty temporary folder.
 */
#include "platform/core/OutputFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace vcl {
namespace {

namespace fs = std::filesystem;

class OutputFileTest : public ::testing::Test {
 protected:
  OutputFileTest() {
    std::string pattern = (fs::temp_directory_path() / "output_file_XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the buffer itself, which is why the string's data is passed.
    folder_ = ::mkdtemp(pattern.data());
  }
  ~OutputFileTest() override { fs::remove_all(folder_); }

  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void Put(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  // Every name in the folder, so that a temporary file left behind shows.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.insert(entry.path().filename().string());
    return names;
  }

  fs::path folder_;
};

TEST_F(OutputFileTest, ACommittedFileReplacesTheOldOneWholeAndKeepsItsPermissions) {
  const fs::path file = folder_ / "ctrc.prn";
  WriteOutputFile(file, "novo");
  EXPECT_EQ(Read(file), "novo");

  // The old text is longer than the new one, so any leftover tail would show. 0600 is then checked
  // to survive the replacement.
  Put(file, "antigo e mais comprido");
  ::chmod(file.c_str(), 0600);
  WriteOutputFile(file, "novo");
  EXPECT_EQ(Read(file), "novo");
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Names(), std::set<std::string>{"ctrc.prn"});
}

TEST_F(OutputFileTest, AJobThatFailsBeforeItsCommitLeavesTheOldFileOrNothing) {
  const fs::path file = folder_ / "ctrc.prn";
  Put(file, "antigo");
  {
    // Leaving this scope without a commit must leave "antigo" untouched.
    TOutputFile output(file);
    output.Write("metade do tra");
  }
  EXPECT_EQ(Read(file), "antigo");
  {
    TOutputFile output(folder_ / "novo.prn");
    output.Write("metade");
  }
  // The uncommitted new file must not appear at all.
  EXPECT_EQ(Names(), std::set<std::string>{"ctrc.prn"});
}

TEST_F(OutputFileTest, TheProtectedFileIsRefusedByAnyNameAndKeepsItsBytes) {
  const fs::path database = folder_ / "demo.db";
  Put(database, "banco de dados");
  // The hard link and the symlink reach the same bytes under other names.
  fs::create_hard_link(database, folder_ / "outro-nome.db");
  fs::create_symlink(database, folder_ / "atalho.db");
  {
    const TProtectedFile open(database);
    for (const char* name : {"demo.db", "outro-nome.db", "atalho.db"}) {
      try {
        WriteOutputFile(folder_ / name, "ESC/P");
        ADD_FAILURE() << name << " was written";
      } catch (const EOutputFileError& e) {
        EXPECT_NE(std::string(e.what()).find("banco de dados aberto"), std::string::npos) << e.what();
      }
    }
    EXPECT_EQ(Read(database), "banco de dados");
  }
  // Once the protection's scope ends, writing through the symlink changes the target and leaves
  // the link a link.
  WriteOutputFile(folder_ / "atalho.db", "livre");
  EXPECT_EQ(Read(database), "livre");
  EXPECT_TRUE(fs::is_symlink(folder_ / "atalho.db"));
}

TEST_F(OutputFileTest, AFifoWithoutAReaderIsRefusedAndAReaderThatLeavesIsAWriteError) {
  const fs::path fifo = folder_ / "porta";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  try {
    TOutputFile output(fifo);
    ADD_FAILURE() << "a FIFO without a reader was opened";
  } catch (const EOutputFileError& e) {
    EXPECT_NE(std::string(e.what()).find("nenhum programa está lendo"), std::string::npos) << e.what();
  }

  // O_NONBLOCK lets the reader open without waiting for a writer.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  TOutputFile output(fifo);
  output.Write("primeira parte");
  ::close(reader);
  // With the reader gone, the next Write fails instead of going unnoticed.
  EXPECT_THROW(output.Write("resto"), EOutputFileError);
  EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST_F(OutputFileTest, AFileThatCannotBeWrittenSaysWhy) {
  try {
    WriteOutputFile(folder_ / "nao-existe" / "ctrc.prn", "x");
    ADD_FAILURE();
  } catch (const EOutputFileError& e) {
    // The message carries the path and the system's reason.
    EXPECT_NE(std::string(e.what()).find("nao-existe/ctrc.prn\": No such file or directory"), std::string::npos)
        << e.what();
  }
  // The folder itself cannot be replaced by a file.
  EXPECT_THROW(WriteOutputFile(folder_, "x"), EOutputFileError);
}

}  // namespace
}  // namespace vcl
