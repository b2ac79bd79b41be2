/*
 * Runs the listing command against a demo database built for each test in its own temporary
 * folder, then reads the PDF back as positioned words. Run puts --db and the listing command
 * before the given arguments and keeps the error stream for failure messages. Positions are
 * compared in PDF points with a tolerance of one point.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "database/Database.h"
#include "host/CommandLine.h"
#include "host/listing/ListingCommand.h"
#include "platform/sqlite/SqliteConnection.h"
#include "tests/support/PdfWords.h"

namespace kovra::host {
namespace {

namespace fs = std::filesystem;
using vcl::test::FindWord;

// 10 mm in points: 10 / 25.4 inches × 72 ≈ 28.35.
constexpr double kLeftMarginPoints = 10 / 25.4 * 72;

// The demo database in a folder of its own.
class ListingCommandTest : public ::testing::Test {
 protected:
  // The database is built step by step: routines installed, schema created, demo data filled; the
  // connection closes when the constructor ends.
  ListingCommandTest() {
    std::string pattern = (fs::temp_directory_path() / "kovra-listing-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    folder_ = pattern;
    database::InstallRoutines();
    auto connection = vcl::sqlite::Connect(Database().string());
    database::CreateSchema(*connection);
    database::FillDemoData(*connection, database::DemoScale{});
  }
  ~ListingCommandTest() override { fs::remove_all(folder_); }

  fs::path Database() const { return folder_ / "demo.db"; }

  int Run(const std::vector<std::string>& arguments) {
    std::vector<std::string> args = {"--db", Database().string(), "listing"};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::ostringstream out, err;
    const int code = ListingCommand(ParseCommandLine(args), out, err);
    errors_ = err.str();
    return code;
  }

  fs::path folder_;
  std::string errors_;
};

TEST_F(ListingCommandTest, APdfOfTheDemoDatabaseHoldsTheTitlesAndTheFirstRowWhereTheLayoutPutThem) {
  const fs::path pdf = folder_ / "empresas.pdf";
  ASSERT_EQ(Run({"--sql", "SELECT NOME_FANTASIA, CODIGO_EMPRESA FROM KOVRA_FIS.EMPRESA ORDER BY CODIGO_EMPRESA",
                 "--title", "Empresas", "--output", "pdf", pdf.string()}),
            kSuccess)
      << errors_;
  const auto words = vcl::test::PdfWords(pdf);
  ASSERT_NE(FindWord(words, "Listagem"), nullptr);
  ASSERT_NE(FindWord(words, "Empresas"), nullptr);
  const auto* nameTitle = FindWord(words, "NOME_FANTASIA");
  const auto* name = FindWord(words, "Kovra");
  const auto* codeTitle = FindWord(words, "CODIGO_EMPRESA");
  // The first row's company code, a number and so right-justified.
  const auto* code = FindWord(words, "1");
  ASSERT_TRUE(nameTitle && name && codeTitle && code);
  // Texts are left-justified at the column's left edge, the first column at the left margin; numbers are
  // right-justified at the column's right edge, title and value alike.
  EXPECT_NEAR(nameTitle->XMin, kLeftMarginPoints, 1.0);
  EXPECT_NEAR(name->XMin, kLeftMarginPoints, 1.0);
  EXPECT_NEAR(code->XMax, codeTitle->XMax, 1.0);
  EXPECT_GT(codeTitle->XMin, nameTitle->XMax);
  EXPECT_LT(nameTitle->YMax, name->YMin);  // the column header above the first row
  EXPECT_NE(FindWord(words, "Página:"), nullptr);
  EXPECT_NE(FindWord(words, "Emissão:"), nullptr);
}

TEST_F(ListingCommandTest, AStatementThatWritesIsRefusedAndTheDatabaseStaysAsItWas) {
  const fs::path pdf = folder_ / "nada.pdf";
  // A DELETE is refused with an ORA-16000 error and no PDF is written.
  EXPECT_EQ(Run({"--sql", "DELETE FROM KOVRA_FIS.EMPRESA", "--output", "pdf", pdf.string()}), kFailure);
  EXPECT_NE(errors_.find("ORA-16000"), std::string::npos) << errors_;
  EXPECT_FALSE(fs::exists(pdf));
  ASSERT_EQ(Run({"--sql", "SELECT COUNT(*) QUANTAS FROM KOVRA_FIS.EMPRESA", "--output", "pdf", pdf.string()}), kSuccess);
  // The count still prints 4 after the refused DELETE.
  EXPECT_NE(FindWord(vcl::test::PdfWords(pdf), "4"), nullptr);
}

TEST_F(ListingCommandTest, BadArgumentsAndAMissingDatabaseAreReported) {
  // Usage errors: no SQL, no output, pdf without a file, and an output kind other than pdf.
  EXPECT_EQ(Run({"--output", "preview"}), kUsageError);
  EXPECT_EQ(Run({"--sql", "SELECT 1 FROM DUAL"}), kUsageError);
  EXPECT_EQ(Run({"--sql", "SELECT 1 FROM DUAL", "--output", "pdf"}), kUsageError);
  EXPECT_EQ(Run({"--sql", "SELECT 1 FROM DUAL", "--output", "png", "x"}), kUsageError);
  fs::remove(Database());
  // With the file gone the command fails instead of creating an empty database.
  EXPECT_EQ(Run({"--sql", "SELECT 1 FROM DUAL", "--output", "pdf", (folder_ / "x.pdf").string()}), kFailure);
  EXPECT_FALSE(fs::exists(Database()));
}

}  // namespace
}  // namespace kovra::host
