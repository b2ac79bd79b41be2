#include <malloc.h>
#include <sqlite3.h>

#include <charconv>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "database/tool/Commands.h"

namespace {

using namespace kovra::database::tool;

constexpr const char* kUsage =
    "Usage:\n"
    "  kovra-db create FILE|URI [--scale N]\n"
    "      Creates the database FILE, or the database on a PostgreSQL server named by its URI\n"
    "      (postgresql://HOST/DATABASE, the password in ~/.pgpass), with its schema and demo data.\n"
    "      Scale N (default 1) makes 200*N freight documents and 20*N commission types. The password\n"
    "      of the role KOVRA_USER is read from the environment variable KOVRA_ROLE_PASSWORD. An existing\n"
    "      FILE, or a server database created before, is refused; on any failure nothing is left behind.\n"
    "  kovra-db sql FILE|URI \"STATEMENT\" [--tsv]\n"
    "      Runs one Oracle-dialect statement on the database FILE or URI. A query prints its rows as a\n"
    "      table, or tab-separated with --tsv; any other statement prints the number of rows it changed.\n";

int UsageError(const std::string& problem) {
  std::cerr << "kovra-db: " << problem << "\n" << kUsage;
  return kUsageError;
}

bool ParseScale(const std::string& text, int& scale) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), scale);
  return ec == std::errc() && end == text.data() + text.size() && scale >= 1 && scale <= 10000;
}

int Create(const std::vector<std::string>& args) {
  int scale = 1;
  if (args.size() == 4 && args[2] == "--scale") {
    if (!ParseScale(args[3], scale)) return UsageError("the scale must be a whole number from 1 to 10000");
  } else if (args.size() != 2) {
    return UsageError("create takes a file name or URI and, optionally, --scale N");
  }
  // Each statement of the creation frees what it used. With the C library's default threshold the freed top of
  // the heap went back to the kernel after nearly every statement, to be faulted in again by the next: three
  // quarters of the creation's time, growing faster than the scale.
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  // SQLite's count of the memory it holds takes a global lock on every allocation and release; nothing here reads it.
  sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
  const char* password = std::getenv(kRolePasswordVariable);
  return CreateDatabase(args[1], scale, password ? password : "", std::cout, std::cerr);
}

int Sql(const std::vector<std::string>& args) {
  const bool tsv = args.size() == 4 && args[3] == "--tsv";
  if (args.size() != 3 && !tsv) return UsageError("sql takes a file name or URI, one statement and, optionally, --tsv");
  return RunStatement(args[1], args[2], tsv, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return UsageError("no command given");
  if (args[0] == "create") return Create(args);
  if (args[0] == "sql") return Sql(args);
  if (args[0] == "--help" || args[0] == "help") {
    std::cout << kUsage;
    return kSuccess;
  }
  return UsageError("unknown command '" + args[0] + "'");
}
