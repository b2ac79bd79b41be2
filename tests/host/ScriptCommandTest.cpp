/*
 * Runs script files through RunScripts on a demo database made once per test process, with the
 * real module. Run writes each named script into the suite folder and passes its path, or "-" for
 * the given standard input, capturing the exit code and both streams. The output lists each
 * failure as FILE:LINE: reason and ends with a line counting passed and failed scripts. Each
 * script runs on its own copy of the database, so one script's writes never reach the next.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "database/DatabaseFile.h"
#include "host/CommandLine.h"
#include "host/HostDatabase.h"
#include "host/script/ScriptCommand.h"

// Scripts run through the command on a demo database, with the real module loaded through dlopen.
namespace kovra::host {
namespace {

namespace fs = std::filesystem;

class ScriptCommandTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps test processes running at once apart.
    folder_ = fs::temp_directory_path() / ("kovra-script-test-" + std::to_string(getpid()));
    fs::create_directories(folder_);
    database::CreateDatabaseFile(folder_ / "demo.db", database::DemoScale{}, "SCRIPT2024ROLE");
  }
  static void TearDownTestSuite() { fs::remove_all(folder_); }

  struct TRun {
    int code;
    std::string out;
    std::string err;
  };

  // Writes each script that has a text into the folder under its name and runs them in order.
  static TRun Run(const std::vector<std::pair<std::string, std::optional<std::string>>>& scripts,
                  const std::string& input = {}) {
    std::vector<std::string> names;
    for (const auto& [name, text] : scripts) {
      // A nullopt text writes no file, so its path names a missing script; "-" is never written
      // and is passed as is.
      if (name != "-" && text) std::ofstream(folder_ / name) << *text;
      names.push_back(name == "-" ? name : (folder_ / name).string());
    }
    THostOptions options;
    options.Database = folder_ / "demo.db";
    options.Module = KOVRA_MODULE_PATH;
    std::istringstream in(input);
    std::ostringstream out, err;
    const int code = RunScripts(options, names, in, out, err);
    return {code, out.str(), err.str()};
  }

  static std::string Path(const std::string& name) { return (folder_ / name).string(); }

  static fs::path folder_;
};

fs::path ScriptCommandTest::folder_;

const char* const kFretes =
    "click M_Fretes_CTRC\n"
    "form F_Fretes_CTRC\n";

TEST_F(ScriptCommandTest, AScriptThatDoesWhatItSaysPasses) {
  // The UPDATE sets STATUS 'C' on 1001, so unticking cbCancelados and refreshing leaves 1002 as
  // the current row.
  const TRun run = Run({{"passa.script",
                         "# the list, a refused print and a printed selection\n"
                         "company 1\n"
                         "sql \"UPDATE KOVRA_PEC.FRETE_CTRC SET STATUS = 'C' WHERE CODIGO_EMPRESA = 1 AND NUMERO_CTRC = 1001\"\n"
                         "check sql \"SELECT STATUS FROM KOVRA_PEC.FRETE_CTRC WHERE CODIGO_EMPRESA = 1 AND NUMERO_CTRC = 1001\" = \"C\"\n" +
                             std::string(kFretes) +
                             "  check focus = DBLookupComboBox1\n"
                             "  untick cbCancelados\n"
                             "  click B_Atualiza\n"
                             "  check Q_Fretes field NUMERO_CTRC = 1002\n"
                             "  check B_Imprime_Tolvesk enabled = true\n"
                             "  check B_Imprime_Tolvesk caption = \"Imprimir modelo &1 (Tolvesk)\"\n"
                             "  click B_Imprime_Quindara\n"
                             "  message \"Selecione na lista os fretes a imprimir.\" icon information buttons ok answer ok\n"
                             "  click DBGrid1 row 1\n"
                             "  click DBGrid1 row 2 shift\n"
                             "  click B_Imprime_Quindara\n"
                             "  preview \"Emissão dos Fretes - Quindara\"\n"
                             "    check pages = 2\n"
                             "  end\n"
                             "end\n"}});
  EXPECT_EQ(run.code, kSuccess) << run.out << run.err;
  // When everything passes, only the count line is printed.
  EXPECT_EQ(run.out, "1 passed, 0 failed\n");
}

TEST_F(ScriptCommandTest, AFailedStepGivesTheFileTheLineAndTheReason) {
  struct TCase {
    std::string script;
    std::string report;  // after "FILE:"
  };
  const TCase cases[] = {
      {"check sql \"SELECT COUNT(*) FROM KOVRA_PEC.FRETE_CTRC WHERE CODIGO_EMPRESA = 1 AND NUMERO_CTRC = 1001\" = 2\n",
       "1: expected the query's value 2, found \"1\""},
      {std::string(kFretes) + "  check B_Fecha caption = \"Sair\"\nend\n",
       "3: expected B_Fecha caption \"Sair\", found \"&Fechar\""},
      {std::string(kFretes) + "  click B_Imprime_Tolvesk\nend\n",
       "3: expected no dialog, found message \"Selecione na lista os fretes a imprimir.\""},
      {std::string(kFretes) + "  click B_Imprime_Tolvesk\n  message \"Selecione.\"\nend\n",
       "3: expected message \"Selecione.\", found message \"Selecione na lista os fretes a imprimir.\""},
      {std::string(kFretes) + "  click B_Imprime_Tolvesk\n  message \"Selecione na lista os fretes a imprimir.\" "
                              "title \"Atenção\"\nend\n",
       "4: expected message \"Selecione na lista os fretes a imprimir.\" titled \"Atenção\", found \"Informação\""},
      {std::string(kFretes) + "  click B_Imprime_Tolvesk\n  message \"Selecione\\nna lista.\"\nend\n",
       "3: expected message \"Selecione\\nna lista.\", found message \"Selecione na lista os fretes a imprimir.\""},
      {std::string(kFretes) + "  click B_Atualiza\n  form F_Detalhe\n  end\nend\n",
       "4: expected form F_Detalhe, found none"},
      {"click M_Fretes_CTRC\n", "1: expected no dialog, found form F_Fretes_CTRC"},
      {"window F_Fretes_CTRC\nend\n", "1: expected form F_Fretes_CTRC open, found no such form open"},
      {std::string(kFretes) + "  click B_Nada\nend\n",
       "3: expected a component B_Nada of the kind asked for on form F_Fretes_CTRC, found none"},
      {std::string(kFretes) + "  check L_Empresa readonly = false\nend\n",
       "3: expected L_Empresa of form F_Fretes_CTRC with a readonly, found a TLabel"},
      {"call ex_impressao_frete_ctrc_tolvesk\n", "1: expected no dialog, found preview \"Emissão dos Fretes - Tolvesk\""},
      {"sql \"UPDATE NADA SET X = 1\"\n", ""},
      {"locale xx_NOWHERE.UTF-8\nclick M_Sair\n", "1: expected an installed locale xx_NOWHERE.UTF-8, found none"},
      {"click M_Fretes_CTRC\nform F_Fretes_CTRC\n", "2: expected end for form F_Fretes_CTRC, found the end of the script"},
      {std::string(kFretes) + "  choose DBLookupComboBox1 \"Nenhuma Ltda\"\nend\n",
       "3: expected an item \"Nenhuma Ltda\" in DBLookupComboBox1 of form F_Fretes_CTRC, found none"},
      {"call ex_tipo_comissao modal\nform F_Tipo_Comissao\nend\n",
       "3: expected form F_Tipo_Comissao closed at the end of its block, found it still open"},
      {"call ex_tipo_comissao modal\nform F_Tipo_Comissao\n  press Ctrl+P\n  close\nend\n",
       "3: expected no dialog, found report preview"},
      {"call ex_tipo_comissao modal\nform F_Tipo_Comissao\n  press Ctrl+P\n  report \"Listagem\"\n  end\n  close\nend\n",
       "4: expected report \"Listagem\", found report \"Visualização\""},
      {"call ex_tipo_comissao modal\nform F_Tipo_Comissao\n  press Ctrl+P\n  report \"Visualização\"\n"
       "    check page 1 text \"Nada\"\n  end\n  close\nend\n",
       "5: expected \"Nada\" printed on page 1 of the report, found it nowhere there"},
  };
  for (const TCase& c : cases) {
    const TRun run = Run({{"falha.script", c.script}});
    EXPECT_EQ(run.code, kFailure) << c.script;
    // An empty report, as for the failing UPDATE, checks only that the failure names this file.
    const std::string prefix = Path("falha.script") + ":" + c.report;
    EXPECT_EQ(run.out.substr(0, prefix.size()), prefix) << c.script;
    // One script run, one failure.
    EXPECT_TRUE(run.out.ends_with("\n0 passed, 1 failed\n")) << run.out;
  }
}

TEST_F(ScriptCommandTest, EachScriptRunsOnItsOwnCopyAndTheLastLineCountsThem) {
  const std::string change = "sql \"DELETE FROM KOVRA_PEC.FRETE_CTRC\"\n"
                             "check sql \"SELECT * FROM KOVRA_PEC.FRETE_CTRC\" rows 0\n";
  const std::string count = "check sql \"SELECT COUNT(*) FROM KOVRA_PEC.FRETE_CTRC WHERE CODIGO_EMPRESA = 1 AND NUMERO_CTRC = 1001\" = 1\n";
  // muda deletes every document, yet conta afterwards still counts 1 because each script has its
  // own copy; stdin fails and falta has no file, giving 2 passed and 2 failed.
  const TRun run = Run({{"muda.script", change}, {"-", ""}, {"conta.script", count}, {"falta.script", std::nullopt}},
                       "check sql \"SELECT 1 FROM DUAL\" = 2\n");
  EXPECT_EQ(run.code, kFailure);
  // Passing scripts print nothing; standard input is named <stdin>.
  EXPECT_EQ(run.out, "<stdin>:1: expected the query's value 2, found \"1\"\n" + Path("falta.script") +
                         ": expected a readable script file, found none\n2 passed, 2 failed\n");
}

// The local date `days` days from now, as the database writes it.
std::string LocalDate(int days) {
  // 86400 seconds per day: days -2 moves back 172800 seconds before converting to local time.
  const std::time_t then = std::time(nullptr) + static_cast<std::time_t>(days) * 86400;
  std::tm local{};
  localtime_r(&then, &local);
  char text[16];
  // The same day/month/year form as TO_CHAR with DD/MM/YYYY; the 10 characters fit the 16-byte
  // buffer.
  std::strftime(text, sizeof text, "%d/%m/%Y", &local);
  return text;
}

TEST_F(ScriptCommandTest, TheServerClockMovesForTheRestOfTheScript) {
  const std::string today = "check sql \"SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY') FROM DUAL\" = ";
  // After clock -2d, clock +3d expects today plus 3 and not plus 1, so each clock step is measured
  // from the real date and not added to the previous one.
  const TRun run = Run({{"relogio.script", today + "\"" + LocalDate(0) + "\"\n" + "clock -2d\n" + today + "\"" +
                                               LocalDate(-2) + "\"\n" + "clock +3d\n" + today + "\"" +
                                               LocalDate(3) + "\"\n"}});
  EXPECT_EQ(run.code, kSuccess) << run.out;
}

TEST_F(ScriptCommandTest, WithoutScriptsOrDatabaseNothingRuns) {
  THostOptions options;
  options.Database = folder_ / "nenhum.db";
  std::istringstream in;
  std::ostringstream out, err;
  // No script names is a usage error.
  EXPECT_EQ(RunScripts(options, {}, in, out, err), kUsageError);
  EXPECT_EQ(RunScripts(options, {"x.script"}, in, out, err), kFailure);
  // A missing database fails with its name and is not created.
  EXPECT_NE(err.str().find("nenhum.db does not exist"), std::string::npos) << err.str();
  EXPECT_FALSE(fs::exists(options.Database));
}

// A script changes the data it runs on: it runs on a copy, and a server's database, shared by every workstation, is
// never the one it changes.
TEST_F(ScriptCommandTest, AServersDatabaseIsNeverGivenToAScript) {
  THostOptions options;
  options.Database = "postgresql://servidor/kovra";
  std::istringstream in;
  std::ostringstream out, err;
  // A server URL is refused as a usage error before any script runs, writing nothing to out.
  EXPECT_EQ(RunScripts(options, {"x.script"}, in, out, err), kUsageError);
  EXPECT_NE(err.str().find("a server's database is not copied"), std::string::npos) << err.str();
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace kovra::host
