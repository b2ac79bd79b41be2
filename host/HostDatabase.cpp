#include "host/HostDatabase.h"

#include <cstdio>
#include <stdexcept>

#include "database/Database.h"
#include "platform/sqlite/SqliteConnection.h"

namespace kovra::host {

namespace {

// Creates the file exclusively, so that an existing database is never overwritten.
void CreateWithDemoData(const std::filesystem::path& file, const std::string& rolePassword) {
  if (rolePassword.empty())
    throw std::invalid_argument("the database " + file.string() +
                                " does not exist; set KOVRA_ROLE_PASSWORD to create it with the demo data");
  std::FILE* created = std::fopen(file.c_str(), "wx");
  if (!created) throw std::runtime_error("cannot create the database " + file.string());
  std::fclose(created);
  try {
    auto connection = vcl::sqlite::Connect(file.string());
    database::CreateSchema(*connection);
    database::SetRolePassword(*connection, rolePassword);
    database::FillDemoData(*connection, database::DemoScale{});
  } catch (...) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    std::filesystem::remove(file.string() + "-journal", ignored);
    throw;
  }
}

}  // namespace

THostDatabase::THostDatabase(const std::filesystem::path& file, const std::string& rolePassword) {
  database::InstallRoutines();
  std::error_code error;
  if (!std::filesystem::exists(file, error)) {
    CreateWithDemoData(file, rolePassword);
    created_ = true;
  }
  if (!std::filesystem::is_regular_file(file, error))
    throw std::runtime_error(file.string() + " is not a database file");
  connection_ = vcl::sqlite::Connect(file.string());
  handle_ = vcl::Session().RegisterConnection(*connection_);
}

THostDatabase::~THostDatabase() { vcl::Session().UnregisterConnection(handle_); }

}  // namespace kovra::host
