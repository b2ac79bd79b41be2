#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Variant.h"
#include "platform/data/Driver.h"
#include "platform/data/Session.h"
#include "tests/support/TestDatabase.h"

namespace kovra::test {

using vcl::test::kRolePassword;

// A folder of its own under the system's temporary folder, removed with everything in it.
class TTemporaryFolder {
 public:
  TTemporaryFolder();
  ~TTemporaryFolder();
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Forwards to a real connection and records the text of every statement prepared through it.
class TRecordingConnection : public vcl::IDriverConnection {
 public:
  explicit TRecordingConnection(vcl::IDriverConnection& target) : target_(target) {}
  std::unique_ptr<vcl::IDriverStatement> Prepare(const std::string& sql) override {
    Statements.push_back(sql);
    return target_.Prepare(sql);
  }
  void StartTransaction() override { target_.StartTransaction(); }
  void Commit() override { target_.Commit(); }
  void Rollback() override { target_.Rollback(); }
  bool InTransaction() const override { return target_.InTransaction(); }

  std::vector<std::string> Statements;

 private:
  vcl::IDriverConnection& target_;
};

// An empty Kovra database (schema, reference rows and the role password vcl::test::kRolePassword) on a file of its
// own, with the host's connection to it registered; the name "Data_Base" is left to the module.
class TTestDatabase : public vcl::test::TestDatabase {
 public:
  TTestDatabase() : TestDatabase("module", vcl::test::TestContents::Schema, vcl::test::DataBaseName::LeftFree) {}

  // A company row with the code, name and logo given.
  void AddCompany(int code, const std::string& name, const vcl::Variant& logo = vcl::Variant::Null());
};

// Writes an installation settings file (owner-only unless mode says otherwise) and points KOVRA_CONFIG at it for
// as long as this lives.
class TInstallationFile {
 public:
  TInstallationFile(const std::filesystem::path& file, const std::string& text,
                    std::filesystem::perms mode = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  ~TInstallationFile();
  const std::filesystem::path& Path() const { return file_; }

 private:
  std::filesystem::path file_;
};

}  // namespace kovra::test
