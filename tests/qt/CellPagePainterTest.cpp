/*
 * Paints cell documents into images and a PDF and measures the result. One test places the same
 * letters in each font on an image at 240 units to the inch and compares the boxes of their dark
 * pixels. Another draws only the form's boxes and samples pixels inside, outside and on an edge.
 * The last prints chosen pages through an A4 PDF printer and reads back the page sizes and words.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "platform/qt/CellPagePainter.h"
#include "platform/qt/CellPrinting.h"
#include "tests/support/PdfWords.h"

namespace vcl::qt::test {
namespace {

namespace fs = std::filesystem;

constexpr double kUnitsPerInch = 240;  // 40 units a line at 6 lines to the inch

// The box around the dark pixels of one line of the picture.
QRect InkOfLine(const QImage& image, int line) {
  QRect ink;
  const int lineHeight = static_cast<int>(kUnitsPerInch / 6);
  for (int y = (line - 1) * lineHeight; y < line * lineHeight; ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
  return ink;
}

TEST(CellPagePainterTest, CondensedTextKeepsTheFullLineHeightAndIsOnlyNarrower) {
  TCellDocument document;
  document.Lines = 8;
  document.Columns = 140;
  const std::string text = "HHHHHHHHHH";
  document.Pages = {TCellPage{{{2, 1, text, TCellFont::Normal},
                               {4, 1, text, TCellFont::Compressed},
                               {6, 1, text, TCellFont::Default}}}};
  // 140 columns at 17 to the inch by 8 lines at 6 to the inch gives 1976 by 320 pixels.
  QImage image(static_cast<int>(140 / 17.0 * kUnitsPerInch), static_cast<int>(8 / 6.0 * kUnitsPerInch),
               QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintCellPage(painter, document, document.Pages[0], kUnitsPerInch);
  painter.end();

  const QRect normal = InkOfLine(image, 2);
  const QRect compressed = InkOfLine(image, 4);
  const QRect byDefault = InkOfLine(image, 6);
  ASSERT_FALSE(normal.isEmpty());
  EXPECT_GT(normal.height(), kUnitsPerInch / 6 * 0.5) << "the letters take most of the line";
  EXPECT_NEAR(compressed.height(), normal.height(), 1) << "condensed type is as tall as pica";
  EXPECT_NEAR(byDefault.height(), normal.height(), 1);
  // Ten letters at 17 to the inch against ten at 10: each letter in its own narrower cell.
  EXPECT_NEAR(static_cast<double>(compressed.width()) / normal.width(), 10.0 / 17, 0.05);
  // Ten cells at 17 to the inch are about 141 units wide, allowed to be off by one cell.
  EXPECT_NEAR(compressed.width(), 10 * kUnitsPerInch / 17, kUnitsPerInch / 17);
}

TEST(CellPagePainterTest, FormBoxesAreDrawnFaintlyWhereTheirCellsAre) {
  TCellDocument document;
  document.Lines = 8;
  document.Columns = 140;
  document.Form = {{3, 11, 2, 20}};
  QImage image(static_cast<int>(140 / 17.0 * kUnitsPerInch), static_cast<int>(8 / 6.0 * kUnitsPerInch),
               QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintCellForm(painter, document, kUnitsPerInch);
  painter.end();
  const double column = kUnitsPerInch / 17;
  const double line = kUnitsPerInch / 6;
  const QPoint inside(static_cast<int>(15 * column), static_cast<int>(3.5 * line));
  const QPoint outside(static_cast<int>(15 * column), static_cast<int>(1.5 * line));
  // lround(10 × 14.12) = 141, the left edge of column 11, where the box's outline must be darker
  // than its fill.
  const QPoint edge(static_cast<int>(std::lround(10 * column)), static_cast<int>(3.5 * line));
  EXPECT_EQ(image.pixelColor(outside), Qt::white);
  EXPECT_NE(image.pixelColor(inside), Qt::white);
  EXPECT_GT(qGray(image.pixel(inside)), 200) << "faint enough for the text to stand out";
  EXPECT_LT(qGray(image.pixel(edge)), qGray(image.pixel(inside))) << "the box has its outline";
}

// The sizes of the PDF's pages in points, as its media boxes give them.
std::vector<QSizeF> PageSizes(const fs::path& pdf) {
  // Reads the raw bytes and takes every MediaBox written as plain text, in the order found; each
  // gives a width of x1 − x0 and a height of y1 − y0.
  std::ifstream in(pdf, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::regex box(R"(/MediaBox \[\s*([\d.]+)\s+([\d.]+)\s+([\d.]+)\s+([\d.]+)\s*\])");
  std::vector<QSizeF> sizes;
  for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), box); it != std::sregex_iterator(); ++it)
    sizes.emplace_back(std::stod((*it)[3]) - std::stod((*it)[1]), std::stod((*it)[4]) - std::stod((*it)[2]));
  return sizes;
}

TEST(CellPrintingTest, PrintsTheChosenPagesOnPaperOfTheFormsSizeWhateverThePrinterHad) {
  const fs::path path = fs::path(::testing::TempDir()) / "cell_printing.pdf";
  TCellDocument document;
  document.Lines = 48;
  document.Columns = 140;
  for (const char* text : {"PRIMEIRA", "SEGUNDA", "TERCEIRA", "QUARTA"})
    document.Pages.push_back(TCellPage{{{2, 1, text, TCellFont::Default}}});
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(path.string()));
  printer.setPageSize(QPageSize(QPageSize::A4));

  // Pages 1 and 2 counted from zero are the second and third, so only SEGUNDA and TERCEIRA should
  // appear, one on each PDF page.
  ASSERT_TRUE(PrintCellPages(printer, document, {1, 2}));
  // 140 columns at 17 to the inch by 48 lines at 6 to the inch, in points.
  const std::vector<QSizeF> sizes = PageSizes(path);
  ASSERT_EQ(sizes.size(), 2u);
  for (const QSizeF& size : sizes) {
    // That is about 592.9 by 576 points, not the A4 size the printer was given.
    EXPECT_NEAR(size.width(), 140.0 / 17 * 72, 1);
    EXPECT_NEAR(size.height(), 48.0 / 6 * 72, 1);
  }
  const auto words = vcl::test::PdfWords(path);
  ASSERT_NE(vcl::test::FindWord(words, "SEGUNDA", 0), nullptr);
  EXPECT_NE(vcl::test::FindWord(words, "TERCEIRA", 1), nullptr);
  // The word's left edge must lie within 1.5 points of the page's left edge.
  EXPECT_NEAR(vcl::test::FindWord(words, "SEGUNDA", 0)->XMin, 0, 1.5) << "column 1 at the form's edge";
  for (const char* absent : {"PRIMEIRA", "QUARTA"})
    for (int page : {0, 1}) EXPECT_EQ(vcl::test::FindWord(words, absent, page), nullptr) << absent;
  fs::remove(path);
}

}  // namespace
}  // namespace vcl::qt::test
