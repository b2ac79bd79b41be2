/*
 * Checks how the installation settings file is found and read. A valid file must give four named
 * settings, matched in any case. These are refused: files that others can read, files owned by
 * another user, missing files, unknown lines, and anything that is not a regular file. Each
 * refusal is caught as the platform exception, and its message is searched for a hint that must
 * never quote the password value. The path lookup depends on HOME and the configuration
 * environment variable, which one test changes and then sets back.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Exceptions.h"
#include "session/InstallationSettings.h"
#include "tests/module/ModuleTestSupport.h"

namespace kovra::test {
namespace {

namespace fs = std::filesystem;

// Returns the message of the exception the reader raises for the file, or an empty string when the
// read succeeds, so a test can search the refusal text; exceptions of any other type pass through.
std::string RefusalOf(const fs::path& file) {
  try {
    ReadInstallationSettings(file);
  } catch (const vcl::Exception& e) {
    return e.Message();
  }
  return "";
}

TEST(InstallationSettingsTest, ReadsTheFourSettingsByNameInAnyCase) {
  TTemporaryFolder folder;
  // Covers blank lines, comments opened by # or ;, names with spaces, mixed case, padding around
  // =, a CRLF ending, and a value that itself holds =, which must stay whole after the first =
  // splits the line.
  TInstallationFile file(folder.Path() / "modulo.conf",
                         "# module\n\nserver name = /var/lib/kovra/kovra.db\nUSER NAME=kovra\r\n; comment\n"
                         "Password=segredo=1\nROLE PASSWORD=ABC123\n");
  // The temporary file is where the default lookup points, so the read with no argument below uses
  // it.
  EXPECT_EQ(InstallationSettingsPath(), file.Path());
  const TInstallationSettings settings = ReadInstallationSettings();
  EXPECT_EQ(settings.ServerName, "/var/lib/kovra/kovra.db");
  EXPECT_EQ(settings.UserName, "kovra");
  EXPECT_EQ(settings.Password, "segredo=1");
  EXPECT_EQ(settings.RolePassword, "ABC123");
}

TEST(InstallationSettingsTest, AFileOthersCanReadIsRefused) {
  TTemporaryFolder folder;
  // Each single bit, added to owner read and write, is enough for a refusal; the message must
  // point to chmod 600 and must not leak the value.
  for (fs::perms others : {fs::perms::group_read, fs::perms::others_read, fs::perms::others_write}) {
    TInstallationFile file(folder.Path() / "modulo.conf", "PASSWORD=segredo\n",
                           fs::perms::owner_read | fs::perms::owner_write | others);
    const std::string refusal = RefusalOf(file.Path());
    EXPECT_NE(refusal.find("chmod 600"), std::string::npos) << refusal;
    EXPECT_EQ(refusal.find("segredo"), std::string::npos);
  }
}

TEST(InstallationSettingsTest, AMissingFileOrAnUnknownLineIsRefusedWithoutQuotingIt) {
  TTemporaryFolder folder;
  // A missing file is named in its refusal, while an unknown key is reported by line number only,
  // without its value.
  EXPECT_NE(RefusalOf(folder.Path() / "nao-existe.conf").find("nao-existe.conf"), std::string::npos);
  TInstallationFile file(folder.Path() / "modulo.conf", "USER NAME=kovra\nPASSWRD=segredo\n");
  const std::string refusal = RefusalOf(file.Path());
  EXPECT_NE(refusal.find("linha 2"), std::string::npos) << refusal;
  EXPECT_EQ(refusal.find("segredo"), std::string::npos);
}

TEST(InstallationSettingsTest, AByteOrderMarkBeforeTheFirstLineIsAllowed) {
  TTemporaryFolder folder;
  // The three bytes before the name must be skipped rather than becoming part of the first key.
  TInstallationFile file(folder.Path() / "modulo.conf", "\xEF\xBB\xBFSERVER NAME=/var/lib/kovra/kovra.db\n");
  EXPECT_EQ(ReadInstallationSettings(file.Path()).ServerName, "/var/lib/kovra/kovra.db");
}

TEST(InstallationSettingsTest, AFileOfAnotherUserIsRefused) {
  // Handing the file to another owner needs the superuser, so other runs skip.
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give a file to another user";
  TTemporaryFolder folder;
  TInstallationFile file(folder.Path() / "modulo.conf", "PASSWORD=segredo\n");
  // The file is given to a different user id, and the read must refuse it as belonging to someone
  // else.
  ASSERT_EQ(::chown(file.Path().c_str(), 65534, 65534), 0);
  const std::string refusal = RefusalOf(file.Path());
  EXPECT_NE(refusal.find("pertence a outro usuário"), std::string::npos) << refusal;
}

// A FIFO would hold the reading until something wrote into it.
TEST(InstallationSettingsTest, WhatIsNotARegularFileIsRefusedAtOnce) {
  TTemporaryFolder folder;
  const fs::path fifo = folder.Path() / "modulo.conf";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_NE(RefusalOf(fifo).find("não é um arquivo comum"), std::string::npos) << RefusalOf(fifo);
  // A folder at the path is refused with the same message as the FIFO.
  EXPECT_NE(RefusalOf(folder.Path()).find("não é um arquivo comum"), std::string::npos);
}

TEST(InstallationSettingsTest, WithoutHomeNoRelativeFolderIsTried) {
  // HOME and the configuration variable are saved so the loop can change them and they can be put
  // back afterwards.
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  const char* config = std::getenv("KOVRA_CONFIG");
  const std::string savedConfig = config ? config : "";
  ::unsetenv("KOVRA_CONFIG");
  // An unset, empty or relative HOME leaves no absolute folder to search, so the path lookup must
  // throw instead of resolving against the working directory.
  for (const char* value : {static_cast<const char*>(nullptr), "", "relativo"}) {
    if (value) {
      ::setenv("HOME", value, 1);
    } else {
      ::unsetenv("HOME");
    }
    EXPECT_THROW(InstallationSettingsPath(), vcl::Exception) << (value ? value : "unset");
  }
  ::setenv("HOME", home.c_str(), 1);
  // The configuration variable is set again only when it had a value before the test.
  if (config) ::setenv("KOVRA_CONFIG", savedConfig.c_str(), 1);
}

}  // namespace
}  // namespace kovra::test
