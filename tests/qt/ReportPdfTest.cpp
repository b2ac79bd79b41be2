#include <gtest/gtest.h>

#include <QApplication>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/data/Query.h"
#include "platform/print/EPrintError.h"
#include "platform/qt/OffscreenWindowSystem.h"
#include "platform/qt/ReportPainter.h"
#include "platform/qt/ReportPdfExport.h"
#include "platform/qt/ReportPreviewDialog.h"
#include "platform/report/QuickRep.h"
#include "tests/support/PdfWords.h"
#include "tests/support/TestDatabase.h"

namespace vcl::qt::test {
namespace {

namespace fs = std::filesystem;
using vcl::test::FindWord;
using vcl::test::PdfWords;
using vcl::test::TPdfWord;

constexpr double kPointsPerUnit = 72.0 / 96.0;

// A listing of ITEM: a title at the top, the name left-justified and the price right-justified in each detail band,
// the page number in the footer.
class ReportPdfTest : public ::testing::Test, protected vcl::test::TestDatabase {
 protected:
  ReportPdfTest() : TestDatabase("qtreport") {
    fs::create_directories(folder);
    Exec("CREATE TABLE ITEM (ID NUMBER(10) NOT NULL PRIMARY KEY, NOME VARCHAR2(40), PRECO NUMBER(12,2))");
    query.SetDatabaseName("Data_Base");
    query.SQL().Add("SELECT NOME, PRECO FROM ITEM ORDER BY ID");
    report.SetDataSet(&query);
    report.SetReportTitle("Itens");
    auto* header = new TQRBand(&report, TQRBandType::rbPageHeader);
    title = new TQRLabel(header);
    title->SetCaption("Relação");
    auto* detail = new TQRBand(&report, TQRBandType::rbDetail);
    detail->SetHeight(16);
    name = new TQRDBText(detail);
    name->SetDataSet(&query);
    name->SetDataField("NOME");
    name->SetAutoSize(false);
    name->SetBounds(0, 0, 200, 16);
    price = new TQRDBText(detail);
    price->SetDataSet(&query);
    price->SetDataField("PRECO");
    price->SetAutoSize(false);
    price->SetAlignment(TAlignment::taRightJustify);
    price->SetBounds(300, 0, 120, 16);
    auto* footer = new TQRBand(&report, TQRBandType::rbPageFooter);
    footer->SetHeight(20);
    pageNumber = new TQRSysData(footer);
    pageNumber->SetData(TQRSysDataType::qrsPageNumber);
    pageNumber->SetPrefix("Página ");
  }
  ~ReportPdfTest() override { fs::remove_all(folder); }

  void AddItems(int count) {
    for (int id = 1; id <= count; ++id)
      Exec("INSERT INTO ITEM VALUES (" + std::to_string(id) + ", 'Nome" + std::to_string(id) + "', " +
           std::to_string(id * 10) + ".5)");
    query.Open();
  }

