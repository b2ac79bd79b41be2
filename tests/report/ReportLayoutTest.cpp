/*
 * Checks how Prepare lays a banded report onto A4 pages, using TEstimatedTextMetrics, and reads
 * each page back through PlacementsOf. The fixture stacks a 30-unit header, an 18-unit column
 * header, a 14-unit detail and a 20-unit footer over ITEM. Tests fill the table, prepare, and
 * compare positions, texts and page counts with numbers derived from those heights and the 10 mm
 * margins. Pagination, repeated headers, per-page record runs, stretching memos, header and footer
 * options, alignment, font inheritance, print events and landscape paper are covered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/core/DateUtils.h"
#include "platform/data/Query.h"
#include "platform/report/QuickRep.h"
#include "tests/support/TestDatabase.h"

namespace vcl {
namespace {

// A report over ITEM: a page header with a title, a column header, a detail with the name and the description, a
// page footer with the emission date and the page number.
class ReportLayoutTest : public ::testing::Test, protected test::TestDatabase {
 protected:
  ReportLayoutTest() : TestDatabase("report") {
    Exec("CREATE TABLE ITEM (ID NUMBER(10) NOT NULL PRIMARY KEY, NOME VARCHAR2(40), DESCRICAO VARCHAR2(2000))");
    query_.SetDatabaseName("Data_Base");
    query_.SQL().Add("SELECT ID, NOME, DESCRICAO FROM ITEM ORDER BY ID");
    report_.SetDataSet(&query_);
    header_ = new TQRBand(&report_, TQRBandType::rbPageHeader);
    header_->SetHeight(30);
    title_ = new TQRLabel(header_);
    title_->SetCaption("Itens");
    columns_ = new TQRBand(&report_, TQRBandType::rbColumnHeader);
    columns_->SetHeight(18);
    detail_ = new TQRBand(&report_, TQRBandType::rbDetail);
    detail_->SetHeight(14);
    name_ = NewText("NOME", 0, 100);
    description_ = NewText("DESCRICAO", 110, 300);
    footer_ = new TQRBand(&report_, TQRBandType::rbPageFooter);
    footer_->SetHeight(20);
    emitted_ = new TQRSysData(footer_);
    emitted_->SetData(TQRSysDataType::qrsDateTime);
    emitted_->SetPrefix("Emissão: ");
    page_ = new TQRSysData(footer_);
    page_->SetData(TQRSysDataType::qrsPageNumber);
    page_->SetAlignment(TAlignment::taRightJustify);
    page_->SetAlignToBand(true);
  }

  // Creates a detail field at the given left and width. Its height is 14, the same as the detail
  // band.
  TQRDBText* NewText(const std::string& field, int left, int width) {
    auto* text = new TQRDBText(detail_);
    text->SetDataSet(&query_);
    text->SetDataField(field);
    text->SetAutoSize(false);
    text->SetBounds(left, 0, width, 14);
    return text;
  }

  // The description is inserted between quotes as given, so a quote inside it would break the
  // statement.
  void AddItems(int count, const std::string& description = "curta") {
    for (int id = 1; id <= count; ++id)
      Exec("INSERT INTO ITEM VALUES (" + std::to_string(id) + ", 'Item " + std::to_string(id) + "', '" + description +
           "')");
  }

  // Opens the query first, because Prepare lays out the records of an open dataset.
  TReportPages Prepare() {
    query_.Open();
    return report_.Prepare(metrics_);
  }

  std::vector<TPlacement> Page(const TReportPages& pages, int index) {
    return PlacementsOf(report_, pages, index, metrics_);
  }

  // Returns the nth placement of the printable in page order, counting from 0, so nth 2 gives the
  // third row. It throws if there are fewer.
  static const TPlacement& Of(const std::vector<TPlacement>& placements, const TQRPrintable* printable, int nth = 0) {
    for (const TPlacement& placement : placements)
      if (placement.Printable == printable && nth-- == 0) return placement;
    throw std::runtime_error("printable not on the page");
  }

  static int CountOf(const std::vector<TPlacement>& placements, const TQRPrintable* printable) {
    return static_cast<int>(std::count_if(placements.begin(), placements.end(),
                                          [&](const TPlacement& p) { return p.Printable == printable; }));
  }

  // The room between the column header and the page footer of an A4 portrait page with 10 mm margins.
  static int DetailsPerPage(double detailHeight) {
    // 297 mm less both 10 mm margins, less the header, column header and footer heights. The
    // integer cast floors the number of details that fit.
    const double room = MillimetresToUnits(297 - 20) - 30 - 18 - 20;
    return static_cast<int>(room / detailHeight);
  }

  TEstimatedTextMetrics metrics_;
  TQuery query_;
  TQuickRep report_{nullptr};
  TQRBand* header_;
  TQRLabel* title_;
  TQRBand* columns_;
  TQRBand* detail_;
  TQRDBText* name_;
  TQRDBText* description_;
  TQRBand* footer_;
  TQRSysData* emitted_;
  TQRSysData* page_;
};

// Detail row r starts at top + 30 + 18 + 14r, so row 2 is at top + 76. The footer's top is the
// bottom margin less its height of 20. The band is the 718 units between the side margins, and the
// right-aligned page number ends there.
TEST_F(ReportLayoutTest, BandsStackFromTheTopMarginAndTheFooterSitsAtTheBottomMargin) {
  AddItems(3);
  const TReportPages pages = Prepare();
  ASSERT_EQ(pages.Pages.size(), 1u);
  EXPECT_NEAR(pages.PaperWidth, MillimetresToUnits(210), 1e-9);
  const auto page = Page(pages, 0);
  const double top = MillimetresToUnits(10);
  const double left = MillimetresToUnits(10);
  EXPECT_DOUBLE_EQ(Of(page, title_).Rect.Top, top);
  EXPECT_DOUBLE_EQ(Of(page, title_).Rect.Left, left);
  for (int row = 0; row < 3; ++row) {
    const TPlacement& name = Of(page, name_, row);
    EXPECT_DOUBLE_EQ(name.Rect.Top, top + 30 + 18 + 14 * row) << row;
    EXPECT_EQ(name.Text, "Item " + std::to_string(row + 1));
    EXPECT_DOUBLE_EQ(Of(page, description_, row).Rect.Left, left + 110);
  }
  EXPECT_DOUBLE_EQ(Of(page, page_).Rect.Top, MillimetresToUnits(297 - 10) - 20);
  EXPECT_EQ(report_.BandWidth(), 718);
  EXPECT_DOUBLE_EQ(Of(page, page_).Rect.Right(), left + 718);
}

TEST_F(ReportLayoutTest, FooterCarriesTheEmissionMomentAndTheNumberOfEachPage) {
  // Two full pages plus one record forces a third page.
  AddItems(DetailsPerPage(14) * 2 + 1);
  const TReportPages pages = Prepare();
  ASSERT_EQ(pages.Pages.size(), 3u);
  // Every page shows the same emission moment, taken once per Prepare. Page numbers count from 1.
  const std::string emitted = "Emissão: " + DateTimeToStr(pages.Emitted, query_.FormatSettings());
  for (int index = 0; index < 3; ++index) {
    const auto page = Page(pages, index);
    EXPECT_EQ(Of(page, emitted_).Text, emitted);
    EXPECT_EQ(Of(page, page_).Text, std::to_string(index + 1));
  }
  EXPECT_EQ(DateOf(pages.Emitted), Date());
}

TEST_F(ReportLayoutTest, RecordsThatDoNotFitGoOnTheNextPageUnderItsHeaders) {
  const int perPage = DetailsPerPage(14);
  AddItems(perPage + 2);
  const TReportPages pages = Prepare();
  ASSERT_EQ(pages.Pages.size(), 2u);
  const auto first = Page(pages, 0);
  const auto second = Page(pages, 1);
  EXPECT_EQ(CountOf(first, name_), perPage);
  EXPECT_EQ(CountOf(second, name_), 2);
  EXPECT_EQ(Of(second, name_).Text, "Item " + std::to_string(perPage + 1));
  // The first record on the second page sits directly under the repeated header and column header.
  EXPECT_DOUBLE_EQ(Of(second, name_).Rect.Top, MillimetresToUnits(10) + 30 + 18);
  EXPECT_EQ(CountOf(second, title_), 1);
  // The last detail of the first page ends no lower than the footer's top.
  EXPECT_LE(Of(first, name_, perPage - 1).Rect.Bottom(), Of(first, page_).Rect.Top);
}

TEST_F(ReportLayoutTest, APageKeepsItsRecordRangeNotOneEntryPerRecord) {
  AddItems(DetailsPerPage(14) * 3);
  const TReportPages pages = Prepare();
  ASSERT_EQ(pages.Pages.size(), 3u);
  for (const TReportPage& page : pages.Pages) {
    // A page keeps one run per band, and the detail run covers all its rows with FirstRow and
    // Count.
    ASSERT_EQ(page.Runs.size(), 4u);  // page header, column header, the details, page footer
    EXPECT_EQ(page.Runs[2].Band, detail_);
    EXPECT_EQ(page.Runs[2].Count, DetailsPerPage(14));
  }
  // FirstRow counts records from 1, so the second page starts at record perPage + 1.
  EXPECT_EQ(pages.Pages[1].Runs[2].FirstRow, DetailsPerPage(14) + 1);
}

TEST_F(ReportLayoutTest, AMemoGrowsItsBandWholeAndPushesItToTheNextPageWhenItDoesNotFit) {
  detail_->SetFont(TFont{"Arial", 8, 0, clBlack});  // one line of it fits the band's 14 units
  description_->SetWordWrap(true);
  description_->SetAutoStretch(true);
  const std::string longText = [] {
    std::string text;
    while (text.size() < 600) text += "inconsistência contábil ";
    return text.substr(0, 600);
  }();
  // The long memo is the last of perPage - 1 rows. When it comes up only two rows of room are
  // left, far less than its wrapped height of more than 70 units, so its whole band moves to page
  // 2.
  const int perPage = DetailsPerPage(14);
  AddItems(perPage - 1);
  Exec("UPDATE ITEM SET DESCRICAO = '" + longText + "' WHERE ID = " + std::to_string(perPage - 1));
  const TReportPages pages = Prepare();
  ASSERT_EQ(pages.Pages.size(), 2u);
  const auto second = Page(pages, 1);
  ASSERT_EQ(CountOf(second, description_), 1);
  const TPlacement& memo = Of(second, description_);
  EXPECT_EQ(memo.Text, longText);
  const double wrapped = metrics_.WrappedHeight(description_->Font(), longText, 300);
  EXPECT_GT(wrapped, 14 * 5);
  EXPECT_DOUBLE_EQ(memo.Rect.Height, wrapped);
  // The run's height is the stretched height, not 14.
  EXPECT_EQ(pages.Pages[1].Runs[2].Height, wrapped);
  EXPECT_DOUBLE_EQ(Of(second, name_).Rect.Height, 14);  // the other printables of the band keep their height
}

TEST_F(ReportLayoutTest, HeaderAndFooterOptionsAndAnEmptyReport) {
  struct Case {
    const char* name;
    TQROptions options;
    bool printIfEmpty;
    int items;
    int pages;
    bool headerOnFirst;
    bool footerOnLast;
  };
  // Two full pages of details, so both options have a first and a last page to act on.
  const int two = DetailsPerPage(14) * 2;
  const Case cases[] = {
      {"both options", {true, true}, true, two, 2, true, true},
      {"no header on the first page", {false, true}, true, two, 2, false, true},
      {"no footer on the last page", {true, false}, true, two, 2, true, false},
      {"empty, printed", {true, true}, true, 0, 1, true, true},
      {"empty, not printed", {true, true}, false, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties the table and closes the query so that Prepare's Open reads this case's rows.
    Exec("DELETE FROM ITEM");
    AddItems(c.items);
    query_.Close();
    report_.SetOptions(c.options);
    report_.SetPrintIfEmpty(c.printIfEmpty);
    const TReportPages pages = Prepare();
    ASSERT_EQ(static_cast<int>(pages.Pages.size()), c.pages);
    // A report that is empty and not printed has no page to inspect.
    if (c.pages == 0) continue;
    EXPECT_EQ(CountOf(Page(pages, 0), title_), c.headerOnFirst ? 1 : 0);
    EXPECT_EQ(CountOf(Page(pages, c.pages - 1), page_), c.footerOnLast ? 1 : 0);
    if (c.pages > 1) {
      EXPECT_EQ(CountOf(Page(pages, 1), title_), 1);
      EXPECT_EQ(CountOf(Page(pages, 0), page_), 1);
    }
  }
}

// A right-justified title aligned to the band is sized to its text, rounded up, and ends at the
// band's right edge. Hidden labels and disabled shapes are left out, while the line shape is kept.
TEST_F(ReportLayoutTest, AlignmentSizingAndWhatIsLeftOut) {
  AddItems(1);
  title_->SetAlignment(TAlignment::taRightJustify);
  title_->SetAlignToBand(true);
  auto* sized = new TQRLabel(header_);
  sized->SetCaption("Relatório");
  sized->SetBounds(200, 5, 400, 17);
  sized->SetAlignment(TAlignment::taRightJustify);
  auto* hidden = new TQRLabel(header_);
  hidden->SetCaption("oculto");
  hidden->SetVisible(false);
  auto* disabled = new TQRShape(header_);
  disabled->SetEnabled(false);
  auto* line = new TQRShape(header_);
  line->SetShape(TQRShapeType::qrsHorLine);
  const TReportPages pages = Prepare();
  const auto page = Page(pages, 0);
  const double left = MillimetresToUnits(10);
  const double titleWidth = std::ceil(metrics_.TextWidth(title_->Font(), "Itens"));
  EXPECT_DOUBLE_EQ(Of(page, title_).Rect.Width, titleWidth);
  EXPECT_DOUBLE_EQ(Of(page, title_).Rect.Left, left + 718 - titleWidth);
  // An autosized right-justified label keeps its right edge.
  EXPECT_DOUBLE_EQ(Of(page, sized).Rect.Right(), left + 600);
  EXPECT_DOUBLE_EQ(Of(page, sized).Rect.Top, MillimetresToUnits(10) + 5);
  EXPECT_EQ(CountOf(page, hidden), 0);
  EXPECT_EQ(CountOf(page, disabled), 0);
  EXPECT_EQ(CountOf(page, line), 1);
}

TEST_F(ReportLayoutTest, FontsComeFromTheBandOrTheReportUnlessAPrintableHasItsOwn) {
  report_.SetFont(TFont{"Arial", 10, 0, clBlack});
  detail_->SetFont(TFont{"Arial", 9, 0, clBlack});
  TFont bold = detail_->Font();
  bold.Style = fsBold;
  name_->SetFont(bold);
  // The title has no font of its own, so it takes the report's size 10. The description takes the
  // detail band's 9. Setting the name's font turns its ParentFont off.
  EXPECT_EQ(title_->Font().Size, 10);
  EXPECT_EQ(description_->Font().Size, 9);
  EXPECT_EQ(name_->Font().Style, static_cast<TFontStyles>(fsBold));
  EXPECT_FALSE(name_->ParentFont());
  EXPECT_TRUE(description_->ParentFont());
}

TEST_F(ReportLayoutTest, EventsMayLeaveBandsOrTheWholeReportOutAndTheRecordComesBack) {
  AddItems(5);
  query_.Open();
  query_.SetRecNo(3);
  // Prints only odd IDs, so records 1, 3 and 5 give three rows. Afterwards the dataset returns to
  // record 3.
  detail_->BeforePrint = [this](TQRBand&, bool& print) { print = query_.FieldByName("ID").AsInteger() % 2 == 1; };
  TReportPages pages = report_.Prepare(metrics_);
  EXPECT_EQ(CountOf(Page(pages, 0), name_), 3);
  EXPECT_EQ(query_.RecNo(), 3);
  // Refusing the whole report yields no pages at all.
  report_.BeforePrint = [](TQuickRep&, bool& print) { print = false; };
  pages = report_.Prepare(metrics_);
  EXPECT_TRUE(pages.Pages.empty());
}

TEST_F(ReportLayoutTest, LandscapeTurnsThePaper) {
  AddItems(1);
  report_.SetOrientation(TPrinterOrientation::poLandscape);
  // Landscape widens the band to the 1047 units between the margins of 297 mm of paper. The footer
  // then sits 20 units above 200 mm.
  EXPECT_EQ(report_.BandWidth(), 1047);
  const TReportPages pages = Prepare();
  EXPECT_NEAR(pages.PaperWidth, MillimetresToUnits(297), 1e-9);
  EXPECT_NEAR(pages.PaperHeight, MillimetresToUnits(210), 1e-9);
  EXPECT_DOUBLE_EQ(Of(Page(pages, 0), page_).Rect.Top, MillimetresToUnits(210 - 10) - 20);
}

}  // namespace
}  // namespace vcl
