/*
 * Tests TRDprint as a report component. Properties set before Abrir become the geometry of a cell
 * document, Impf and ImpD add placements to the current page, Novapagina starts the next page,
 * LegendaPagina gives a page a caption, and Fechar either previews or prints the pages. Calls must
 * come in that order: every operation shown here except Fechar throws an EPrintError before Abrir.
 * The printing tests compare the port's file with WriteEscP run on the document they expect.
 */
#include "platform/print/RDprint.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempDirectory.h"
#include "platform/print/EPrintError.h"

namespace vcl {
namespace {

// The component as a freight layout sets it up.
void SetUpAsFreightLayout(TRDprint& report) {
  report.Titulo = "Emissão dos Fretes";
  // Six lines per inch and 17 cpi, which Abrir carries into LinesPerInch and DefaultCpi.
  report.TamanhoQteLPP = TTamanhoQteLPP::Seis;
  report.FonteTamanhoPadrao = TFonteTamanhoPadrao::S17cpp;
  report.TamanhoQteLinhas = 48;
  report.TamanhoQteColunas = 140;
}

TEST(RDprint, OpenStartsPageOneWithTheGeometrySetBeforehand) {
  TRDprint report;
  SetUpAsFreightLayout(report);
  report.Abrir();
  const TCellDocument& document = report.Documento();
  EXPECT_TRUE(report.Aberto());
  EXPECT_EQ(document.Title, "Emissão dos Fretes");
  EXPECT_EQ(document.LinesPerInch, 6);
  EXPECT_EQ(document.DefaultCpi, 17);
  EXPECT_EQ(document.Lines, 48);
  EXPECT_EQ(document.Columns, 140);
  ASSERT_EQ(document.Pages.size(), 1u);
  EXPECT_TRUE(document.Pages[0].Placements.empty());
}

TEST(RDprint, PitchAndLineSpacingFollowTheirSettings) {
  const struct {
    TFonteTamanhoPadrao Pitch;
    TTamanhoQteLPP Spacing;
    int Cpi;
    int Lpi;
  } cases[] = {
      {TFonteTamanhoPadrao::S10cpp, TTamanhoQteLPP::Seis, 10, 6},
      {TFonteTamanhoPadrao::S12cpp, TTamanhoQteLPP::Oito, 12, 8},
      {TFonteTamanhoPadrao::S17cpp, TTamanhoQteLPP::Oito, 17, 8},
      {TFonteTamanhoPadrao::S20cpp, TTamanhoQteLPP::Seis, 20, 6},
  };
  for (const auto& c : cases) {
    TRDprint report;
    report.FonteTamanhoPadrao = c.Pitch;
    report.TamanhoQteLPP = c.Spacing;
    report.Abrir();
    EXPECT_EQ(report.Documento().DefaultCpi, c.Cpi);
    EXPECT_EQ(report.Documento().LinesPerInch, c.Lpi);
  }
}

TEST(RDprint, KeepsEachPlacementWithItsCellTextAndFontInPlacingOrder) {
  TRDprint report;
  SetUpAsFreightLayout(report);
  report.Abrir();
  report.Impf(28, 86, "000123", TCellFont::Normal);
  report.Impf(6, 86, "5.353");
  report.Impf(34, 82, "Entregar até às 10h", TCellFont::Compressed);
  report.Impf(6, 86, "overlapping", TCellFont::Normal);
  const std::vector<TCellPlacement> expected = {
      {28, 86, "000123", TCellFont::Normal},
      {6, 86, "5.353", TCellFont::Default},
      {34, 82, "Entregar até às 10h", TCellFont::Compressed},
      {6, 86, "overlapping", TCellFont::Normal},
  };
  // Placements stay in calling order with overlaps unresolved, and Impf without a font records
  // TCellFont::Default.
  EXPECT_EQ(report.Documento().Pages[0].Placements, expected);
}

TEST(RDprint, IgnoresPlacementsOffThePage) {
  const struct {
    int Line;
    int Column;
    bool Kept;
  } cases[] = {
      {0, 10, false},
      {-1, 10, false},
      {1000, 10, false},
      {1, 0, false},
      {1, 141, false},
      {1, 1, true},
      {999, 10, true},
      {49, 10, true},  // below the page's last line, still within line 999
      {1, 140, true},  // starts in the last column and runs past it
  };
  // A placement is kept when its line lies in 1 to 999 and its column in 1 to the 140 columns;
  // only the start is checked, so text may run past the last column or line of the page.
  for (const auto& c : cases) {
    TRDprint report;
    SetUpAsFreightLayout(report);
    report.Abrir();
    report.Impf(c.Line, c.Column, "texto");
    EXPECT_EQ(report.Documento().Pages[0].Placements.size(), c.Kept ? 1u : 0u)
        << "line " << c.Line << ", column " << c.Column;
  }
}

TEST(RDprint, EmptyTextPlacesNothing) {
  TRDprint report;
  SetUpAsFreightLayout(report);
  report.Abrir();
  report.Impf(8, 83, "");
  report.ImpD(8, 83, "", TCellFont::Normal);
  // Empty text adds no placement through either Impf or ImpD.
  EXPECT_TRUE(report.Documento().Pages[0].Placements.empty());
}

TEST(RDprint, NewPageTakesTheFollowingPlacements) {
  TRDprint report;
  SetUpAsFreightLayout(report);
  report.Abrir();
  report.Impf(1, 1, "um");
  report.Novapagina();
  report.Novapagina();
  report.Impf(2, 2, "três");
  const auto& pages = report.Documento().Pages;
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0].Placements, (std::vector<TCellPlacement>{{1, 1, "um", TCellFont::Default}}));
  // Two Novapagina calls in a row leave an empty page between them.
  EXPECT_TRUE(pages[1].Placements.empty());
  EXPECT_EQ(pages[2].Placements, (std::vector<TCellPlacement>{{2, 2, "três", TCellFont::Default}}));
}

