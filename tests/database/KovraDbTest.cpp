/*
 * Runs the command-line database tool as a child process and checks its output, exit codes and the
 * files it leaves. KovraDbTest gives each test its own empty temporary directory. Run forks, sends
 * the child's stdout and stderr to files in that directory, sets or clears the role password in
 * the environment and can cap file size. It then execs the program and collects the exit status
 * and both outputs. In the cases shown, exit code 1 marks a failed operation and 2 a usage error.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// exitCode stays -1 when the child did not exit normally, for example when a signal ended it.
struct Outcome {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Reads the whole file as raw bytes. For a missing file the stream yields nothing, so the result
// is an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class KovraDbTest : public ::testing::Test {
 protected:
  static constexpr const char* kPassword = "R0LEPASSWORDFORTHECLITESTS123";

  void SetUp() override {
    // The process id and test name keep parallel runs and separate tests from sharing files.
    // remove_all clears anything an earlier run left behind.
    dir_ = fs::temp_directory_path() / ("kovra_db_cli_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs kovra-db directly (no shell) with `args`; the role password is in its environment when given.
  // `fileSizeLimit` (bytes, 0 for none) makes every write beyond it fail, as a full disk would.
  Outcome Run(const std::vector<std::string>& args, const char* password = kPassword, rlim_t fileSizeLimit = 0) {
    const fs::path out = dir_ / "stdout.txt";
    const fs::path err = dir_ / "stderr.txt";
    const pid_t child = fork();
    // Only the child runs this branch; it replaces itself with the program at execv.
    if (child == 0) {
      const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(outFd, STDOUT_FILENO);
      dup2(errFd, STDERR_FILENO);
      // Passing nullptr removes the variable inherited from the test process, so the program sees
      // no password at all.
      if (password) {
        setenv("KOVRA_ROLE_PASSWORD", password, 1);
      } else {
        unsetenv("KOVRA_ROLE_PASSWORD");
      }
      // RLIMIT_FSIZE makes writes beyond the limit fail. Ignoring SIGXFSZ turns the signal that
      // would otherwise kill the process into a write error the program must handle.
      if (fileSizeLimit) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{fileSizeLimit, fileSizeLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
      }
      // argv[0] is the program path, followed by the arguments and a terminating null, as execv
      // requires. const_cast is needed because execv takes char* elements.
      std::vector<char*> argv{const_cast<char*>(KOVRA_DB_PROGRAM)};
      for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      execv(KOVRA_DB_PROGRAM, argv.data());
      // Reached only if execv failed. _exit leaves without running the copied test process's exit
      // handlers.
      _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // WEXITSTATUS is meaningful only when WIFEXITED holds; otherwise -1 is reported.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
  }

  std::string Database() const { return (dir_ / "demo.db").string(); }

  fs::path dir_;
};

TEST_F(KovraDbTest, CreatesAndQueriesADatabase) {
  // Without --scale, creation reports 200 freight documents and 20 commission types.
  const Outcome created = Run({"create", Database()});
  ASSERT_EQ(created.exitCode, 0) << created.err;
  EXPECT_EQ(created.out, "Created " + Database() + " with 200 freight documents and 20 commission types.\n");

  const Outcome table = Run({"sql", Database(),
                             "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM KOVRA_FIS.EMPRESA"
                             " WHERE CODIGO_EMPRESA <= 2 ORDER BY 1"});
  ASSERT_EQ(table.exitCode, 0) << table.err;
  // Table output pads each column to its widest value, right-aligns numbers, and ends with the row
  // count.
  EXPECT_EQ(table.out,
            "CODIGO_EMPRESA | RAZAO_SOCIAL\n"
            "---------------+--------------------------------------\n"
            "             1 | Frigorífico Kovra Ltda\n"
            "             2 | Kovra Distribuidora de Alimentos Ltda\n"
            "(2 rows)\n");

  const Outcome tsv = Run(
      {"sql", Database(), "SELECT CODIGO_LINHA, DESCRICAO FROM KOVRA_VEN.LINHA WHERE SEQUENCIAL_LINHA = 4", "--tsv"});
  ASSERT_EQ(tsv.exitCode, 0) << tsv.err;
  // --tsv prints the header and rows separated by tabs, with no row count. The code "04" keeps its
  // leading zero because it is text.
  EXPECT_EQ(tsv.out, "CODIGO_LINHA\tDESCRICAO\n04\tAVES\n");

  const Outcome update = Run({"sql", Database(), "UPDATE KOVRA.CONFIG_KOVRA SET UTILIZA_ICMS_ST_ANTECIPADO = 1"});
  ASSERT_EQ(update.exitCode, 0) << update.err;
  // A statement that is not a query reports how many rows it changed.
  EXPECT_EQ(update.out, "1 row changed.\n");
}

TEST_F(KovraDbTest, RolePasswordOfTheEnvironmentIsTheOneThatWorks) {
  ASSERT_EQ(Run({"create", Database(), "--scale", "1"}).exitCode, 0);
  // The password that was in the environment at creation is the one SET ROLE accepts.
  EXPECT_EQ(Run({"sql", Database(), std::string("SET ROLE KOVRA_USER IDENTIFIED BY ") + kPassword}).exitCode, 0);
  const Outcome wrong = Run({"sql", Database(), "SET ROLE KOVRA_USER IDENTIFIED BY OTHERPASSWORD"});
  EXPECT_EQ(wrong.exitCode, 1);
  EXPECT_EQ(wrong.err, "kovra-db: ORA-01979: missing or invalid password for role 'KOVRA_USER'\n");
  // The password's bytes must appear nowhere in the database file.
  EXPECT_EQ(ReadFile(Database()).find(kPassword), std::string::npos);
}

TEST_F(KovraDbTest, CreationWithoutRolePasswordIsRefused) {
  // With no password variable, creation stops as a usage error, names the variable and creates no
  // file.
  const Outcome outcome = Run({"create", Database()}, nullptr);
  EXPECT_EQ(outcome.exitCode, 2);
  EXPECT_NE(outcome.err.find("KOVRA_ROLE_PASSWORD"), std::string::npos);
  EXPECT_FALSE(fs::exists(Database()));
}

TEST_F(KovraDbTest, ARolePasswordOutsideTheRuleIsAUsageError) {
  // A password containing a semicolon and a space is refused as a usage error before any file
  // exists.
  const Outcome outcome = Run({"create", Database()}, "SENHA; DROP");
  EXPECT_EQ(outcome.exitCode, 2);
  EXPECT_NE(outcome.err.find("letras ou dígitos"), std::string::npos) << outcome.err;
  EXPECT_FALSE(fs::exists(Database()));
}

TEST_F(KovraDbTest, ExistingFileIsNeverOverwritten) {
  { std::ofstream(Database()) << "precious"; }
  const Outcome outcome = Run({"create", Database()});
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_NE(outcome.err.find("exists already"), std::string::npos) << outcome.err;
  EXPECT_EQ(ReadFile(Database()), "precious");
}

TEST_F(KovraDbTest, FailedCreationLeavesNoFileBehind) {
  // A 64 KiB file limit makes creation fail partway. Neither the database nor its journal may
  // remain afterwards.
  const Outcome outcome = Run({"create", Database()}, kPassword, 64 * 1024);
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_NE(outcome.err.find("could not be created"), std::string::npos) << outcome.err;
  EXPECT_TRUE(fs::is_empty(dir_ / "") || !fs::exists(Database()));
  EXPECT_FALSE(fs::exists(Database()));
  EXPECT_FALSE(fs::exists(Database() + "-journal"));
}

TEST_F(KovraDbTest, TheDatabaseIsReadableByItsOwnerOnly) {
  ASSERT_EQ(Run({"create", Database()}).exitCode, 0);
  // Of all permission bits, only owner read and owner write may be set.
  EXPECT_EQ(fs::status(Database()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

// Killed as hard as a program can be, once the creation is under way: the name stays free and a new creation
// succeeds.
TEST_F(KovraDbTest, AKilledCreationLeavesNoDatabaseUnderItsName) {
  // The child runs the program directly with scale 50, so creation lasts long enough to be killed
  // while it is running.
  const pid_t child = fork();
  if (child == 0) {
    setenv("KOVRA_ROLE_PASSWORD", kPassword, 1);
    const std::string database = Database();
    execl(KOVRA_DB_PROGRAM, KOVRA_DB_PROGRAM, "create", database.c_str(), "--scale", "50", nullptr);
    _exit(127);
  }
  // Creation builds its data in a hidden file named ".demo.db." plus a suffix in the same
  // directory. That file appearing shows the work has started.
  const auto underWay = [&] {
    for (const auto& entry : fs::directory_iterator(dir_))
      if (entry.path().filename().string().starts_with(".demo.db.")) return true;
    return false;
  };
  while (!underWay() && waitpid(child, nullptr, WNOHANG) == 0) usleep(1000);
  // SIGKILL cannot be caught, so the program gets no chance to clean up.
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_FALSE(fs::exists(Database()));
  // Nothing exists under the name, so a query fails with 1, and a new creation succeeds even if
  // the killed one's temporary file remains.
  EXPECT_EQ(Run({"sql", Database(), "SELECT 1 FROM DUAL"}).exitCode, 1);
  EXPECT_EQ(Run({"create", Database()}).exitCode, 0);
}

// Interrupted from the keyboard, by the system's shutdown or by a closed terminal: the program ends by the signal
// and removes the temporary file it was building.
TEST_F(KovraDbTest, AnInterruptedCreationRemovesItsTemporaryFile) {
  // Each catchable signal is tried in turn, with a fresh creation for each.
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    const pid_t child = fork();
    if (child == 0) {
      setenv("KOVRA_ROLE_PASSWORD", kPassword, 1);
      const std::string database = Database();
      execl(KOVRA_DB_PROGRAM, KOVRA_DB_PROGRAM, "create", database.c_str(), "--scale", "50", nullptr);
      _exit(127);
    }
    const auto leftovers = [&] {
      int count = 0;
      for (const auto& entry : fs::directory_iterator(dir_)) count += entry.path().filename().string().starts_with(".demo.db.");
      return count;
    };
    while (leftovers() == 0 && waitpid(child, nullptr, WNOHANG) == 0) usleep(1000);
    kill(child, signal);
    int status = 0;
    waitpid(child, &status, 0);
    // The program must remove its file and then end by the same signal rather than exit normally.
    // If creation finished before the signal arrived, this assertion says so.
    ASSERT_TRUE(WIFSIGNALED(status)) << "signal " << signal << ": the creation finished before it";
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_EQ(leftovers(), 0) << "signal " << signal;
    EXPECT_FALSE(fs::exists(Database()));
  }
}

// Refused before anything is written: no journal mode, no table, no journal file.
TEST_F(KovraDbTest, AFileThatIsNotOneOfOurDatabasesIsLeftAsItWas) {
  // Three files that are not the tool's databases: an SQLite file in WAL mode holding a table, an
  // empty file, and a text file.
  const fs::path foreign = dir_ / "outro.sqlite";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(foreign.c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "PRAGMA journal_mode = WAL; CREATE TABLE agenda (nome TEXT); INSERT INTO agenda VALUES ('x')",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
  { std::ofstream(dir_ / "vazio.db"); }
  { std::ofstream(dir_ / "texto.db") << "uma lista de compras\n"; }
  for (const char* name : {"outro.sqlite", "vazio.db", "texto.db"}) {
    const fs::path file = dir_ / name;
    const std::string before = ReadFile(file);
    // A CREATE TABLE would write to the file, so it has to be refused before anything is touched.
    const Outcome outcome = Run({"sql", file.string(), "CREATE TABLE KOVRA.T (N NUMBER)"});
    EXPECT_EQ(outcome.exitCode, 1) << name;
    EXPECT_NE(outcome.err.find("não é um banco de dados do Kovra"), std::string::npos) << outcome.err;
    // Each file must be byte-for-byte unchanged, and no journal may have been created.
    EXPECT_EQ(ReadFile(file), before) << name;
    EXPECT_FALSE(fs::exists(file.string() + "-journal")) << name;
  }
}

TEST_F(KovraDbTest, NumbersPrintInPlainDigitsAndNoByteOfAValueReachesTheTerminalAsACommand) {
  ASSERT_EQ(Run({"create", Database()}).exitCode, 0);
  // 0.5 * 200000 must print as 100000 and 0.00001 in plain digits. The text holds an escape, a
  // tab, byte 0xFF and a backslash.
  const std::string query = "SELECT 0.5 * 200000 N, 0.00001 F, 'a\x1b[2J\tb\xff\\' T FROM DUAL";
  const Outcome table = Run({"sql", Database(), query});
  ASSERT_EQ(table.exitCode, 0) << table.err;
  // In the table the escape and tab become spaces, 0xFF becomes "?", and the backslash stays.
  // Column widths follow the shown text.
  EXPECT_EQ(table.out,
            "N      | F       | T\n"
            "-------+---------+----------\n"
            "100000 | 0.00001 | a [2J b?\\\n"
            "(1 row)\n");
  const Outcome tsv = Run({"sql", Database(), query, "--tsv"});
  ASSERT_EQ(tsv.exitCode, 0) << tsv.err;
  // TSV escapes instead of replacing: \x1B, \t and \xFF appear as text and the backslash is
  // doubled, so the value can be recovered.
  EXPECT_EQ(tsv.out, "N\tF\tT\n100000\t0.00001\ta\\x1B[2J\\tb\\xFF\\\\\n");
}

// One misuse: the arguments, the expected exit code and the text stderr must start with.
struct BadInput {
  std::vector<std::string> args;
  int exitCode;
  std::string errorStart;
};

TEST_F(KovraDbTest, BadInputGetsAClearError) {
  ASSERT_EQ(Run({"create", Database()}).exitCode, 0);
  const std::string missing = (dir_ / "missing.db").string();
  // Covers a missing file, a syntax error, an unknown table and a missing SQL argument. Also a
  // scale of zero or a non-number, an unknown command, and no command at all.
  const std::vector<BadInput> cases = {
      {{"sql", missing, "SELECT 1 FROM DUAL"}, 1, "kovra-db: " + missing + ": no such database file"},
      {{"sql", Database(), "SELEC * FROM KOVRA_FIS.EMPRESA"}, 1, "kovra-db: ORA-"},
      {{"sql", Database(), "SELECT * FROM KOVRA_FIS.NAO_EXISTE"}, 1, "kovra-db: ORA-00942"},
      {{"sql", Database()}, 2, "kovra-db: sql takes"},
      {{"create", Database(), "--scale", "0"}, 2, "kovra-db: the scale must be"},
      {{"create", Database(), "--scale", "x"}, 2, "kovra-db: the scale must be"},
      {{"drop", Database()}, 2, "kovra-db: unknown command 'drop'"},
      {{}, 2, "kovra-db: no command given"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.errorStart);
    const Outcome outcome = Run(c.args);
    EXPECT_EQ(outcome.exitCode, c.exitCode);
    // A starts-with check on stderr; stdout must stay empty on every error.
    EXPECT_EQ(outcome.err.rfind(c.errorStart, 0), 0u) << outcome.err;
    EXPECT_TRUE(outcome.out.empty());
  }
  // Querying a missing file must not create it.
  EXPECT_FALSE(fs::exists(missing));
}

}  // namespace
