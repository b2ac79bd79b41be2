/*
 * Checks the offscreen window system, which takes the place of real windows so that screens can be
 * run unattended. Modal forms are answered with cancel and saved as pictures. Print previews
 * become a PDF and two pictures under file-safe names. Message boxes get their default answer.
 * Each test installs a fresh system writing into its own folder and removes it afterwards. The
 * test body reaches it only through a raw pointer, because ownership passes to SetWindowSystem.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <unistd.h>

#include <filesystem>
#include <utility>
#include <memory>
#include <string>

#include "platform/qt/OffscreenWindowSystem.h"
#include "platform/ui/Application.h"
#include "platform/ui/StdCtrls.h"

namespace vcl::qt::test {
namespace {

namespace fs = std::filesystem;

class OffscreenWindowSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears anything a previous run with the same process id and test name left behind, so
    // Written() and the folder start in step.
    fs::remove_all(folder);
    auto windowSystem = std::make_unique<TOffscreenWindowSystem>(folder);
    // The pointer must be taken before the move, since the unique_ptr is empty afterwards.
    offscreen = windowSystem.get();
    SetWindowSystem(std::move(windowSystem));
  }
  void TearDown() override {
    // Uninstalls the system before deleting the folder it writes into.
    SetWindowSystem(nullptr);
    fs::remove_all(folder);
  }

  // Each test needs a folder of its own: ctest runs tests two at a time, and other checkouts may run these at once.
  fs::path folder = fs::path(::testing::TempDir()) /
                    ("offscreen_" + std::to_string(getpid()) + "_" +
                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  TOffscreenWindowSystem* offscreen = nullptr;
  TApplication application;
};

TEST_F(OffscreenWindowSystemTest, ModalFormsArePicturedAndCancelled) {
  auto* form = new TForm(&application);
  form->SetName("F_Tipo_Comissao");
  form->SetBounds(0, 0, 320, 200);
  auto* button = new TButton(form);
  button->SetParent(form);
  button->SetBounds(10, 10, 75, 25);
  button->SetCaption("&Novo");
  // Each ShowModal answers mrCancel. The second picture of the same form gets a "_2" suffix
  // instead of overwriting the first.
  EXPECT_EQ(form->ShowModal(), mrCancel);
  EXPECT_EQ(form->ShowModal(), mrCancel);
  ASSERT_EQ(offscreen->Written().size(), 2u);
  EXPECT_EQ(offscreen->Written()[0], folder / "F_Tipo_Comissao.png");
  EXPECT_EQ(offscreen->Written()[1], folder / "F_Tipo_Comissao_2.png");
  // The picture has the form's own bounds, 320 by 200.
  EXPECT_EQ(QImage(QString::fromStdString(offscreen->Written()[0].string())).size(), QSize(320, 200));
  delete form;
}

TEST_F(OffscreenWindowSystemTest, PreviewsBecomePdfsAndPicturesNamedSafely) {
  // Each title pairs with the three names it must yield. "../CTRC 1/2" turns its dots, slashes and
  // space into underscores. The accent of "Emissão" is dropped. An empty title falls back to
  // "visualizacao".
  const struct {
    const char* title;
    const char* pdf;
    const char* whole;
    const char* width;
  } titles[] = {{"../CTRC 1/2", "___CTRC_1_2.pdf", "___CTRC_1_2_pagina.png", "___CTRC_1_2_largura.png"},
                {"Emissão dos Fretes", "Emissao_dos_Fretes.pdf", "Emissao_dos_Fretes_pagina.png",
                 "Emissao_dos_Fretes_largura.png"},
                {"", "visualizacao.pdf", "visualizacao_pagina.png", "visualizacao_largura.png"}};
  for (const auto& names : titles) {
    TCellDocument document;
    document.Title = names.title;
    document.Pages = {TCellPage{{{1, 1, "FRETE", TCellFont::Default}}}};
    offscreen->ShowPreview(document);
    // Each preview appends its three files in the order PDF, whole page, width. end()[-3] through
    // end()[-1] therefore pick out this iteration's files.
    const std::vector<fs::path>& written = offscreen->Written();
    ASSERT_GE(written.size(), 3u);
    EXPECT_EQ(written.end()[-3], folder / names.pdf);
    EXPECT_EQ(written.end()[-2], folder / names.whole);
    EXPECT_EQ(written.end()[-1], folder / names.width);
    for (const fs::path& file : {written.end()[-3], written.end()[-2], written.end()[-1]})
      EXPECT_TRUE(fs::exists(file)) << file;
  }
  // The preview's window as the user gets it, not just its page.
  EXPECT_GT(QImage(QString::fromStdString(offscreen->Written().back().string())).width(), 600);
}

TEST_F(OffscreenWindowSystemTest, MessageBoxesGetTheirDefaultAnswer) {
  // With MB_DEFBUTTON2 the second button, No, is the default. Without it, Yes is the default.
  EXPECT_EQ(offscreen->MessageBox("Confirma?", "Atenção", MB_YESNO | MB_DEFBUTTON2), IDNO);
  EXPECT_EQ(offscreen->MessageBox("Confirma?", "Atenção", MB_YESNO), IDYES);
  EXPECT_EQ(offscreen->MessageBox("Gravado.", "Informação", MB_OK | MB_ICONINFORMATION), IDOK);
  std::string value = "1";
  // InputQuery is refused, and the value passed in is left as it was.
  EXPECT_FALSE(offscreen->InputQuery("Senha", "Código:", value));
  EXPECT_EQ(value, "1");
}

}  // namespace
}  // namespace vcl::qt::test