TEST(RDprint, EachPageKeepsItsCaptionAndTheDocumentTheFormSetBeforeOpening) {
  TRDprint report;
  SetUpAsFreightLayout(report);
  report.Formulario = {{10, 11, 1, 65}, {28, 1, 2, 28}};
  report.Abrir();
  // Abrir copies Formulario into the document's Form, so clearing it afterwards changes nothing.
  report.Formulario.clear();
  report.LegendaPagina("Conhecimento 1");
  report.Novapagina();
  report.Novapagina();
  report.LegendaPagina("Conhecimento 3");
  const TCellDocument& document = report.Documento();
  EXPECT_EQ(document.Form, (std::vector<TCellBox>{{10, 11, 1, 65}, {28, 1, 2, 28}}));
  ASSERT_EQ(document.Pages.size(), 3u);
  EXPECT_EQ(document.Pages[0].Caption, "Conhecimento 1");
  // A page with no LegendaPagina call keeps an empty caption.
  EXPECT_EQ(document.Pages[1].Caption, "");
  EXPECT_EQ(document.Pages[2].Caption, "Conhecimento 3");
  EXPECT_TRUE(document.Pages[0].Placements.empty()) << "a caption is never printed";
}

TEST(RDprint, OperationsOutOfOrderRaiseInTheComponentsWords) {
  TRDprint report;
  SetUpAsFreightLayout(report);
  EXPECT_THROW(report.Impf(1, 1, "x"), EPrintError);
  EXPECT_THROW(report.ImpD(1, 10, "x"), EPrintError);
  EXPECT_THROW(report.Novapagina(), EPrintError);
  EXPECT_THROW(report.LegendaPagina("x"), EPrintError);
  EXPECT_NO_THROW(report.Fechar());
  report.Abrir();
  try {
    report.Abrir();
    FAIL() << "a second open must fail";
  } catch (const EPrintError& error) {
    // The message is in the component's language and starts with the name of the operation.
    EXPECT_EQ(error.Message(), "ABRIR: o relatório já está aberto");
  }
  // The refused second Abrir leaves the first one open.
  EXPECT_TRUE(report.Aberto());
}

TEST(RDprint, PageWithoutCellsCannotOpenAndCloseStillRuns) {
  TRDprint report;
  SetUpAsFreightLayout(report);
  report.TamanhoQteColunas = 0;
  // Zero columns gives a page without cells, so Abrir throws and the report stays closed.
  EXPECT_THROW(report.Abrir(), EPrintError);
  EXPECT_FALSE(report.Aberto());
  EXPECT_NO_THROW(report.Fechar());
}

TEST(RDprint, ClosedReportKeepsItsPagesUntilTheNextOpen) {
  TRDprint report;
  SetUpAsFreightLayout(report);
  report.OpcoesPreview.Preview = false;
  report.PortaComunicacao = "/dev/null";
  report.Abrir();
  report.Impf(1, 1, "kept");
  report.Fechar();
  EXPECT_FALSE(report.Aberto());
  // Pages stay readable after closing, and the next Abrir starts over with one empty page.
  EXPECT_EQ(report.Documento().Pages.at(0).Placements.size(), 1u);
  report.Abrir();
  EXPECT_TRUE(report.Documento().Pages.at(0).Placements.empty());
}

