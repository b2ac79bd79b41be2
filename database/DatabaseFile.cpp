#include "database/DatabaseFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <stdexcept>

#include "database/Sql.h"
#include "platform/core/Exceptions.h"
#include "platform/sqlite/SqliteConnection.h"

namespace kovra::database {
namespace {

// Written last, in a table of its own, so that a database whose creation stopped half-way has none.
void MarkComplete(vcl::IDriverConnection& connection) {
  InTransaction(connection, [&] {
    Execute(connection, "CREATE TABLE KOVRA.INSTALACAO_CONCLUIDA (CONCLUIDA_EM DATE NOT NULL)");
    Execute(connection, "INSERT INTO KOVRA.INSTALACAO_CONCLUIDA (CONCLUIDA_EM) VALUES (SYSDATE)");
  });
}

bool IsComplete(vcl::IDriverConnection& connection) {
  try {
    return SelectValue(connection, "SELECT COUNT(*) FROM KOVRA.INSTALACAO_CONCLUIDA").AsInteger() == 1;
  } catch (const vcl::EDatabaseError&) {
    return false;
  }
}

// Hidden and named after the database, so that what a killed creation left shows what it was.
std::filesystem::path TemporaryBeside(const std::filesystem::path& path) {
  std::random_device entropy;
  return path.parent_path() / ("." + path.filename().string() + "." + std::to_string(entropy()) + ".tmp");
}

void RemoveDatabaseFiles(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  std::filesystem::remove(path.string() + "-journal", ignored);
}

// A link, not a rename: a file that took the name meanwhile is refused instead of replaced.
void PutInPlace(const std::filesystem::path& temporary, const std::filesystem::path& path) {
  if (::link(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    throw std::runtime_error(error == EEXIST ? "the file exists already"
                                             : "cannot be put in place: " + std::string(std::strerror(error)));
  }
  ::unlink(temporary.c_str());
}

}  // namespace

void CreateDatabaseFile(const std::filesystem::path& path, const DemoScale& scale, const std::string& rolePassword) {
  std::error_code error;
  if (std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
    throw std::runtime_error("the file exists already");
  }
  const std::filesystem::path temporary = TemporaryBeside(path);
  try {
    {
      InstallRoutines();
      auto connection = vcl::sqlite::Connect(temporary.string());
      CreateSchema(*connection);
      SetRolePassword(*connection, rolePassword);
      FillDemoData(*connection, scale);
      MarkComplete(*connection);
    }
    PutInPlace(temporary, path);
  } catch (...) {
    RemoveDatabaseFiles(temporary);
    throw;
  }
}

std::unique_ptr<vcl::IDriverConnection> OpenDatabaseFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::exists(path, error))
    throw vcl::EDatabaseError("O banco de dados \"" + path.string() + "\" não existe; crie-o com kovra-db create");
  InstallRoutines();
  auto connection = vcl::sqlite::ConnectExisting(path.string());
  if (!IsComplete(*connection)) {
    throw vcl::EDatabaseError("O banco de dados \"" + path.string() +
                              "\" está incompleto: sua criação foi interrompida; apague-o e crie-o de novo");
  }
  return connection;
}

}  // namespace kovra::database
