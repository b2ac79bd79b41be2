/*
 * Drives form alignment with key presses on a scripted window system. It checks the offset of
 * lines, columns and fine steps that the keys reach, the page redrawn from that offset, and what
 * gets stored per layout name and port. Each test gets a fresh scripted system in SetUp, which
 * TearDown removes. AlignForm plays the scripted user's keys inside its preview, so a test queues
 * the user with ExpectAdjustablePreview before the call and checks VerifyDone after it.
 */
#include "freight_print/FormAlignment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "freight_print/AlignmentPage.h"
#include "freight_print/layouts/U_Impressao_Frete_CTRC_Quindara.h"
#include "freight_print/layouts/U_Impressao_Frete_CTRC_Tolvesk.h"
#include "platform/core/OutputFile.h"
#include "platform/ui/ScriptedWindowSystem.h"
#include "tests/support/PrivateConfigFolder.h"

// Lining a form up in the preview that the keyboard adjusts: the keys, the page that follows them and the offsets
// kept, on the scripted window system, with the user's settings in a folder of the test's own.
namespace kovra::freight_print::testing {
namespace {

namespace fs = std::filesystem;

struct TKey {
  vcl::Word key;
  vcl::TShiftState shift = vcl::ssNone;
};

class FormAlignmentTest : public ::testing::Test {
 protected:
  // Later expectations are queued on the returned system; TearDown unsets it so no later test
  // finds this one's script.
  void SetUp() override { script_ = &vcl::TScriptedWindowSystem::Install(); }
  void TearDown() override { vcl::SetWindowSystem(nullptr); }

