/*
 * Supplies helpers for the module tests: a uniquely named temporary folder that is deleted
 * recursively on destruction, a company row insert, and a settings file whose path sits in
 * KOVRA_CONFIG while the object lives.
 */
#include "tests/module/ModuleTestSupport.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace kovra::test {

TTemporaryFolder::TTemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kovra-module-XXXXXX").string();
  // mkdtemp overwrites the trailing XXXXXX inside the buffer, so afterwards pattern holds the name
  // of the folder it created.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  path_ = pattern;
}

TTemporaryFolder::~TTemporaryFolder() {
  // The error_code overload keeps a failed removal from throwing out of a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TTestDatabase::AddCompany(int code, const std::string& name, const vcl::Variant& logo) {
  // The CNPJ ends in the code's last digit, so code 12 gives "00.000.000/0001-02", and codes 2 and
  // 12 share it.
  Exec("INSERT INTO KOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, LOGOTIPO) VALUES (:c, :r, :cnpj, :logo)",
       {{"c", code}, {"r", name}, {"cnpj", "00.000.000/0001-0" + std::to_string(code % 10)}, {"logo", logo}});
}

TInstallationFile::TInstallationFile(const std::filesystem::path& file, const std::string& text,
                                     std::filesystem::perms mode)
    : file_(file) {
  std::ofstream(file_) << text;
  std::filesystem::permissions(file_, mode);
  // The last argument 1 replaces any value KOVRA_CONFIG already has.
  setenv("KOVRA_CONFIG", file_.c_str(), 1);
}

TInstallationFile::~TInstallationFile() { unsetenv("KOVRA_CONFIG"); }

}  // namespace kovra::test
