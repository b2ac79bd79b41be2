/*
 * Tests how a port name becomes a print target and how TPrinterOutput delivers a job's bytes to
 * it. PrinterTargetOf sorts names into a spooler queue, a device path or a plain file. Send opens
 * an output, writes and closes it, and the tests check what lands on disk. FakeSpooler puts a
 * shell script named lp first on PATH so that queue jobs can be inspected through the files it
 * writes.
 */
#include "platform/print/PrinterPort.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "TempDirectory.h"
#include "platform/print/EPrintError.h"

namespace vcl {
namespace {

void Send(const TPrinterTarget& target, std::string_view bytes) {
  TPrinterOutput output(target);
  output.Write(bytes);
  output.Close();
}

TEST(PrinterPort, PortNamesMapToTheirTargets) {
  const struct {
    const char* Port;
    const char* LptQueue;
    TPrinterTarget Target;
  } cases[] = {
      {"LPT1", "", {TPrinterTargetKind::Queue, ""}},
      {"LPT1", "matricial", {TPrinterTargetKind::Queue, "matricial"}},
      {"lpt2", "epson-fx_2190@escritorio", {TPrinterTargetKind::Queue, "epson-fx_2190@escritorio"}},
      {"PRN", "matricial", {TPrinterTargetKind::Queue, "matricial"}},
      {"queue:expedicao", "matricial", {TPrinterTargetKind::Queue, "expedicao"}},
      {"/dev/lp0", "", {TPrinterTargetKind::Device, "/dev/lp0"}},
      {"/dev/usb/lp0", "", {TPrinterTargetKind::Device, "/dev/usb/lp0"}},
      {"/var/spool/ctrc.prn", "", {TPrinterTargetKind::File, "/var/spool/ctrc.prn"}},
      {"ctrc.prn", "", {TPrinterTargetKind::File, "ctrc.prn"}},
      {"LPT10", "", {TPrinterTargetKind::File, "LPT10"}},
      {"LPT1.txt", "", {TPrinterTargetKind::File, "LPT1.txt"}},
  };
  // LPT with one digit and PRN, in any case, go to the queue given as the second argument; a
  // queue: prefix names its own queue; paths under /dev are devices; anything else, LPT10 and
  // LPT1.txt included, is a file.
  for (const auto& c : cases) EXPECT_EQ(PrinterTargetOf(c.Port, c.LptQueue), c.Target) << c.Port;
}

TEST(PrinterPort, BadPortsAndQueueNamesAreRefused) {
  const struct {
    const char* Port;
    const char* LptQueue;
  } cases[] = {
      {"", ""},
      {"queue:", ""},
      {"queue:-dother", ""},
      {"queue:two words", ""},
      {"queue:a;rm", ""},
      {"LPT1", "-o"},
      {"LPT1", "a/b"},
  };
  for (const auto& c : cases) {
    // Refused: an empty port or queue name, and queue names that begin with a dash or hold a
    // space, a semicolon or a slash.
    EXPECT_THROW(PrinterTargetOf(c.Port, c.LptQueue), EPrintError) << c.Port << " / " << c.LptQueue;
  }
}

TEST(PrinterPort, FileIsCreatedOrReplacedWithTheBytes) {
  TempDirectory directory;
  const std::string path = directory.File("ctrc.prn");
  std::ofstream(path) << "an older and longer job";
  const std::string bytes("\x1b@ab\0\x0c", 6);
  Send({TPrinterTargetKind::File, path}, bytes);
  // The older, longer contents are gone, and the NUL inside the 6-byte job survives because the
  // string is built with an explicit length.
  EXPECT_EQ(ReadFile(path), bytes);
}

TEST(PrinterPort, AJobDroppedBeforeItsEndLeavesTheOldFileWhole) {
  TempDirectory directory;
  const std::string path = directory.File("ctrc.prn");
  std::ofstream(path) << "the previous job";
  {
    TPrinterOutput output({TPrinterTargetKind::File, path});
    // The output is destroyed here without Close.
    output.Write("half of a j");
  }
  EXPECT_EQ(ReadFile(path), "the previous job");
  // Only the target is left in the directory, so no partial temporary file remains.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.Path()), {}), 1);
}

TEST(PrinterPort, DeviceMustExist) {
  TempDirectory directory;
  const std::string missing = directory.File("lp0");
  EXPECT_THROW(Send({TPrinterTargetKind::Device, missing}, "x"), EPrintError);
  // The failed send does not create the device path.
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_NO_THROW(Send({TPrinterTargetKind::Device, "/dev/null"}, "x"));
}

TEST(PrinterPort, UnwritableFileRaisesNamingIt) {
  try {
    Send({TPrinterTargetKind::File, "/nonexistent-dir/ctrc.prn"}, "x");
    FAIL() << "writing into a missing directory must fail";
  } catch (const EPrintError& error) {
    EXPECT_NE(error.Message().find("\"/nonexistent-dir/ctrc.prn\""), std::string::npos) << error.Message();
  }
}

// Puts a stand-in `lp` first on PATH: it records its arguments and what it reads, and exits with `status`.
class FakeSpooler : public ::testing::Test {
 protected:
  void Install(int status) {
    const std::string script = directory_.File("lp");
    std::ofstream(script) << "#!/bin/sh\n"
                          << "printf '%s\\n' \"$@\" > '" << directory_.File("arguments") << "'\n"
                          << "cat > '" << directory_.File("job") << "'\n"
                          << "env > '" << directory_.File("environment") << "'\n"
                          << "exit " << status << "\n";
    ::chmod(script.c_str(), 0755);
    // PATH keeps the old directories after the script's own, so the script still finds printf, cat
    // and env.
    oldPath_ = std::getenv("PATH");
    ::setenv("PATH", (directory_.Path().string() + ":" + oldPath_).c_str(), 1);
  }
  void TearDown() override {
    if (!oldPath_.empty()) ::setenv("PATH", oldPath_.c_str(), 1);
  }

