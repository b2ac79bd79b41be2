#include "database/tool/Commands.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "database/Database.h"
#include "database/tool/ResultTable.h"
#include "platform/core/Exceptions.h"
#include "platform/sqlite/SqliteConnection.h"

namespace kovra::database::tool {
namespace {

// Creates an empty file, failing when one exists already ("x": exclusive), so that an existing database is
// never touched, even by a second creation started at the same moment.
bool CreateEmptyFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wx");
  if (!file) return false;
  std::fclose(file);
  return true;
}

void RemoveDatabaseFiles(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  std::filesystem::remove(path + "-journal", ignored);
}

void Fill(const std::string& path, int scale, const std::string& rolePassword) {
  InstallRoutines();
  auto connection = vcl::sqlite::Connect(path);
  CreateSchema(*connection);
  SetRolePassword(*connection, rolePassword);
  FillDemoData(*connection, DemoScale::Times(scale));
}

}  // namespace

int CreateDatabase(const std::string& path, int scale, const std::string& rolePassword, std::ostream& out,
                   std::ostream& err) {
  if (rolePassword.empty()) {
    err << "kovra-db: set " << kRolePasswordVariable << " to the password of the role KOVRA_USER\n";
    return kUsageError;
  }
  if (std::filesystem::exists(path) || !CreateEmptyFile(path)) {
    err << "kovra-db: " << path << ": the file exists already or cannot be created; nothing was changed\n";
    return kFailure;
  }
  try {
    Fill(path, scale, rolePassword);
  } catch (const std::exception& e) {
    RemoveDatabaseFiles(path);
    err << "kovra-db: " << path << ": the database could not be created: " << e.what() << '\n';
    return kFailure;
  }
  const DemoScale demo = DemoScale::Times(scale);
  out << "Created " << path << " with " << demo.FreightDocuments << " freight documents and " << demo.CommissionTypes
      << " commission types.\n";
  return kSuccess;
}

int RunStatement(const std::string& path, const std::string& sql, bool tabSeparated, std::ostream& out,
                 std::ostream& err) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    err << "kovra-db: " << path << ": no such database file\n";
    return kFailure;
  }
  try {
    InstallRoutines();
    auto connection = vcl::sqlite::Connect(path);
    auto statement = connection->Prepare(sql);
    statement->Execute();
    if (statement->ColumnCount() == 0) {
      const auto changed = statement->RowsAffected();
      out << changed << (changed == 1 ? " row" : " rows") << " changed.\n";
      return kSuccess;
    }
    std::vector<std::string> columns;
    for (int c = 0; c < statement->ColumnCount(); ++c) columns.push_back(statement->Column(c).Name);
    ResultTable table(columns);
    while (statement->Fetch()) {
      std::vector<vcl::Variant> values;
      for (int c = 0; c < statement->ColumnCount(); ++c) values.push_back(statement->Value(c));
      table.AddRow(values);
    }
    if (tabSeparated) {
      table.PrintTabSeparated(out);
    } else {
      table.PrintAligned(out);
    }
    return kSuccess;
  } catch (const std::exception& e) {
    err << "kovra-db: " << e.what() << '\n';
    return kFailure;
  }
}

}  // namespace kovra::database::tool
