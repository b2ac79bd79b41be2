/*
 * Drives the accounting inconsistency form through a Qt window system against a test database.
 * SetUp installs the database routines, builds the schema and selects a company. Each test inserts
 * inconsistency rows before the form opens and installs its own window system; TearDown removes
 * that window system and deletes the test's output folder. One test reads the grid's footer and
 * header layout after showing the form. The other clicks "&Imprime" under the offscreen window
 * system and reads words back from the PDFs it writes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>

#include <filesystem>
#include <memory>
#include <string>

#include "database/Database.h"
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/qt/FooterTableView.h"
#include "platform/qt/OffscreenWindowSystem.h"
#include "platform/qt/QtFormView.h"
#include "platform/ui/Application.h"
#include "tests/support/PdfWords.h"
#include "tests/support/TestDatabase.h"

// The accounting inconsistency form drawn by Qt: the grid pack's footer with its count, and "&Imprime" printing the
// report without a preview (offscreen: into a PDF).
namespace vcl::qt::test {
namespace {

namespace fs = std::filesystem;

class AccountingFormViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kovra::database::InstallRoutines();
    database = std::make_unique<vcl::test::TestDatabase>("qt");
    kovra::database::CreateSchema(database->Connection());
    // Runs the package's SET_EMPRESA with 0 before any test inserts.
    database->Exec("BEGIN KOVRA.PKG_KOVRA.SET_EMPRESA(0); END;");
  }
  void TearDown() override {
    // Drops the window system the test installed so that it does not outlive the test.
    SetWindowSystem(nullptr);
    fs::remove_all(folder);
  }

  void AddInconsistency(const std::string& description) {
    // Every row gets company 2, today's date and the same key, kind and document; only the
    // description varies, passed as a bound parameter.
    database->Exec(
        "INSERT INTO KOVRA_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, "
        "DESCRICAO_ERRO) VALUES (2, TRUNC(SYSDATE), 7, 'TIPO DE COMISSÃO', 'Tipo de comissão 7', :descricao)",
        {{"descricao", description}});
  }

  // Named after the running test, so the two tests never share output.
  fs::path folder = fs::path(::testing::TempDir()) /
                    ("accounting_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  std::unique_ptr<vcl::test::TestDatabase> database;
  TApplication application;
};

TEST_F(AccountingFormViewTest, TheFooterCountsTheRowsUnderTheFirstColumnAndTheHeadersAreCentred) {
  AddInconsistency("Sem conta contábil");
  AddInconsistency("Outra espécie sem conta contábil");
  auto windowSystem = std::make_unique<TQtWindowSystem>();
  // A reference is kept because SetWindowSystem takes over ownership of the pointer.
  TQtWindowSystem& qt = *windowSystem;
  SetWindowSystem(std::move(windowSystem));
  auto* form = new kovra::TF_ProcessarContabilizacaoInconsistencia(&application);
  form->Show();
  QApplication::processEvents();
  auto* table = dynamic_cast<TFooterTableView*>(qt.ViewOf(*form).WidgetOf(*form->cxGrid1));
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(table->FooterVisible());
  // Six footer cells, one per column: the first shows the row count and the last is empty.
  ASSERT_EQ(table->FooterTexts().size(), 6);
  EXPECT_EQ(table->FooterTexts()[0], "Total:2");
  EXPECT_EQ(table->FooterTexts()[5], "");
  const QRect footer = table->FooterGeometry();
  EXPECT_GT(footer.height(), 0);
  // QRect's bottom is its last pixel row, so one more is the first row under the viewport.
  EXPECT_EQ(footer.top(), table->viewport()->geometry().bottom() + 1) << "right under the rows";
  EXPECT_EQ(table->model()->headerData(3, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), Qt::AlignCenter);
  EXPECT_EQ(table->horizontalHeader()->sectionSize(1), 74);

  AddInconsistency("Mais uma");
  // Closing and reopening the query reloads three rows, and the footer count has to follow.
  form->Q_Inconsistencia.Close();
  form->Q_Inconsistencia.Open();
  QApplication::processEvents();
  EXPECT_EQ(table->FooterTexts()[0], "Total:3");
  // Processing events after the delete lets any deferred deletion of the form's widgets run inside
  // the test.
  delete form;
  QApplication::processEvents();
}

TEST_F(AccountingFormViewTest, ImprimePrintsTheWholeDescriptionIntoAPdfOffscreen) {
  std::string description;
  // Appends "palavra1 ", "palavra2 " and so on until the text reaches 590 characters, then ends it
  // with "termo". Finding both the first words and the last one in the PDF shows the description
  // was printed whole.
  for (int word = 1; description.size() < 590; ++word) description += "palavra" + std::to_string(word) + " ";
  description += "termo";
  AddInconsistency(description);
  auto windowSystem = std::make_unique<TOffscreenWindowSystem>(folder);
  TOffscreenWindowSystem& offscreen = *windowSystem;
  SetWindowSystem(std::move(windowSystem));
  kovra::TF_ProcessarContabilizacaoInconsistencia form(&application);
  form.B_Imprime->Click();
  form.B_Imprime->Click();
  // Two clicks must give two files; the words are then read from the second.
  ASSERT_EQ(offscreen.Written().size(), 2u) << "each print writes its own file";
  EXPECT_EQ(offscreen.Written()[0].filename(), "Relacao_Inconsistencias_Contabilizacao.pdf");
  const auto words = vcl::test::PdfWords(offscreen.Written()[1]);
  for (const std::string word : {"Relação", "Empresa:", "Período:", "palavra1", "palavra40", "termo",
                                 "KOVRA", "Emissão:", "Pag.:"})
    EXPECT_NE(vcl::test::FindWord(words, word), nullptr) << word;
}

}  // namespace
}  // namespace vcl::qt::test
