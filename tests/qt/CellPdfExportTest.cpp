/*
 * Exports cell documents to PDF and checks the result with the pdftotext tool, run as a child
 * process. The -layout run gives text lines and their order, and the -bbox run gives each word's
 * box in points. Each fixture test writes to a file named after itself and removes it afterwards.
 * The tests check line order, positions in points, the fine offset, the paper size PaperOf
 * derives, and the exception for a path that cannot be written.
 */
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "platform/print/EPrintError.h"
#include "platform/qt/CellPagePainter.h"
#include "platform/qt/CellPdfExport.h"

// The environment that posix_spawnp passes on to pdftotext.
extern char** environ;

namespace vcl::qt::test {
namespace {

namespace fs = std::filesystem;

void RunPdfToText(std::vector<std::string> args) {
  // The program name goes first as argv[0]; argv points into args, which lives until the child has
  // been waited for.
  args.insert(args.begin(), "pdftotext");
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawnp looks pdftotext up on PATH, and a non-zero result fails the test here.
  ASSERT_EQ(posix_spawnp(&pid, "pdftotext", nullptr, nullptr, argv.data(), environ), 0) << "pdftotext is missing";
  int status = 0;
  // Waits so the output file is complete before it is read; the exit status is not looked at.
  waitpid(pid, &status, 0);
}

// The text of a PDF as `pdftotext -layout` lays it out, one entry per line.
std::vector<std::string> PdfLines(const fs::path& pdf) {
  // Writes the text beside the PDF with a .txt extension and deletes it after reading; if no text
  // file was written, the vector comes back empty.
  const fs::path text = fs::path(pdf).replace_extension(".txt");
  RunPdfToText({"-layout", pdf.string(), text.string()});
  std::ifstream in(text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  fs::remove(text);
  return lines;
}

struct WordBox {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// The words of a PDF with their boxes in points, as `pdftotext -bbox` finds them.
std::map<std::string, WordBox> PdfWords(const fs::path& pdf) {
  const fs::path html = fs::path(pdf).replace_extension(".html");
  // -bbox writes an HTML page with one word element per word, carrying its four coordinates.
  RunPdfToText({"-bbox", pdf.string(), html.string()});
  std::ifstream in(html);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::remove(html);
  std::map<std::string, WordBox> words;
  const std::regex word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    // Keyed by the word's text, so a word that appears twice keeps only its last box.
    words[m[5]] = {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])};
  }
  return words;
}

// The index of the first line containing the text, or −1 when none does.
int LineOf(const std::vector<std::string>& lines, const std::string& text) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
  return -1;
}

class CellPdfExportTest : public ::testing::Test {
 protected:
  void TearDown() override { fs::remove(path); }
  // ctest runs each test in its own process, two at a time: each needs a file of its own.
  fs::path path = fs::path(::testing::TempDir()) /
                  (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".pdf");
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
  // Items on the same cell line must come out on the same text line, ordered left to right by
  // column.
  EXPECT_EQ(LineOf(lines, "CHAPECO"), company);
  EXPECT_LT(lines[company].find("FRIGORIFICO"), lines[company].find("CHAPECO"));
  EXPECT_GT(company, sender);
  EXPECT_GT(LineOf(lines, "1.234,50"), company);
  // The second page's text comes after all of the first page's.
  EXPECT_GT(LineOf(lines, "SEGUNDA"), LineOf(lines, "1.234,50"));
}

TEST_F(CellPdfExportTest, TextStandsAtItsColumnAndLineOnThePaper) {
  TCellDocument document;
  document.DefaultCpi = 10;
  document.LinesPerInch = 6;
  document.Columns = 80;
  TCellPage page;
  page.Placements = {{5, 1, "ALFA", TCellFont::Default}, {8, 41, "BETA", TCellFont::Default}};
  document.Pages = {page};
  ExportCellDocumentPdf(document, path.string());

  const std::map<std::string, WordBox> words = PdfWords(path);
  ASSERT_TRUE(words.count("ALFA") && words.count("BETA"));
  const WordBox alfa = words.at("ALFA");
  const WordBox beta = words.at("BETA");
  // Column 1 is at the form's left edge; forty columns at 10 to the inch are four inches; three lines at 6 to the
  // inch are half an inch (PDF points: 72 to the inch).
  EXPECT_NEAR(alfa.xMin, 0, 1.5);
  EXPECT_NEAR(beta.xMin - alfa.xMin, 4 * 72, 1.5);
  EXPECT_NEAR(beta.yMin - alfa.yMin, 36, 1.5);
  // Four characters at 10 to the inch.
  EXPECT_NEAR(alfa.xMax - alfa.xMin, 4 * 7.2, 1.5);
}

TEST_F(CellPdfExportTest, FineOffsetMovesEveryTextRightBySixtiethsOfAnInch) {
  TCellDocument document;
  document.DefaultCpi = 10;
  document.Columns = 80;
  document.Pages = {TCellPage{{{5, 11, "ALFA", TCellFont::Default}}}};
  double at[2] = {0, 0};
  for (int fine : {0, 6}) {
    document.FineOffset = fine;
    // Both passes write the same file, each read before the next overwrites it.
    ExportCellDocumentPdf(document, path.string());
    const std::map<std::string, WordBox> words = PdfWords(path);
    ASSERT_TRUE(words.count("ALFA"));
    at[fine ? 1 : 0] = words.at("ALFA").xMin;
  }
  EXPECT_NEAR(at[0], 72, 1.5) << "column 11 at 10 to the inch";
  // Six sixtieths of an inch is a tenth, 7.2 points.
  EXPECT_NEAR(at[1] - at[0], 7.2, 0.5) << "6/60 inch";
}

TEST(CellPaperTest, PaperIsTheFormItself) {
  TCellDocument document;
  document.Lines = 66;
  document.LinesPerInch = 6;
  document.Columns = 136;
  document.DefaultCpi = 17;
  const TCellPaper paper = PaperOf(document);
  // 66 lines at 6 to the inch is 11 inches, and 136 columns at 17 to the inch is 8.
  EXPECT_DOUBLE_EQ(paper.Height, 11.0);
  EXPECT_DOUBLE_EQ(paper.Width, 8.0);
  document.Columns = 140;
  document.Lines = 36;
  // 140 / 17 ≈ 8.235 inches wide and 36 / 6 = 6 inches tall.
  EXPECT_NEAR(PaperOf(document).Width, 140.0 / 17, 1e-9);
  EXPECT_DOUBLE_EQ(PaperOf(document).Height, 6.0);
}

TEST_F(CellPdfExportTest, UnwritablePathRaises) {
  TCellDocument document;
  document.Pages = {TCellPage{}};
  // A folder that does not exist makes the export raise EPrintError.
  EXPECT_THROW(ExportCellDocumentPdf(document, "/nonexistent/folder/out.pdf"), EPrintError);
}

}  // namespace
}  // namespace vcl::qt::test
