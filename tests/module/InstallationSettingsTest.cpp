#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/Exceptions.h"
#include "session/InstallationSettings.h"
#include "tests/module/ModuleTestSupport.h"

namespace kovra::test {
namespace {

namespace fs = std::filesystem;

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
  TInstallationFile file(folder.Path() / "modulo.conf",
                         "# module\n\nserver name = /var/lib/kovra/kovra.db\nUSER NAME=kovra\r\n; comment\n"
                         "Password=segredo=1\nROLE PASSWORD=ABC123\n");
  EXPECT_EQ(InstallationSettingsPath(), file.Path());
  const TInstallationSettings settings = ReadInstallationSettings();
  EXPECT_EQ(settings.ServerName, "/var/lib/kovra/kovra.db");
  EXPECT_EQ(settings.UserName, "kovra");
  EXPECT_EQ(settings.Password, "segredo=1");
  EXPECT_EQ(settings.RolePassword, "ABC123");
}

TEST(InstallationSettingsTest, AFileOthersCanReadIsRefused) {
  TTemporaryFolder folder;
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
  EXPECT_NE(RefusalOf(folder.Path() / "nao-existe.conf").find("nao-existe.conf"), std::string::npos);
  TInstallationFile file(folder.Path() / "modulo.conf", "USER NAME=kovra\nPASSWRD=segredo\n");
  const std::string refusal = RefusalOf(file.Path());
  EXPECT_NE(refusal.find("linha 2"), std::string::npos) << refusal;
  EXPECT_EQ(refusal.find("segredo"), std::string::npos);
}

}  // namespace
}  // namespace kovra::test
