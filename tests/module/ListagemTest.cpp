/*
 * Checks how the two list-form generations turn a grid's columns into a printed listing: column
 * placement and page orientation, which hidden columns print, alignments, and what the laid-out
 * page shows. The fixture fills a three-row table and opens a query on it. It binds a data grid, a
 * table view and a banded view to the same source, and Columns adds matching columns to all three.
 * Each test builds a listing with CriaRelatorio from one grid and reads the header and detail
 * bands' printables in order. For page content, a test calls Prepare with estimated text metrics
 * and inspects the placements on page one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/U_Listagem.h"
#include "framework/U_Listagem5.h"
#include "platform/core/DateUtils.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/report/QuickRep.h"
#include "platform/ui/Application.h"
#include "tests/module/RoutineFixture.h"

namespace kovra::test {
namespace {

using vcl::TAlignment;
using vcl::TPrinterOrientation;

// A query over a table with a text, a number, a date and a memo column, shown by a data grid and by the grid pack's
// table and banded views; the listings are made as the list form's print button makes them.
class ListagemTest : public RoutineFixture {
 protected:
  ListagemTest() {
    // The rows are named Item 1 to Item 3 with values 1.5, 3 and 4.5; the layout test expects Item
    // 3 at the third placement of the first detail text.
    database_.Exec("CREATE TABLE KOVRA.ITEM_LISTA (NOME VARCHAR2(40), VALOR NUMBER(12,2), DATA DATE, OBS CLOB)");
    for (int i = 1; i <= 3; ++i)
      database_.Exec("INSERT INTO KOVRA.ITEM_LISTA VALUES (:n, :v, SYSDATE, 'obs')",
                     {{"n", "Item " + std::to_string(i)}, {"v", i * 1.5}});
    query_.SetDatabaseName("Data_Base");
    query_.SQL().Add("SELECT NOME, VALOR, DATA, OBS FROM KOVRA.ITEM_LISTA");
    query_.Open();
    // All three controls share this one source, so a listing made from any of them prints the same
    // query.
    source_.SetDataSet(&query_);
    grid_ = new vcl::TDBGrid(&application_);
    grid_->SetDataSource(&source_);
    view_ = new vcl::TcxGridDBTableView(&application_);
    view_->SetDataSource(&source_);
    banded_ = new vcl::TcxGridDBBandedTableView(&application_);
    banded_->SetDataSource(&source_);
  }

  // Columns of the same fields in the grid and in both views; `widths` one per column, `hidden` not visible.
  void Columns(const std::vector<std::string>& fields, const std::vector<int>& widths, int hidden = -1) {
    // widths needs at least as many entries as fields; only the index equal to hidden becomes
    // invisible, and the default -1 matches none.
    for (std::size_t i = 0; i < fields.size(); ++i) {
      vcl::TColumn& column = grid_->AddColumn();
      column.SetFieldName(fields[i]);
      // Grid titles read "Título <field>" and view captions "Coluna <field>", so a test can tell
      // which kind the header came from.
      column.SetTitleCaption("Título " + fields[i]);
      column.SetWidth(widths[i]);
      column.SetVisible(static_cast<int>(i) != hidden);
      // The banded view is passed as a table view pointer so that the same loop sets up both
      // views.
      for (vcl::TcxGridDBTableView* view : {view_, static_cast<vcl::TcxGridDBTableView*>(banded_)}) {
        vcl::TcxGridDBColumn* viewColumn = view->CreateColumn();
        viewColumn->SetFieldName(fields[i]);
        viewColumn->SetCaption("Coluna " + fields[i]);
        viewColumn->SetWidth(widths[i]);
        viewColumn->SetVisible(static_cast<int>(i) != hidden);
      }
    }
  }

  // The titles printed in the column header, in order.
  static std::vector<const vcl::TQRLabel*> Titles(const vcl::TQRBand& band) {
    // Assumes the header band holds only labels: dynamic_cast yields null for any other printable.
    std::vector<const vcl::TQRLabel*> titles;
    for (const vcl::TQRPrintable* printable : band.Printables())
      titles.push_back(dynamic_cast<const vcl::TQRLabel*>(printable));
    return titles;
  }
  static std::vector<const vcl::TQRDBText*> Texts(const vcl::TQRBand& band) {
    std::vector<const vcl::TQRDBText*> texts;
    for (const vcl::TQRPrintable* printable : band.Printables())
      texts.push_back(dynamic_cast<const vcl::TQRDBText*>(printable));
    return texts;
  }
  static std::vector<std::string> Fields(const vcl::TQRBand& band) {
    std::vector<std::string> fields;
    for (const vcl::TQRDBText* text : Texts(band)) fields.push_back(text->DataField());
    return fields;
  }

  // Counts, among the statements taken from the fixture, those that select the logo.
  int LogoReads() {
    const auto statements = TakeStatements();
    return static_cast<int>(std::count_if(statements.begin(), statements.end(), [](const std::string& s) {
      return s.find("SELECT LOGOTIPO") != std::string::npos;
    }));
  }

  vcl::TApplication application_;
  vcl::TQuery query_;
  vcl::TDataSource source_;
  vcl::TDBGrid* grid_;
  vcl::TcxGridDBTableView* view_;
  vcl::TcxGridDBBandedTableView* banded_;
  vcl::TEstimatedTextMetrics metrics_;
};

TEST_F(ListagemTest, ColumnsThatFitPrintOnAPortraitPageTenUnitsApart) {
  Columns({"NOME", "VALOR", "DATA"}, {150, 80, 100});
  TF_Listagem listagem(&application_);
  listagem.CriaRelatorio(grid_);
  EXPECT_EQ(listagem.DataSet(), &query_);
  EXPECT_EQ(listagem.Orientation(), TPrinterOrientation::poPortrait);
  const auto titles = Titles(*listagem.ColumnHeaderBand1);
  const auto texts = Texts(*listagem.DetailBand1);
  ASSERT_EQ(titles.size(), 3u);
  // Each column starts ten units after the previous one ends: 0, then 0 + 150 + 10 = 160, then 160
  // + 80 + 10 = 250; widths are copied as given.
  const int lefts[] = {0, 160, 250};
  const int widths[] = {150, 80, 100};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(titles[i]->Left(), lefts[i]);
    EXPECT_EQ(titles[i]->Width(), widths[i]);
    EXPECT_FALSE(titles[i]->AutoSize());
    EXPECT_TRUE(titles[i]->Font().Style & vcl::fsBold);
    EXPECT_TRUE(titles[i]->Transparent());
    EXPECT_EQ(texts[i]->Left(), lefts[i]);
    EXPECT_EQ(texts[i]->Width(), widths[i]);
    EXPECT_FALSE(texts[i]->AutoSize());
    EXPECT_EQ(texts[i]->DataSet(), &query_);
  }
  EXPECT_EQ(titles[0]->Caption(), "Título NOME");
  EXPECT_EQ(Fields(*listagem.DetailBand1), (std::vector<std::string>{"NOME", "VALOR", "DATA"}));
  // On a portrait page the footer label keeps 372; the landscape tests measure their shift from
  // positions like this.
  EXPECT_EQ(listagem.QRLabel5->Left(), 372);
}

TEST_F(ListagemTest, OneColumnMoreThanFitsTurnsTheListingToLandscapeAndMovesTheFooterItems) {
  // 718 units between the margins of a portrait page: the third column ends at 720.
  Columns({"NOME", "VALOR", "DATA"}, {300, 300, 100});
  TF_Listagem5 listagem(&application_);
  // Footer positions are read before the report is built so that the shift can be measured.
  const int before[] = {listagem.QRLabel5->Left(), listagem.QRSysData1->Left(), listagem.QRLabel6->Left(),
                        listagem.QRSysData2->Left()};
  listagem.CriaRelatorio(grid_);
  EXPECT_EQ(listagem.Orientation(), TPrinterOrientation::poLandscape);
  // 1047 is the landscape width the detail band takes here.
  EXPECT_EQ(listagem.DetailBand1->Width(), 1047);
  const int after[] = {listagem.QRLabel5->Left(), listagem.QRSysData1->Left(), listagem.QRLabel6->Left(),
                       listagem.QRSysData2->Left()};
  // Every one of the four footer items moves right by the same 328, while the label at the far
  // left stays at 0.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(after[i], before[i] + 328) << i;
  EXPECT_EQ(listagem.QRLabel4->Left(), 0);
  EXPECT_EQ(Fields(*listagem.DetailBand1), (std::vector<std::string>{"NOME", "VALOR", "DATA"}));
}

TEST_F(ListagemTest, AColumnWiderThanALandscapePageIsDroppedAndTheNextTakesItsPlace) {
  // NOME fills 0 to 100, so the next left is 110; OBS would end at 110 + 1000 = 1110, past the
  // 1047 landscape width, and is dropped; VALOR takes 110 and ends at 190; DATA would end at 200 +
  // 2000 = 2200 and is dropped too.
  Columns({"NOME", "OBS", "VALOR", "DATA"}, {100, 1000, 80, 2000});
  TF_Listagem listagem(&application_);
  listagem.CriaRelatorio(grid_);
  EXPECT_EQ(listagem.Orientation(), TPrinterOrientation::poLandscape);
  EXPECT_EQ(Fields(*listagem.DetailBand1), (std::vector<std::string>{"NOME", "VALOR"}));
  EXPECT_EQ(Texts(*listagem.DetailBand1)[1]->Left(), 110);
  EXPECT_EQ(Titles(*listagem.ColumnHeaderBand1)[1]->Left(), 110);
  EXPECT_EQ(listagem.QRLabel5->Left(), 372 + 328);  // moved once only
}

TEST_F(ListagemTest, HiddenColumnsPrintByGenerationAndGridKind) {
  // VALOR, index 1, is hidden in the grid and in both views.
  Columns({"NOME", "VALOR", "DATA"}, {100, 80, 100}, 1);
  const std::vector<std::string> all{"NOME", "VALOR", "DATA"};
  const std::vector<std::string> shown{"NOME", "DATA"};
  {
    TF_Listagem listagem(&application_);
    listagem.CriaRelatorio(grid_);
    // The first generation skips the hidden column on a data grid, while the second prints it from
    // a data grid and from a plain table view; only the banded view drops it.
    EXPECT_EQ(Fields(*listagem.DetailBand1), shown) << "first generation, data grid";
  }
  {
    TF_Listagem5 listagem(&application_);
    listagem.CriaRelatorio(grid_);
    EXPECT_EQ(Fields(*listagem.DetailBand1), all) << "second generation, data grid";
  }
  {
    TF_Listagem5 listagem(&application_);
    listagem.CriaRelatorio(view_);
    EXPECT_EQ(Fields(*listagem.DetailBand1), all) << "table view";
    // A view's header takes the view column's caption, not the grid's title.
    EXPECT_EQ(Titles(*listagem.ColumnHeaderBand1)[0]->Caption(), "Coluna NOME");
  }
  {
    TF_Listagem5 listagem(&application_);
    listagem.CriaRelatorio(banded_);
    EXPECT_EQ(Fields(*listagem.DetailBand1), shown) << "banded view";
  }
}

TEST_F(ListagemTest, AlignmentsFollowTheColumnOrTheFieldType) {
  Columns({"NOME", "VALOR", "DATA", "OBS"}, {100, 80, 100, 100});
  // Only the first grid column gets explicit alignments, set differently for title and text, to
  // see which generation honours them.
  grid_->Columns(0).SetAlignment(TAlignment::taCenter);
  grid_->Columns(0).SetTitleAlignment(TAlignment::taRightJustify);
  // Pairs each header printable with the detail printable at the same index, as title and text
  // alignments.
  const auto alignments = [](const vcl::TQRBand& header, const vcl::TQRBand& detail) {
    std::vector<std::pair<TAlignment, TAlignment>> result;
    for (std::size_t i = 0; i < header.Printables().size(); ++i)
      result.emplace_back(header.Printables()[i]->Alignment(), detail.Printables()[i]->Alignment());
    return result;
  };
  constexpr auto L = TAlignment::taLeftJustify;
  constexpr auto R = TAlignment::taRightJustify;
  {
    TF_Listagem listagem(&application_);
    listagem.CriaRelatorio(grid_);
    const auto& titles = listagem.ColumnHeaderBand1->Printables();
    const auto& texts = listagem.DetailBand1->Printables();
    // The first generation uses the column's own title and text alignments, and leaves the number
    // column VALOR left.
    EXPECT_EQ(titles[0]->Alignment(), R);
    EXPECT_EQ(texts[0]->Alignment(), TAlignment::taCenter);
    EXPECT_EQ(titles[1]->Alignment(), L);
    EXPECT_EQ(texts[1]->Alignment(), L);
  }
  using Pairs = std::vector<std::pair<TAlignment, TAlignment>>;
  {
    TF_Listagem5 listagem(&application_);
    listagem.CriaRelatorio(grid_);
    // On a data grid, the second generation ignores the explicit settings and right-aligns only
    // the number column.
    EXPECT_EQ(alignments(*listagem.ColumnHeaderBand1, *listagem.DetailBand1),
              (Pairs{{L, L}, {R, R}, {L, L}, {L, L}}))
        << "a data grid: numbers only";
  }
  {
    TF_Listagem5 listagem(&application_);
    listagem.CriaRelatorio(view_);
    // From a view, the second generation right-aligns numbers, texts and dates alike, and leaves
    // only the memo left.
    EXPECT_EQ(alignments(*listagem.ColumnHeaderBand1, *listagem.DetailBand1),
              (Pairs{{R, R}, {R, R}, {R, R}, {L, L}}))
        << "a view: numbers, texts and dates";
  }
}

TEST_F(ListagemTest, AGridWithoutADataSetAddsNothing) {
  Columns({"NOME"}, {100});
  // Without a data source, the listing ends with no data set and two empty bands rather than
  // failing.
  grid_->SetDataSource(nullptr);
  TF_Listagem listagem(&application_);
  listagem.CriaRelatorio(grid_);
  EXPECT_EQ(listagem.DataSet(), nullptr);
  EXPECT_TRUE(listagem.ColumnHeaderBand1->Printables().empty());
  EXPECT_TRUE(listagem.DetailBand1->Printables().empty());
}

TEST_F(ListagemTest, TheLaidOutListingCarriesTitleRowsLogoEmissionAndPageNumbers) {
  // The test only checks that the image ends up holding exactly these bytes.
  const vcl::TBlob logo{std::string("BM\x3e\0\0\0", 6) + "pixels"};
  database_.AddCompany(1, "Empresa", logo);
  // The package call sets the session company to 1, whose logo the layout reads.
  database_.Exec("BEGIN KOVRA.PKG_KOVRA.SET_EMPRESA(1); END;");
  Columns({"NOME", "VALOR"}, {150, 80});
  TF_Listagem5 listagem(&application_);
  listagem.CriaRelatorio(grid_);
  // The title is set after CriaRelatorio and still prints, so the caption is taken when the page
  // is laid out.
  listagem.QRLabel1->SetCaption("Listagem Tipos de Comissão");
  // Statements run while building are taken away here so that LogoReads sees only those run by
  // Prepare.
  TakeStatements();
  const vcl::TReportPages pages = listagem.Prepare(metrics_);
  EXPECT_EQ(LogoReads(), 1);
  EXPECT_EQ(listagem.QRImage1->Picture(), logo);
  ASSERT_EQ(pages.Pages.size(), 1u);
  const auto placements = vcl::PlacementsOf(listagem, pages, 0, metrics_);
  // Gives the text of the nth placement of a printable on page one, or a marker when it was never
  // placed.
  auto textOf = [&](const vcl::TQRPrintable* printable, int nth = 0) {
    for (const vcl::TPlacement& p : placements)
      if (p.Printable == printable && nth-- == 0) return p.Text;
    return std::string("(not printed)");
  };
  EXPECT_EQ(textOf(listagem.QRLabel1), "Listagem Tipos de Comissão");
  EXPECT_EQ(textOf(listagem.DetailBand1->Printables()[0], 2), "Item 3");
  EXPECT_EQ(textOf(listagem.QRLabel4), " KOVRA - Sistemas Corporativos");
  EXPECT_EQ(textOf(listagem.QRSysData1), vcl::DateTimeToStr(pages.Emitted, query_.FormatSettings()));
  EXPECT_EQ(textOf(listagem.QRSysData2), "1");
  // The footer shape gets no placement on the page.
  EXPECT_EQ(textOf(listagem.ShapeRodape), "(not printed)");

  // Laid out again (the preview, then the printer), the logo is not read again.
  database_.Exec("UPDATE KOVRA_FIS.EMPRESA SET LOGOTIPO = NULL");
  listagem.Prepare(metrics_);
  EXPECT_EQ(LogoReads(), 0);
  EXPECT_EQ(listagem.QRImage1->Picture(), logo);
}

TEST_F(ListagemTest, AnUnreadableLogoLeavesThePictureEmptyAndPrintingGoesOn) {
  // A blob that is not an image replaces a picture set beforehand with an empty one, and the page
  // is still produced.
  database_.AddCompany(1, "Empresa", vcl::TBlob{"não é uma imagem"});
  database_.Exec("BEGIN KOVRA.PKG_KOVRA.SET_EMPRESA(1); END;");
  Columns({"NOME"}, {150});
  TF_Listagem listagem(&application_);
  listagem.QRImage1->SetPicture(vcl::TBlob{"desenho"});
  listagem.CriaRelatorio(grid_);
  const vcl::TReportPages pages = listagem.Prepare(metrics_);
  EXPECT_EQ(listagem.QRImage1->Picture(), vcl::TBlob{});
  EXPECT_EQ(pages.Pages.size(), 1u);
}

TEST_F(ListagemTest, EmptyListingsPrintOnlyInTheSecondGeneration) {
  database_.Exec("DELETE FROM KOVRA.ITEM_LISTA");
  // Reopening the query makes it see the table emptied by the delete.
  query_.Close();
  query_.Open();
  Columns({"NOME"}, {150});
  TF_Listagem first(&application_);
  first.CriaRelatorio(grid_);
  // With no rows, the first generation makes no pages, while the second makes one page titled
  // "Visualização".
  EXPECT_TRUE(first.Prepare(metrics_).Pages.empty());
  TF_Listagem5 second(&application_);
  second.CriaRelatorio(grid_);
  EXPECT_EQ(second.Prepare(metrics_).Pages.size(), 1u);
  EXPECT_EQ(second.ReportTitle(), "Visualização");
}

}  // namespace
}  // namespace kovra::test