  // Returns the raw bytes of the offsets file, or an empty string when the file does not exist;
  // comparing two reads shows that a step wrote nothing.
  std::string ReadSettings() const {
    std::ifstream in(PrintOffsetsFile(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Kept alive for the whole test; it is never used by name, so only its lifetime matters.
  const vcl::test::TPrivateConfigFolder config_;
  vcl::TScriptedWindowSystem* script_ = nullptr;
  vcl::TRDprint report_;
};

// The page a print component with that offset lays out: where the documents will land.
vcl::TCellDocument PageWith(const TFreightLayout& layout, TPrintOffset offset) {
  // A fresh component, so nothing applied to the fixture's report_ leaks into the expected page.
  vcl::TRDprint report;
  ApplyPrintOffset(report, offset);
  return LayAlignmentPage(report, layout);
}

// The page count is asserted first so the loop never indexes past the shorter list; titles and
// status text are not compared.
void ExpectSamePages(const vcl::TCellDocument& found, const vcl::TCellDocument& wanted) {
  ASSERT_EQ(found.Pages.size(), wanted.Pages.size());
  for (std::size_t i = 0; i < found.Pages.size(); ++i) EXPECT_EQ(found.Pages[i].Placements, wanted.Pages[i].Placements);
  EXPECT_EQ(found.FineOffset, wanted.FineOffset);
}

TEST_F(FormAlignmentTest, ArrowsMoveTheOffsetsWithinTheirLimitsAndThePageFollowsAsTheDocumentsWill) {
  struct TCase {
    const char* what;
    std::vector<TKey> keys;
    TPrintOffset wanted;
  };
  // Offsets read as lines, columns, fine. Down twice then up gives +1 line, and left, left, right
  // gives -1 column. 101 presses of up stop at -kMaxOffsetLines, so the limit clamps rather than
  // wraps.
  const std::vector<TCase> cases = {
      {"down twice, up once", {{vcl::VK_DOWN}, {vcl::VK_DOWN}, {vcl::VK_UP}}, {1, 0, 0}},
      {"left and right", {{vcl::VK_LEFT}, {vcl::VK_LEFT}, {vcl::VK_RIGHT}}, {0, -1, 0}},
      {"ctrl for the fine step", {{vcl::VK_RIGHT, vcl::ssCtrl}, {vcl::VK_RIGHT, vcl::ssCtrl}, {vcl::VK_LEFT, vcl::ssCtrl}},
       {0, 0, 1}},
      {"other keys move nothing", {{vcl::VK_PRIOR}, {vcl::VK_UP, vcl::ssShift}, {'A'}}, {0, 0, 0}},
      {"a line at most 99 away", std::vector<TKey>(101, {vcl::VK_UP}), {-kMaxOffsetLines, 0, 0}},
      {"the fine step at most 60 away", std::vector<TKey>(61, {vcl::VK_LEFT, vcl::ssCtrl}), {0, 0, -kMaxOffsetFine}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a new alignment on each layout with nothing stored, so its wanted
    // offset counts from zero.
    for (const TFreightLayout* layout : {&TolveskLayout(), &QuindaraLayout()}) {
      TFormAlignment alignment(report_, *layout, "tolvesk", PrintOffsetsFile());
      for (const TKey& key : c.keys) alignment.KeyDown(key.key, key.shift);
      EXPECT_EQ(alignment.Offset(), c.wanted);
      ExpectSamePages(alignment.Document(), PageWith(*layout, c.wanted));
    }
  }
  TFormAlignment alignment(report_, TolveskLayout(), "tolvesk", PrintOffsetsFile());
  // KeyDown reports whether the page must be redrawn: true for a move, false for a key it ignores.
  EXPECT_TRUE(alignment.KeyDown(vcl::VK_DOWN, vcl::ssNone)) << "a move redraws";
  EXPECT_FALSE(alignment.KeyDown(vcl::VK_NEXT, vcl::ssNone)) << "anything else does not";
  EXPECT_EQ(alignment.Document().Title, "Alinhamento do formulário - Tolvesk");
  EXPECT_EQ(alignment.Status(),
            "Porta LPT1: linhas +1, colunas 0, fino 0/60\" — ↑↓ linhas, ←→ colunas, Ctrl+←→ fino; Enter grava, Esc sai "
            "sem gravar");
}

TEST_F(FormAlignmentTest, EnterKeepsTheOffsetsForTheLayoutAndPortAndEscLeavesThemAsKept) {
  // Stored before the preview opens, so the alignment starts from +2 lines instead of zero.
  StorePrintOffset(PrintOffsetsFile(), "quindara", "LPT1", {2, 0, 0});
  // The callback plays the user inside the preview that the AlignForm call below opens.
  script_->ExpectAdjustablePreview([](vcl::TScriptedPreviewUser& user) {
    EXPECT_NE(user.Status().find("linhas +2, colunas 0, fino 0/60"), std::string::npos) << "from the kept offsets";
    user.Press(vcl::VK_UP);
    user.Press(vcl::VK_RIGHT, vcl::ssCtrl);
    user.Press(vcl::VK_RETURN);
  });
  EXPECT_TRUE(AlignForm(report_, QuindaraLayout(), "quindara"));
  script_->VerifyDone();
  // Up from +2 leaves 1 line, Ctrl+Right gives fine 1, and columns stay 0.
  EXPECT_EQ(ReadPrintOffsets(PrintOffsetsFile()).Of("quindara", "LPT1"), (TPrintOffset{1, 0, 1}));
  EXPECT_EQ(ReadPrintOffsets(PrintOffsetsFile()).Of("tolvesk", "LPT1"), TPrintOffset{}) << "the other layout alone";
  EXPECT_EQ(report_.DeslocamentoLinhas, 1);
  EXPECT_EQ(report_.DeslocamentoFino, 1);

  // A byte copy taken after the Enter save, so the Esc run can be shown to write nothing.
  const std::string kept = ReadSettings();
  script_->ExpectAdjustablePreview([](vcl::TScriptedPreviewUser& user) {
    user.Press(vcl::VK_DOWN);
    user.Press(vcl::VK_ESCAPE);
  });
  EXPECT_FALSE(AlignForm(report_, QuindaraLayout(), "quindara"));
  script_->VerifyDone();
  EXPECT_EQ(ReadSettings(), kept);
  // Still 1, not the 2 that the DOWN press reached before Esc.
  EXPECT_EQ(report_.DeslocamentoLinhas, 1) << "the component keeps what the file keeps";
}

TEST_F(FormAlignmentTest, AFailedSaveSaysWhyAndLeavesTheOffsetsAsTheyWere) {
  StorePrintOffset(PrintOffsetsFile(), "tolvesk", "LPT1", {0, 3, 0});
  const std::string kept = ReadSettings();
  // While busy is in scope, the store below throws, which yields the exact message the error box
  // must show.
  const vcl::TProtectedFile busy(PrintOffsetsFile());
  std::string why;
  try {
    StorePrintOffset(PrintOffsetsFile(), "tolvesk", "LPT1", {1, 3, 0});
  } catch (const EPrintOffsetsError& e) {
    why = e.Message();
  }
  ASSERT_TRUE(why.starts_with("Não foi possível gravar os deslocamentos de impressão")) << why;

  script_->ExpectAdjustablePreview([&](vcl::TScriptedPreviewUser& user) {
    user.Press(vcl::VK_DOWN);
    // Queued before Enter so the error box raised by the failed save is answered with OK.
    script_->ExpectMessageWithFlags(why, vcl::MB_OK | vcl::MB_ICONERROR, vcl::IDOK);
    user.Press(vcl::VK_RETURN);
    EXPECT_FALSE(user.Closed()) << "the preview stays with the offsets as nudged";
    // Lines nudged from 0 to +1; columns still +3 from the stored offset.
    EXPECT_NE(user.Status().find("linhas +1, colunas +3"), std::string::npos) << user.Status();
    user.Press(vcl::VK_ESCAPE);
  });
  EXPECT_FALSE(AlignForm(report_, TolveskLayout(), "tolvesk"));
  script_->VerifyDone();
  // Neither the file nor the component took the unsaved +1 line.
  EXPECT_EQ(ReadSettings(), kept);
  EXPECT_EQ(report_.DeslocamentoLinhas, 0);
  EXPECT_EQ(report_.DeslocamentoColunas, 3);
}

TEST_F(FormAlignmentTest, ACorruptFileIsReportedBeforeAnyPreview) {
  // The folder may not exist yet; the line written has a non-numeric third field.
  fs::create_directories(PrintOffsetsFile().parent_path());
  std::ofstream(PrintOffsetsFile()) << "tolvesk\tLPT1\tmuitas\n";
  try {
    AlignForm(report_, TolveskLayout(), "tolvesk");
    ADD_FAILURE() << "a corrupt file must not be read as no offsets";
  } catch (const EPrintOffsetsError& e) {
    EXPECT_NE(e.Message().find("está corrompido (linha 1)"), std::string::npos) << e.Message();
  }
  // No preview was queued, so passing here shows none was opened.
  script_->VerifyDone();
  EXPECT_EQ(ReadSettings(), "tolvesk\tLPT1\tmuitas\n");
}

}  // namespace
}  // namespace kovra::freight_print::testing