  TempDirectory directory_;
  std::string oldPath_;
};

TEST_F(FakeSpooler, QueueGetsTheRawBytesOnStandardInput) {
  Install(0);
  const std::string bytes("\x1b@\x1bP\x0fSao Paulo\x0c", 15);
  Send({TPrinterTargetKind::Queue, "matricial"}, bytes);
  EXPECT_EQ(ReadFile(directory_.File("job")), bytes);
  // The script wrote one argument per line: the job goes to lp with -s, -o raw and -d followed by
  // the queue name.
  EXPECT_EQ(ReadFile(directory_.File("arguments")), "-s\n-o\nraw\n-d\nmatricial\n");
}

TEST_F(FakeSpooler, TheSpoolerGetsOnlyTheEnvironmentItNeeds) {
  Install(0);
  ::setenv("KOVRA_ROLE_PASSWORD", "segredo", 1);
  ::setenv("CUPS_SERVER", "impressoras.local", 1);
  Send({TPrinterTargetKind::Queue, "matricial"}, "x");
  ::unsetenv("KOVRA_ROLE_PASSWORD");
  ::unsetenv("CUPS_SERVER");
  const std::string environment = ReadFile(directory_.File("environment"));
  // A variable the spooler has no use for is not passed on, while the spooler server setting and
  // PATH are.
  EXPECT_EQ(environment.find("segredo"), std::string::npos) << environment;
  EXPECT_NE(environment.find("CUPS_SERVER=impressoras.local\n"), std::string::npos) << environment;
  EXPECT_NE(environment.find("PATH=" + directory_.Path().string()), std::string::npos) << environment;
}

TEST_F(FakeSpooler, DefaultQueueNamesNoDestination) {
  Install(0);
  Send({TPrinterTargetKind::Queue, ""}, "x");
  // An empty queue name drops -d and its argument.
  EXPECT_EQ(ReadFile(directory_.File("arguments")), "-s\n-o\nraw\n");
}

TEST_F(FakeSpooler, RefusedJobRaises) {
  Install(1);
  // The script's exit status of 1 becomes an EPrintError.
  EXPECT_THROW(Send({TPrinterTargetKind::Queue, "matricial"}, "x"), EPrintError);
}

}  // namespace
}  // namespace vcl