  // ctest runs each test in its own process, two at a time: each needs a folder of its own.
  fs::path folder = fs::path(::testing::TempDir()) /
                    ("report_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  TQuery query;
  TQuickRep report{nullptr};
  TQRLabel* title;
  TQRDBText* name;
  TQRDBText* price;
  TQRSysData* pageNumber;
};

TEST_F(ReportPdfTest, TextsLandInThePdfWhereTheLayoutPutThem) {
  AddItems(3);
  const fs::path pdf = folder / "itens.pdf";
  ASSERT_TRUE(ExportReportPdf(report, pdf.string()));
  const TReportPages pages = report.Prepare(TQtTextMetrics());
  const auto placements = PlacementsOf(report, pages, 0, TQtTextMetrics());
  const auto words = PdfWords(pdf);
  auto expectAt = [&](const TQRPrintable* printable, const std::string& text, bool rightEdge) {
    for (const TPlacement& placement : placements) {
      if (placement.Printable != printable || placement.Text != text) continue;
      const TPdfWord* word = FindWord(words, text);
      ASSERT_NE(word, nullptr) << text;
      const double x = rightEdge ? placement.Rect.Right() : placement.Rect.Left;
      EXPECT_NEAR(rightEdge ? word->XMax : word->XMin, x * kPointsPerUnit, 1.0) << text;
      EXPECT_NEAR(word->YMin, placement.Rect.Top * kPointsPerUnit, 3.0) << text;
      return;
    }
    ADD_FAILURE() << text << " was not laid out";
  };
  expectAt(title, "Relação", false);
  expectAt(name, "Nome1", false);
  expectAt(price, "10.5", true);
  expectAt(price, "30.5", true);
  ASSERT_NE(FindWord(words, "Página"), nullptr);
}

TEST_F(ReportPdfTest, EveryPageIsWrittenAndACancelLeavesTheTargetAsItWas) {
  AddItems(200);
  const fs::path pdf = folder / "itens.pdf";
  { std::ofstream(pdf) << "anterior"; }
  int told = 0;
  EXPECT_FALSE(ExportReportPdf(report, pdf.string(), [&](int written, int count) {
    told = count;
    return written < 2;
  }));
  EXPECT_GT(told, 2);
  std::ifstream in(pdf);
  std::string kept;
  std::getline(in, kept);
  EXPECT_EQ(kept, "anterior");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

  ASSERT_TRUE(ExportReportPdf(report, pdf.string()));
  const auto words = PdfWords(pdf);
  ASSERT_FALSE(words.empty());
  EXPECT_EQ(words.back().Page, told - 1);
  EXPECT_NE(FindWord(words, "Nome200", told - 1), nullptr);
}

TEST_F(ReportPdfTest, AFileThatCannotBeWrittenIsAnError) {
  AddItems(1);
  EXPECT_THROW(ExportReportPdf(report, (folder / "nao-existe" / "itens.pdf").string()), EPrintError);
}

TEST_F(ReportPdfTest, TheOffscreenWindowSystemWritesTheReportPreviewAsPdf) {
  AddItems(2);
  auto windowSystem = std::make_unique<TOffscreenWindowSystem>(folder / "telas");
  TOffscreenWindowSystem& offscreen = *windowSystem;
  SetWindowSystem(std::move(windowSystem));
  report.Preview();
  ASSERT_EQ(offscreen.Written().size(), 1u);
  EXPECT_EQ(offscreen.Written()[0].filename(), "Itens.pdf");
  EXPECT_NE(FindWord(PdfWords(offscreen.Written()[0]), "Nome2"), nullptr);
  SetWindowSystem(nullptr);
}

TEST_F(ReportPdfTest, ThePreviewMovesThroughPagesZoomsAndSaves) {
  AddItems(150);
  report.SetPreviewOptions({true, true});
  TReportPreviewDialog preview(report);
  ASSERT_GT(preview.PageCount(), 2);
  EXPECT_EQ(preview.windowTitle(), "Itens");
  EXPECT_TRUE(preview.windowState() & Qt::WindowMaximized);
  preview.ShowPage(preview.PageCount() + 5);
  EXPECT_EQ(preview.PageIndex(), preview.PageCount() - 1);
  preview.ShowPage(-1);
  EXPECT_EQ(preview.PageIndex(), 0);
  preview.resize(800, 600);
  preview.show();
  QApplication::processEvents();
  const double fitted = preview.Zoom();
  preview.FitToWidth();
  EXPECT_GT(preview.Zoom(), fitted);
  const fs::path pdf = folder / "salvo.pdf";
  EXPECT_TRUE(preview.SaveAsPdf(QString::fromStdString(pdf.string())));
  EXPECT_EQ(PdfWords(pdf).back().Page, preview.PageCount() - 1);
  preview.close();
}

}  // namespace
}  // namespace vcl::qt::test
