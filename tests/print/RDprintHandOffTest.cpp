/*
 * Tests what TRDprint does with its pages when a page ends or the report closes: it either shows a
 * preview or sends the pages to the port, with progress on the display. TRecordingWindowSystem
 * replaces the window system for each test, records previews and progress calls, and reports a
 * cancel once a given step is reached. The fixture sets up a 36-line, 140-column report that
 * writes to a file in a temporary directory, and PlaceThreePages opens it and fills three pages.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "TempDirectory.h"
#include "platform/core/Exceptions.h"
#include "platform/print/EPrintError.h"
#include "platform/print/RDprint.h"
#include "platform/ui/WindowSystem.h"

namespace vcl {
namespace {

// A display that keeps what it was shown: the previewed documents and every progress call.
class TRecordingWindowSystem : public THeadlessWindowSystem {
 public:
  void ShowPreview(const TCellDocument& document) override { Previews.push_back(document); }
  void BeginProgress(const std::string& title, int total) override {
    Progress.push_back("begin " + title + " " + std::to_string(total));
  }
  void StepProgress(int position) override {
    Progress.push_back("step " + std::to_string(position));
    // From the step whose position reaches CancelAt onward, the display reports a cancel.
    cancelled_ = CancelAt && position >= *CancelAt;
  }
  void EndProgress() override { Progress.push_back("end"); }
  bool ProgressCancelled() const override { return cancelled_; }

  std::vector<TCellDocument> Previews;
  std::vector<std::string> Progress;
  std::optional<int> CancelAt;

 private:
  bool cancelled_ = false;
};

class RDprintHandOff : public ::testing::Test {
 protected:
  void SetUp() override {
    auto display = std::make_unique<TRecordingWindowSystem>();
    display_ = display.get();
    // SetWindowSystem hands back the display it replaces, so TearDown can put it back.
    previous_ = SetWindowSystem(std::move(display));
    report_.Titulo = "Emissão dos Fretes";
    report_.TamanhoQteLinhas = 36;
    report_.TamanhoQteColunas = 140;
    report_.PortaComunicacao = directory_.File("ctrc.prn");
  }
  void TearDown() override { SetWindowSystem(std::move(previous_)); }

  void PlaceThreePages() {
    report_.Abrir();
    report_.Impf(3, 120, "000001");
    report_.Novapagina();
    report_.Impf(3, 120, "000002");
    report_.Novapagina();
    report_.Impf(3, 120, "000003");
  }

  TempDirectory directory_;
  TRDprint report_;
  TRecordingWindowSystem* display_ = nullptr;
  std::unique_ptr<WindowSystem> previous_;
};

TEST_F(RDprintHandOff, PreviewIsShownWithEveryPageAndNothingIsPrinted) {
  PlaceThreePages();
  report_.Fechar();
  ASSERT_EQ(display_->Previews.size(), 1u);
  const TCellDocument& shown = display_->Previews[0];
  EXPECT_EQ(shown.Title, "Emissão dos Fretes");
  EXPECT_EQ(shown.Lines, 36);
  ASSERT_EQ(shown.Pages.size(), 3u);
  for (int page = 0; page < 3; ++page) EXPECT_EQ(shown.Pages[page].Placements, report_.Documento().Pages[page].Placements);
  // With preview on, nothing reaches the port, so there is no progress and no file.
  EXPECT_TRUE(display_->Progress.empty());
  EXPECT_FALSE(std::filesystem::exists(directory_.File("ctrc.prn")));
}

TEST_F(RDprintHandOff, PrintingShowsItsProgressPageByPage) {
  report_.OpcoesPreview.Preview = false;
  report_.PaginasPrevistas = 3;
  PlaceThreePages();
  report_.Fechar();
  EXPECT_TRUE(display_->Previews.empty());
  // The total in the begin call is PaginasPrevistas, followed by one step per page.
  EXPECT_EQ(display_->Progress,
            (std::vector<std::string>{"begin Emissão dos Fretes 3", "step 1", "step 2", "step 3", "end"}));
}

TEST_F(RDprintHandOff, ProgressStaysHiddenWhenNotAskedFor) {
  report_.OpcoesPreview.Preview = false;
  report_.MostrarProgresso = false;
  PlaceThreePages();
  report_.Fechar();
  EXPECT_TRUE(display_->Progress.empty());
  EXPECT_TRUE(std::filesystem::exists(directory_.File("ctrc.prn")));
}

TEST_F(RDprintHandOff, CancelledPrintKeepsTheWholePagesSentAndAbortsSilently) {
  report_.OpcoesPreview.Preview = false;
  report_.PaginasPrevistas = 3;
  display_->CancelAt = 1;
  PlaceThreePages();
  // The cancel at step 1, taken when the second page starts, marks the report cancelled while
  // placing goes on without error.
  EXPECT_TRUE(report_.Cancelado());
  EXPECT_THROW(report_.Fechar(), EAbort);
  EXPECT_FALSE(report_.Aberto());
  // Closing a cancelled report throws EAbort and leaves it closed, and progress ends after the
  // single step.
  EXPECT_EQ(display_->Progress, (std::vector<std::string>{"begin Emissão dos Fretes 3", "step 1", "end"}));

  TCellDocument firstPageOnly = report_.Documento();
  firstPageOnly.Pages = {TCellPage{{{3, 120, "000001"}}}};
  std::string expected;
  WriteEscP(firstPageOnly, {}, expected);
  // The port file holds exactly the stream of page 1 alone.
  EXPECT_EQ(ReadFile(directory_.File("ctrc.prn")), expected);
}

TEST_F(RDprintHandOff, ProgressWithoutAnExpectedCountHasNoTotal) {
  report_.OpcoesPreview.Preview = false;
  PlaceThreePages();
  report_.Fechar();
  // Without PaginasPrevistas the begin call carries a total of 0.
  EXPECT_EQ(display_->Progress,
            (std::vector<std::string>{"begin Emissão dos Fretes 0", "step 1", "step 2", "step 3", "end"}));
}

// Each page goes to the port when the next one starts: the report holds one page, and the file is written beside
// its target, which keeps what it held until the job ends whole.
TEST_F(RDprintHandOff, PrintingHandsEachPageToThePortAsTheNextStarts) {
  report_.OpcoesPreview.Preview = false;
  const std::string target = directory_.File("ctrc.prn");
  { std::ofstream(target) << "old"; }
  PlaceThreePages();
  // Before closing, only pages 1 and 2 have been handed over, one step each, and no end yet.
  EXPECT_EQ(display_->Progress, (std::vector<std::string>{"begin Emissão dos Fretes 0", "step 1", "step 2"}));
  ASSERT_EQ(report_.Documento().Pages.size(), 1u);
  EXPECT_EQ(report_.Documento().Pages[0].Placements, (std::vector<TCellPlacement>{{3, 120, "000003"}}));
  EXPECT_EQ(ReadFile(target), "old");
  // Two entries: the untouched target and the file being written beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory_.Path()), {}), 2);

  report_.Fechar();
  TCellDocument printed = report_.Documento();
  // The expected stream keeps the report's geometry from Documento and swaps in all three pages.
  printed.Pages = {TCellPage{{{3, 120, "000001"}}}, TCellPage{{{3, 120, "000002"}}}, TCellPage{{{3, 120, "000003"}}}};
  std::string expected;
  WriteEscP(printed, {}, expected);
  EXPECT_EQ(ReadFile(target), expected);
  // Closing replaced the target with the whole job and left no other file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory_.Path()), {}), 1);
}

// A port that fails ends the job where it fails: the placing goes on unprinted, closing raises nothing more, and
// neither the port's file nor a temporary one is left.
TEST_F(RDprintHandOff, PortFailingOnAPageEndsTheJobThere) {
  report_.OpcoesPreview.Preview = false;
  report_.PortaComunicacao = directory_.File("missing/ctrc.prn");
  report_.Abrir();
  report_.Impf(3, 120, "000001");
  // The missing directory makes the port fail when page 1 is handed over.
  EXPECT_THROW(report_.Novapagina(), EPrintError);
  report_.Impf(3, 120, "000002");
  // After the failure, later pages are placed but not printed, and ending them or closing raises
  // nothing.
  EXPECT_NO_THROW(report_.Novapagina());
  EXPECT_NO_THROW(report_.Fechar());
  EXPECT_FALSE(report_.Aberto());
  EXPECT_TRUE(std::filesystem::is_empty(directory_.Path()));
  // No progress call is recorded at all.
  EXPECT_EQ(display_->Progress, std::vector<std::string>{});
}

}  // namespace
}  // namespace vcl
