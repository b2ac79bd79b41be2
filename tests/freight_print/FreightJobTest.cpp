#include <filesystem>
#include <fstream>
#include <iterator>

#include "FreightFixture.h"
#include "freight_print/FormOutline.h"
#include "freight_print/layouts/U_Impressao_Frete_CTRC_Quindara.h"
#include "freight_print/layouts/U_Impressao_Frete_CTRC_Tolvesk.h"
#include "platform/core/DateUtils.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/UiErrors.h"

namespace kovra::freight_print::testing {
namespace {

class FreightJob : public FreightTest {};

// The document numbers of the pages, as the second layout prints them at line 3, column 120.
std::vector<std::string> NumbersOf(const vcl::TCellDocument& document) {
  std::vector<std::string> numbers;
  for (const auto& page : document.Pages) numbers.push_back(TextAt(page, 3, 120).value_or("(none)"));
  return numbers;
}

TEST_F(FreightJob, EmptySelectionShowsAnEmptyReportAndRefreshesTheList) {
  InsertFrete({1, {}});
  Select({});
  form_->Q_Fretes->Close();
  const vcl::TCellDocument document = Print(TolveskLayout());
  ASSERT_EQ(document.Pages.size(), 1u);
  EXPECT_TRUE(document.Pages[0].Placements.empty());
  EXPECT_TRUE(form_->Q_Fretes->Active());
}

TEST_F(FreightJob, PrintsTheSelectionInTheListsOrderOnePageEach) {
  for (int numero : {3, 1, 2, 4}) InsertFrete({numero, {}});
  Select({3, 1, 2});
  const vcl::TCellDocument document = Print(QuindaraLayout());
  EXPECT_EQ(NumbersOf(document), (std::vector<std::string>{"000001", "000002", "000003"}));
  EXPECT_EQ(document.Title, "Emissão dos Fretes");
}

TEST_F(FreightJob, DocumentsOfOneNumberPrintByIssueDate) {
  InsertFrete({1, {{"SERIE", "2"}, {"DATA_EMISSAO", vcl::EncodeDate(2024, 6, 1)}, {"OBSERVACAO", "junho"}}});
  InsertFrete({2, {{"NUMERO_CTRC", 1}, {"OBSERVACAO", "marco"}}});
  form_->AtualizaFretes();
  form_->DBGrid1->ClickRow(1, vcl::ssCtrl);
  form_->DBGrid1->ClickRow(2, vcl::ssCtrl);
  const vcl::TCellDocument document = Print(QuindaraLayout());
  ASSERT_EQ(document.Pages.size(), 2u);
  EXPECT_EQ(TextAt(document.Pages[0], 28, 6), "marco");
  EXPECT_EQ(TextAt(document.Pages[1], 28, 6), "junho");
}

TEST_F(FreightJob, LeavesTheGeometryAndARefreshedListWithoutSelection) {
  InsertFrete({1, {}});
  Select({1});
  Print(TolveskLayout());
  EXPECT_EQ(form_->RDprint1->TamanhoQteLinhas, 48);
  EXPECT_EQ(form_->RDprint1->TamanhoQteColunas, 140);
  EXPECT_EQ(form_->RDprint1->FonteTamanhoPadrao, vcl::TFonteTamanhoPadrao::S17cpp);
  EXPECT_EQ(form_->RDprint1->TamanhoQteLPP, vcl::TTamanhoQteLPP::Seis);
  EXPECT_TRUE(form_->Q_Fretes->Active());
  EXPECT_EQ(form_->DBGrid1->SelectedRows().Count(), 0);

  Select({1});
  Print(QuindaraLayout());
  EXPECT_EQ(form_->RDprint1->TamanhoQteLinhas, 36);
}

TEST_F(FreightJob, FailureInTheMiddlePreviewsThePagesSoFarRefreshesTheListAndPropagates) {
  InsertFrete({1, {}});
  InsertFrete({2, {{"SEQUENCIAL_REMETENTE", 12}}});
  InsertFrete({3, {}});
  vcl::TStringList& sql = form_->Q_PropriedadeRural->SQL();
  sql.Clear();
  sql.Add("SELECT * FROM KOVRA_PEC.PROPRIEDADE_INEXISTENTE WHERE ID_PROPRIEDADE = :Propriedade");
  // The box reads the list again at once, so it changes before the selection.
  form_->cbCancelados->SetChecked(false);
  Select({1, 2, 3});
  Exec("UPDATE KOVRA_PEC.FRETE_CTRC SET STATUS = 'C' WHERE NUMERO_CTRC = 3");

  vcl::TCellDocument previewed;
  windows_->ExpectPreview([&](const vcl::TCellDocument& document) { previewed = document; });
  EXPECT_THROW(PrintFreightDocuments(*form_, TolveskLayout(), settings_), vcl::EDatabaseError);
  windows_->VerifyDone();

  ASSERT_EQ(previewed.Pages.size(), 2u);
  EXPECT_EQ(previewed.Pages[0].Placements.size(), 49u);
  // The second document got as far as its sender's name.
  ASSERT_FALSE(previewed.Pages[1].Placements.empty());
  EXPECT_EQ(previewed.Pages[1].Placements.back(), (vcl::TCellPlacement{10, 11, "Fazenda Santa Rita", vcl::TCellFont::Normal}));
  // The list was opened again with the filters as they stand now.
  EXPECT_TRUE(form_->Q_Fretes->Active());
  EXPECT_EQ(form_->Q_Fretes->RecordCount(), 2);
}

TEST_F(FreightJob, FailingCloseStillRefreshesTheListThenPropagates) {
  InsertFrete({1, {}});
  Select({1});
  // Nobody expects the preview, so showing it fails as a display that cannot show it would.
  EXPECT_THROW(PrintFreightDocuments(*form_, TolveskLayout(), settings_), vcl::EWindowSystemError);
  EXPECT_FALSE(form_->RDprint1->Aberto());
  EXPECT_TRUE(form_->Q_Fretes->Active());
  EXPECT_EQ(form_->DBGrid1->SelectedRows().Count(), 0);
}

TEST_F(FreightJob, PrintingWithoutPreviewSendsThePagesToThePort) {
  // A port under /dev/ is a device, so the printed file goes to the temporary folder.
  const std::filesystem::path port =
      std::filesystem::temp_directory_path() / database_.Path().filename().replace_extension(".prn");
  form_->RDprint1->OpcoesPreview.Preview = false;
  form_->RDprint1->MostrarProgresso = false;
  form_->RDprint1->PortaComunicacao = port.string();
  InsertFrete({1, {}});
  Select({1});
  PrintFreightDocuments(*form_, QuindaraLayout(), settings_);
  EXPECT_GT(std::filesystem::file_size(port), 0u);
  std::filesystem::remove(port);
}

// The walk stops at the cancel: the documents not yet placed are not read, and the pages sent stay in the file.
TEST_F(FreightJob, CancelledPrintingEndsTheWalkAndKeepsThePagesSent) {
  const std::filesystem::path port =
      std::filesystem::temp_directory_path() / database_.Path().filename().replace_extension(".prn");
  form_->RDprint1->OpcoesPreview.Preview = false;
  form_->RDprint1->PortaComunicacao = port.string();
  for (int numero : {1, 2, 3}) InsertFrete({numero, {}});
  // A third document would fail its placing: the walk must not reach it.
  InsertFrete({4, {{"SEQUENCIAL_REMETENTE", 12}}});
  vcl::TStringList& sql = form_->Q_PropriedadeRural->SQL();
  sql.Clear();
  sql.Add("SELECT * FROM KOVRA_PEC.PROPRIEDADE_INEXISTENTE WHERE ID_PROPRIEDADE = :Propriedade");
  Select({1, 2, 4});
  windows_->CancelProgressAt(1);
  EXPECT_THROW(PrintFreightDocuments(*form_, QuindaraLayout(), settings_), vcl::EAbort);
  EXPECT_FALSE(form_->RDprint1->Aberto());
  EXPECT_EQ(form_->DBGrid1->SelectedRows().Count(), 0);

  std::ifstream printed(port, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(printed)), std::istreambuf_iterator<char>());
  // The second layout prints the issue date once a page, after the document's number.
  const std::size_t date = bytes.find("05/03/2024");
  EXPECT_NE(bytes.rfind("000001", date), std::string::npos);
  EXPECT_EQ(bytes.find("05/03/2024", date + 1), std::string::npos);
  std::filesystem::remove(port);
}

TEST_F(FreightJob, EachPageSaysWhichDocumentItHoldsOverTheLayoutsForm) {
  InsertFrete({1, {}});
  InsertFrete({2, {}});
  for (const TFreightLayout* layout : {&TolveskLayout(), &QuindaraLayout()}) {
    Select({1, 2});
    const vcl::TCellDocument document = Print(*layout);
    ASSERT_EQ(document.Pages.size(), 2u);
    EXPECT_EQ(document.Pages[0].Caption,
              "Conhecimento 1, emitido em 05/03/2024: Frigorifico Boi Bom para Mercado Central");
    EXPECT_TRUE(document.Pages[1].Caption.starts_with("Conhecimento 2, "));
    EXPECT_EQ(document.Form, FormOutline(layout->Items, 140));
    EXPECT_FALSE(document.Form.empty());
  }
}

TEST_F(FreightJob, NoFormIsAClearError) {
  TF_Fretes_CTRC* none = nullptr;
  EXPECT_THROW(ImprimeFreteCTRCTolvesk(&none, settings_), vcl::Exception);
  EXPECT_THROW(ImprimeFreteCTRCQuindara(nullptr, settings_), vcl::Exception);
}

}  // namespace
}  // namespace kovra::freight_print::testing
