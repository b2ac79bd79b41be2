#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/print/EPrintError.h"
#include "platform/qt/CellPagePainter.h"
#include "platform/qt/CellPdfExport.h"

extern char** environ;

namespace vcl::qt::test {
namespace {

namespace fs = std::filesystem;

// The text of a PDF as `pdftotext -layout` lays it out, one entry per line.
std::vector<std::string> PdfLines(const fs::path& pdf) {
  const fs::path text = fs::path(pdf).replace_extension(".txt");
  std::vector<std::string> args = {"pdftotext", "-layout", pdf.string(), text.string()};
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, "pdftotext", nullptr, nullptr, argv.data(), environ) != 0) return {};
  int status = 0;
  waitpid(pid, &status, 0);
  std::ifstream in(text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  fs::remove(text);
  return lines;
}

int LineOf(const std::vector<std::string>& lines, const std::string& text) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
  return -1;
}

class CellPdfExportTest : public ::testing::Test {
 protected:
  void TearDown() override { fs::remove(path); }
  fs::path path = fs::path(::testing::TempDir()) / "cell_document.pdf";
};

TEST_F(CellPdfExportTest, PlacedItemsKeepTheirLinesAndOrder) {
  TCellDocument document;
  document.Title = "CTRC";
  TCellPage page;
  page.Placements = {{1, 1, "REMETENTE", TCellFont::Default},
                     {3, 10, "FRIGORIFICO", TCellFont::Normal},
                     {3, 80, "CHAPECO", TCellFont::Default},
                     {10, 100, "1.234,50", TCellFont::Compressed}};
  document.Pages = {page, TCellPage{{{2, 5, "SEGUNDA", TCellFont::Default}}}};
  ExportCellDocumentPdf(document, path.string());

  const std::vector<std::string> lines = PdfLines(path);
  ASSERT_FALSE(lines.empty()) << "pdftotext gave no text";
  const int sender = LineOf(lines, "REMETENTE");
  const int company = LineOf(lines, "FRIGORIFICO");
  ASSERT_GE(sender, 0);
  ASSERT_GE(company, 0);
  EXPECT_EQ(LineOf(lines, "CHAPECO"), company);
  EXPECT_LT(lines[company].find("FRIGORIFICO"), lines[company].find("CHAPECO"));
  EXPECT_GT(company, sender);
  EXPECT_GT(LineOf(lines, "1.234,50"), company);
  EXPECT_GT(LineOf(lines, "SEGUNDA"), LineOf(lines, "1.234,50"));
}

TEST_F(CellPdfExportTest, ColumnsKeepTheirDistancesAtThePagePitch) {
  TCellDocument document;
  document.DefaultCpi = 10;
  document.Columns = 80;
  TCellPage page;
  page.Placements = {{5, 1, "A", TCellFont::Default}, {5, 41, "B", TCellFont::Default}};
  document.Pages = {page};
  ExportCellDocumentPdf(document, path.string());

  const std::vector<std::string> lines = PdfLines(path);
  const int line = LineOf(lines, "B");
  ASSERT_GE(line, 0);
  const auto a = lines[line].find('A');
  const auto b = lines[line].find('B');
  ASSERT_NE(a, std::string::npos);
  // pdftotext lays text out by position: forty columns apart on the page stay far apart in its text.
  EXPECT_GT(b - a, 30u);
}

TEST(CellPaperTest, PaperFollowsTheDocumentsGeometry) {
  TCellDocument document;
  document.Lines = 66;
  document.LinesPerInch = 6;
  document.Columns = 136;
  document.DefaultCpi = 17;
  const TCellPaper paper = PaperOf(document);
  EXPECT_DOUBLE_EQ(paper.Height, 11.0);
  EXPECT_DOUBLE_EQ(paper.Width, 8.5);
  document.Columns = 200;
  EXPECT_NEAR(PaperOf(document).Width, 200.0 / 17 + 0.5, 1e-9);
}

TEST_F(CellPdfExportTest, UnwritablePathRaises) {
  TCellDocument document;
  document.Pages = {TCellPage{}};
  EXPECT_THROW(ExportCellDocumentPdf(document, "/nonexistent/folder/out.pdf"), EPrintError);
}

}  // namespace
}  // namespace vcl::qt::test