TEST(RDprint, CloseWithoutPreviewPrintsTheEscPStreamToThePort) {
  TempDirectory directory;
  TRDprint report;
  SetUpAsFreightLayout(report);
  report.OpcoesPreview.Preview = false;
  report.PortaComunicacao = directory.File("ctrc.prn");
  report.MargemSuperior = 10;
  report.MargemEsquerda = 10;
  report.Abrir();
  report.Impf(8, 83, "05", TCellFont::Normal);
  // Copied before Novapagina, because the page goes to the port and leaves Documento when the next
  // one starts.
  TCellDocument printed = report.Documento();  // the first page, before it goes to the port
  report.Novapagina();
  report.ImpD(28, 130, "1234,50", TCellFont::Normal);
  report.Fechar();
  printed.Pages.push_back(report.Documento().Pages.back());

  std::string expected;
  // Both margins are 10, so the options carry 10 and 10 with transliteration.
  WriteEscP(printed, {TAcentuacao::Transliterate, 10, 10}, expected);
  EXPECT_EQ(ReadFile(directory.File("ctrc.prn")), expected);
}

// Blank pages print as blank forms wherever they stand, as long as something is placed somewhere.
TEST(RDprint, BlankPagesPrintWhereTheyStand) {
  TempDirectory directory;
  TRDprint report;
  SetUpAsFreightLayout(report);
  report.OpcoesPreview.Preview = false;
  report.PortaComunicacao = directory.File("ctrc.prn");
  const std::vector<TCellPlacement> placed = {{8, 83, "05", TCellFont::Normal}};
  const struct {
    const char* What;
    std::vector<std::vector<TCellPlacement>> Pages;
  } cases[] = {
      {"first", {{}, placed}},
      {"first two", {{}, {}, placed}},
      {"between and last", {placed, {}, placed, {}}},
  };
  for (const auto& c : cases) {
    // The same report is reopened for each case, which clears the previous case's pages.
    report.Abrir();
    TCellDocument printed = report.Documento();
    printed.Pages.clear();
    for (std::size_t page = 0; page < c.Pages.size(); ++page) {
      if (page > 0) report.Novapagina();
      for (const TCellPlacement& placement : c.Pages[page])
        report.Impf(placement.Line, placement.Column, placement.Text, placement.Font);
      printed.Pages.push_back({c.Pages[page]});
    }
    report.Fechar();

    std::string expected;
    WriteEscP(printed, {}, expected);
    // Leading, middle and trailing blank pages each appear in the stream as pages without text.
    EXPECT_EQ(ReadFile(directory.File("ctrc.prn")), expected) << c.What;
  }
}

TEST(RDprint, EmptyReportFeedsNoForm) {
  TempDirectory directory;
  TRDprint report;
  SetUpAsFreightLayout(report);
  report.OpcoesPreview.Preview = false;
  report.PortaComunicacao = directory.File("empty.prn");
  report.Abrir();
  report.Fechar();
  // With no placement at all, closing creates no file.
  EXPECT_FALSE(std::filesystem::exists(directory.File("empty.prn")));
}

TEST(RDprint, PortThatCannotPrintRaisesAndLeavesTheReportClosed) {
  TempDirectory directory;
  TRDprint report;
  SetUpAsFreightLayout(report);
  report.OpcoesPreview.Preview = false;
  report.PortaComunicacao = directory.File("missing/ctrc.prn");
  report.Abrir();
  report.Impf(1, 1, "x");
  EXPECT_THROW(report.Fechar(), EPrintError);
  EXPECT_FALSE(report.Aberto());
  // The failed print still leaves the page's placement in the document.
  EXPECT_EQ(report.Documento().Pages[0].Placements.size(), 1u);
}

TEST(RDprint, BadMarginStopsThePrintBeforeThePortIsTouched) {
  TempDirectory directory;
  TRDprint report;
  SetUpAsFreightLayout(report);
  report.OpcoesPreview.Preview = false;
  report.PortaComunicacao = directory.File("ctrc.prn");
  report.MargemEsquerda = -10;
  report.Abrir();
  report.Impf(1, 1, "x");
  EXPECT_THROW(report.Fechar(), EPrintError);
  // The negative left margin throws before the port file is created.
  EXPECT_FALSE(std::filesystem::exists(directory.File("ctrc.prn")));
}

}  // namespace
}  // namespace vcl
