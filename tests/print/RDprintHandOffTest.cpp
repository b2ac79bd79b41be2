#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "TempDirectory.h"
#include "platform/core/Exceptions.h"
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
  EXPECT_TRUE(display_->Progress.empty());
  EXPECT_FALSE(std::filesystem::exists(directory_.File("ctrc.prn")));
}

TEST_F(RDprintHandOff, PrintingShowsItsProgressPageByPage) {
  report_.OpcoesPreview.Preview = false;
  PlaceThreePages();
  report_.Fechar();
  EXPECT_TRUE(display_->Previews.empty());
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
  display_->CancelAt = 1;
  PlaceThreePages();
  EXPECT_THROW(report_.Fechar(), EAbort);
  EXPECT_FALSE(report_.Aberto());
  EXPECT_EQ(display_->Progress, (std::vector<std::string>{"begin Emissão dos Fretes 3", "step 1", "end"}));

  TCellDocument firstPageOnly = report_.Documento();
  firstPageOnly.Pages.resize(1);
  std::string expected;
  WriteEscP(firstPageOnly, {}, expected);
  EXPECT_EQ(ReadFile(directory_.File("ctrc.prn")), expected);
}

}  // namespace
}  // namespace vcl
