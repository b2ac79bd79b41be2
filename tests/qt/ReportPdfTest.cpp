/*
 * Tests turning a banded report into PDF and moving it through preview, printing and progress. A
 * listing of ITEM is exported, and its words are read back from the PDF to compare their positions
 * with the layout. Cancelling must leave an existing file untouched and write nothing new. The
 * preview dialog's paging, zoom and saving are exercised. A recording window system shows which
 * progress jobs each stage opens, how far they got and what messages were given. It closes with
 * the rules for suggested PDF names and the ".pdf" suffix.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/data/Query.h"
#include "platform/print/EPrintError.h"
#include "platform/core/Exceptions.h"
#include "platform/qt/OffscreenWindowSystem.h"
#include "platform/qt/PdfFileNames.h"
#include "platform/qt/QtWindowSystem.h"
#include "platform/qt/ReportPainter.h"
#include "platform/qt/ReportPdfExport.h"
#include "platform/qt/ReportPreviewDialog.h"
#include "platform/qt/ReportPrinting.h"
#include "platform/report/QuickRep.h"
#include "tests/support/PdfWords.h"
#include "tests/support/TestDatabase.h"

namespace vcl::qt::test {
namespace {

namespace fs = std::filesystem;
using vcl::test::FindWord;
using vcl::test::PdfWords;
using vcl::test::TPdfWord;

// Converts layout units, counted at 96 per inch, to PDF points at 72 per inch. For example, 400
// units become 300 points.
constexpr double kPointsPerUnit = 72.0 / 96.0;

// A screen that keeps the progress it was shown and the messages it was given, and whose user asks to cancel the job
// of one title when it reaches a position.
class TProgressScreen : public THeadlessWindowSystem {
 public:
  // One BeginProgress/EndProgress pair, with the last position reached and whether it was closed.
  struct TJob {
    std::string title;
    int total = 0;
    int reached = 0;
    bool ended = false;
  };

  // Set by a test to make ProgressCancelled answer true once the job titled cancel_title reaches
  // cancel_at.
  std::string cancel_title;
  int cancel_at = 0;
  std::vector<TJob> jobs;
  std::vector<std::string> messages;

  // Each BeginProgress opens a new entry. Step and End then act on the most recent one.
  void BeginProgress(const std::string& title, int total) override { jobs.push_back({title, total}); }
  void StepProgress(int position) override { jobs.back().reached = position; }
  void EndProgress() override { jobs.back().ended = true; }
  // Only the current job can be cancelled. With cancel_at 1, the first StepProgress(1) of the
  // matching job makes this true.
  bool ProgressCancelled() const override {
    return !jobs.empty() && jobs.back().title == cancel_title && jobs.back().reached >= cancel_at;
  }
  // Keeps caption and text as "caption: text" and answers IDOK without showing anything.
  int MessageBox(const std::string& text, const std::string& caption, int) override {
    messages.push_back(caption + ": " + text);
    return IDOK;
  }
};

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
    // The page header's label has no bounds set, so it is placed at the band's origin.
    auto* header = new TQRBand(&report, TQRBandType::rbPageHeader);
    title = new TQRLabel(header);
    title->SetCaption("Relação");
    auto* detail = new TQRBand(&report, TQRBandType::rbDetail);
    detail->SetHeight(16);
    name = new TQRDBText(detail);
    name->SetDataSet(&query);
    name->SetDataField("NOME");
    name->SetAutoSize(false);
    // Fixed widths: the name starts at 0, and the right-justified price ends at 300 + 120 = 420
    // units.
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
  // Removes the folder the constructor created, together with everything the test wrote.
  ~ReportPdfTest() override { fs::remove_all(folder); }

  // Row id gets 'Nome<id>' and a price of id * 10 + 0.5, so row 3 is 30.5. The query is opened
  // only after the rows exist.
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
  // Lays the report out again with the same metrics the export used, so the placements can be
  // compared with the PDF.
  const TReportPages pages = report.Prepare(TQtTextMetrics());
  const auto placements = PlacementsOf(report, pages, 0, TQtTextMetrics());
  const auto words = PdfWords(pdf);
  // Left-justified texts are checked at their left edge, and right-justified ones at their right
  // edge. The tolerance is 1 point across and 3 points down. Only the first placement with that
  // printable and text is checked.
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
    // Reached when no placement matched, so a text missing from the layout fails instead of
    // passing silently.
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
  // The callback gets pages written and the page count, and returns false to stop. Here it stops
  // once two pages are done and records the count.
  EXPECT_FALSE(ExportReportPdf(report, pdf.string(), [&](int written, int count) {
    told = count;
    return written < 2;
  }));
  EXPECT_GT(told, 2);
  std::ifstream in(pdf);
  std::string kept;
  std::getline(in, kept);
  EXPECT_EQ(kept, "anterior");
  // The only entry in the folder is the original file, so the cancelled run left no temporary file
  // behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

  ASSERT_TRUE(ExportReportPdf(report, pdf.string()));
  const auto words = PdfWords(pdf);
  ASSERT_FALSE(words.empty());
  // Pages are numbered from 0, so the last word sits on page told - 1. The 200th record lands
  // there.
  EXPECT_EQ(words.back().Page, told - 1);
  EXPECT_NE(FindWord(words, "Nome200", told - 1), nullptr);
}

TEST_F(ReportPdfTest, AFileThatCannotBeWrittenIsAnError) {
  AddItems(1);
  // A missing parent folder is reported by throwing EPrintError, not by returning false.
  EXPECT_THROW(ExportReportPdf(report, (folder / "nao-existe" / "itens.pdf").string()), EPrintError);
}

TEST_F(ReportPdfTest, TheOffscreenWindowSystemWritesTheReportPreviewAsPdf) {
  AddItems(2);
  // Writes into a subfolder of the test folder. The PDF takes its name from the report title,
  // "Itens".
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
  // ShowPage clamps: past the end it shows the last page, and below zero it shows the first.
  preview.ShowPage(preview.PageCount() + 5);
  EXPECT_EQ(preview.PageIndex(), preview.PageCount() - 1);
  preview.ShowPage(-1);
  EXPECT_EQ(preview.PageIndex(), 0);
  preview.resize(800, 600);
  preview.show();
  QApplication::processEvents();
  // The zoom after first showing the 800 by 600 window is smaller than fitting the page to its
  // width.
  const double fitted = preview.Zoom();
  preview.FitToWidth();
  EXPECT_GT(preview.Zoom(), fitted);
  const fs::path pdf = folder / "salvo.pdf";
  EXPECT_TRUE(preview.SaveAsPdf(QString::fromStdString(pdf.string())));
  EXPECT_EQ(PdfWords(pdf).back().Page, preview.PageCount() - 1);
  preview.close();
}

TEST_F(ReportPdfTest, TheWindowSystemsProgressDialogCancelsTheLayoutOfAPreview) {
  AddItems(300);
  // A real Qt window system, so the layout's progress appears as a QProgressDialog.
  SetWindowSystem(std::make_unique<TQtWindowSystem>());
  QString title;
  QString button;
  int total = 0;
  // Runs once the event loop turns during the layout. It records the dialog's label, maximum and
  // button text, then clicks cancel.
  QTimer::singleShot(0, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* progress = qobject_cast<QProgressDialog*>(widget)) {
        title = progress->labelText();
        total = progress->maximum();
        auto* cancel = progress->findChild<QPushButton*>();
        button = cancel->text();
        cancel->click();
      }
  });
  // Should the cancel not take, the preview that opens is closed rather than left waiting.
  QTimer::singleShot(5000, [] {
    if (QWidget* preview = QApplication::activeModalWidget()) preview->close();
  });
  // The cancelled layout surfaces as EAbort from Preview, and its maximum is the number of
  // records, 300.
  EXPECT_THROW(report.Preview(), EAbort);
  EXPECT_EQ(title, "Preparando as páginas do relatório");
  EXPECT_EQ(button, "Cancelar");
  EXPECT_EQ(total, 300);
  SetWindowSystem(nullptr);
}

class ReportJobTest : public ReportPdfTest {
 protected:
  // Replaces the window system with the recording screen for each test. The destructor uninstalls
  // it before the base class removes the folder.
  ReportJobTest() {
    auto installed = std::make_unique<TProgressScreen>();
    screen = installed.get();
    SetWindowSystem(std::move(installed));
  }
  ~ReportJobTest() override { SetWindowSystem(nullptr); }

  // Counts every entry in the test folder, whatever its name.
  std::size_t FilesInFolder() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
  }

  TProgressScreen* screen = nullptr;
};

TEST_F(ReportJobTest, LayingThePagesOutShowsProgressAndACancelOpensNoPreview) {
  AddItems(300);
  // Moves the dataset to record 7 so the test can check that laying out brings it back there.
  query.SetRecNo(7);
  screen->cancel_title = "Preparando as páginas do relatório";
  screen->cancel_at = 1;
  // Cancelling at the first step makes the dialog's constructor throw, so no preview exists.
  EXPECT_THROW(TReportPreviewDialog preview(report), EAbort);
  ASSERT_EQ(screen->jobs.size(), 1u);
  EXPECT_EQ(screen->jobs[0].total, 300);
  EXPECT_EQ(screen->jobs[0].reached, 1) << "stopped at the cancel";
  // The job is closed even though it was cancelled.
  EXPECT_TRUE(screen->jobs[0].ended);
  EXPECT_EQ(query.RecNo(), 7) << "the dataset is back on its record";

  screen->cancel_title.clear();
  TReportPreviewDialog preview(report);
  // A full run reports its final position, 300, which equals the job's total.
  EXPECT_EQ(screen->jobs.back().reached, 300) << "the last step is always shown";
}

TEST_F(ReportJobTest, ThePdfShowsProgressACancelWritesNothingAndTheUserIsToldWhereItWent) {
  AddItems(200);
  TReportPreviewDialog preview(report);
  screen->cancel_title = "Gravando o arquivo PDF";
  screen->cancel_at = 1;
  // The chosen path has no extension, to check that ".pdf" is added.
  const QString chosen = QString::fromStdString((folder / "itens").string());
  EXPECT_FALSE(preview.SaveAsPdfAndTell(chosen));
  // After the cancel the folder holds nothing, and no message is given.
  EXPECT_EQ(FilesInFolder(), 0u) << "no half-written file, under any name";
  EXPECT_TRUE(screen->messages.empty());
  // Writing the PDF counts pages, not records.
  EXPECT_EQ(screen->jobs.back().total, preview.PageCount());
  EXPECT_EQ(screen->jobs.back().reached, 1) << "stopped at the cancel";
  EXPECT_TRUE(screen->jobs.back().ended);

  screen->cancel_title.clear();
  ASSERT_TRUE(preview.SaveAsPdfAndTell(chosen));
  const fs::path written = folder / "itens.pdf";
  EXPECT_EQ(PdfWords(written).back().Page, preview.PageCount() - 1) << "\".pdf\" was added to the chosen name";
  ASSERT_EQ(screen->messages.size(), 1u);
  // The success message uses the caption "Informação" and names the path that was actually
  // written, suffix included.
  EXPECT_EQ(screen->messages[0], "Informação: O arquivo PDF foi gravado em " + written.string());
}

TEST_F(ReportJobTest, PrintingShowsProgressAndStopsOnCancel) {
  AddItems(200);
  const TReportPages pages = report.Prepare(TQtTextMetrics());
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString((folder / "impresso.pdf").string()));
  screen->cancel_title = "Imprimindo o relatório";
  screen->cancel_at = 1;
  // Painting into a PDF printer returns false when its progress job is cancelled, and the job
  // counts pages.
  EXPECT_FALSE(PaintReportPages(report, pages, printer));
  EXPECT_EQ(screen->jobs.back().reached, 1) << "stopped at the cancel";
  EXPECT_EQ(screen->jobs.back().total, static_cast<int>(pages.Pages.size()));
  EXPECT_TRUE(screen->jobs.back().ended);
}

// The suggested path is the documents folder plus the title and ".pdf". A blank title or one of
// spaces falls back to "Relatório.pdf". "../etc/passwd" becomes "_._etc_passwd" and "a:b*c?"
// becomes "a_b_c_", while "Listagem 1.5" keeps its dot.
TEST(PdfFileNamesTest, TheSuggestedNameIsTheTitleInTheDocumentsFolder) {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  struct TCase {
    const char* title;
    const char* file;
  };
  for (const TCase& c : {TCase{"Listagem Tipos de Comissão", "Listagem Tipos de Comissão.pdf"},
                         TCase{"Listagem 1.5", "Listagem 1.5.pdf"}, TCase{"", "Relatório.pdf"},
                         TCase{"  ", "Relatório.pdf"}, TCase{"../etc/passwd", "_._etc_passwd.pdf"},
                         TCase{"a:b*c?", "a_b_c_.pdf"}}) {
    const QString suggested = SuggestedPdfPath(QString::fromUtf8(c.title));
    EXPECT_EQ(suggested.toStdString(), (documents + "/" + QString::fromUtf8(c.file)).toStdString()) << c.title;
  }
  // WithPdfSuffix adds ".pdf" unless the name already ends in it, in any letter case. A dot in a
  // folder name, as in "v1.2", does not count as an extension.
  for (auto [chosen, written] :
       {std::pair{"/tmp/itens", "/tmp/itens.pdf"}, std::pair{"/tmp/itens.pdf", "/tmp/itens.pdf"},
        std::pair{"/tmp/itens.PDF", "/tmp/itens.PDF"}, std::pair{"/tmp/v1.2/itens", "/tmp/v1.2/itens.pdf"}})
    EXPECT_EQ(WithPdfSuffix(QString::fromUtf8(chosen)).toStdString(), written) << chosen;
}

}  // namespace
}  // namespace vcl::qt::test
