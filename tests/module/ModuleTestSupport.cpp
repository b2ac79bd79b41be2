#include "tests/module/ModuleTestSupport.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "database/Database.h"
#include "platform/sqlite/SqliteConnection.h"

namespace kovra::test {

TTemporaryFolder::TTemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kovra-module-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  path_ = pattern;
}

TTemporaryFolder::~TTemporaryFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

TTestDatabase::TTestDatabase() : file_(folder_.Path() / "kovra.db") {
  database::InstallRoutines();
  connection_ = vcl::sqlite::Connect(file_.string());
  database::CreateSchema(*connection_);
  database::SetRolePassword(*connection_, kRolePassword);
  handle_ = vcl::Session().RegisterConnection(*connection_);
}

TTestDatabase::~TTestDatabase() { vcl::Session().UnregisterConnection(handle_); }

void TTestDatabase::Run(const std::string& sql, const TBindings& bindings) {
  auto statement = connection_->Prepare(sql);
  for (const auto& [name, value] : bindings) statement->Bind(name, value);
  statement->Execute();
}

vcl::Variant TTestDatabase::Scalar(const std::string& sql, const TBindings& bindings) {
  auto statement = connection_->Prepare(sql);
  for (const auto& [name, value] : bindings) statement->Bind(name, value);
  statement->Execute();
  return statement->Fetch() ? statement->Value(0) : vcl::Variant::Null();
}

void TTestDatabase::AddCompany(int code, const std::string& name, const vcl::Variant& logo) {
  Run("INSERT INTO KOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, LOGOTIPO) VALUES (:c, :r, :cnpj, :logo)",
      {{"c", code}, {"r", name}, {"cnpj", "00.000.000/0001-0" + std::to_string(code % 10)}, {"logo", logo}});
}

TInstallationFile::TInstallationFile(const std::filesystem::path& file, const std::string& text,
                                     std::filesystem::perms mode)
    : file_(file) {
  std::ofstream(file_) << text;
  std::filesystem::permissions(file_, mode);
  setenv("KOVRA_CONFIG", file_.c_str(), 1);
}

TInstallationFile::~TInstallationFile() { unsetenv("KOVRA_CONFIG"); }

}  // namespace kovra::test
