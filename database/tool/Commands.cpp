/*
 * Carries out the tool's two commands, writing results to `out` and messages to `err`, and
 * returning an exit code. CreateDatabase checks the role password before anything touches the
 * database, then hands creation to CreateDatabaseAt and reports counts from DemoScale.
 * RunStatement opens an existing database and runs one statement. It then either reports the rows
 * changed or gathers every row into a ResultTable for printing.
 */
#include "database/tool/Commands.h"

#include <filesystem>

#include "database/DatabaseAddress.h"
#include "database/tool/ResultTable.h"
#include "platform/core/Exceptions.h"
#include "platform/data/RolePasswordRule.h"
#include "platform/postgres/PostgresConnection.h"

namespace kovra::database::tool {

int CreateDatabase(const std::string& path, int scale, const std::string& rolePassword, std::ostream& out,
                   std::ostream& err) {
  // An empty password, as when the variable is unset, is a usage error (2) rather than a failure
  // (1).
  if (rolePassword.empty()) {
    err << "kovra-db: set " << kRolePasswordVariable << " to the password of the role KOVRA_USER\n";
    return kUsageError;
  }
  if (!vcl::IsValidRolePassword(rolePassword)) {
    err << "kovra-db: " << kRolePasswordVariable << ": " << vcl::kRolePasswordRule << '\n';
    return kUsageError;
  }
  try {
    CreateDatabaseAt(path, DemoScale::Times(scale), rolePassword);
  } catch (const std::exception& e) {
    // A server's address is not repeated: one that carries a password is refused for that very reason.
    const std::string shown = vcl::postgres::IsServerAddress(path) ? "" : path + ": ";
    err << "kovra-db: " << shown << "the database could not be created: " << e.what() << "; nothing was changed\n";
    return kFailure;
  }
  // Built from the same scale the creation used, so the counts reported are the ones it made.
  const DemoScale demo = DemoScale::Times(scale);
  out << "Created " << path << " with " << demo.FreightDocuments << " freight documents and " << demo.CommissionTypes
      << " commission types.\n";
  return kSuccess;
}

int RunStatement(const std::string& path, const std::string& sql, bool tabSeparated, std::ostream& out,
                 std::ostream& err) {
  std::error_code error;
  // A server address skips the file check. A file must already exist, so a misspelt name is
  // reported before any connection is tried. The error_code overload keeps a filesystem error from
  // throwing; such a path then counts as not a file.
  if (!vcl::postgres::IsServerAddress(path) && !std::filesystem::is_regular_file(path, error)) {
    err << "kovra-db: " << path << ": no such database file\n";
    return kFailure;
  }
  try {
    auto connection = OpenDatabaseAt(path);
    auto statement = connection->Prepare(sql);
    statement->Execute();
    // A statement with no result columns is not a query; only then is RowsAffected reported.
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
