/*
 * Covers TF_Erro::Translate when a database error carries the accounting marker. It runs the
 * recording block and, when rows were recorded, shows F_ProcessarContabilizacaoInconsistencia
 * listing them. The clearing block then runs once the list is over, even when the list ends in an
 * exception, and also runs when there are no rows. The scripted window system installed in SetUp
 * plays the user through ExpectForm and ExpectReportPrint callbacks and records every window
 * shown; TearDown uninstalls it. TakeStatements hands back the statements sent since its last
 * call, so tests drain it before the call they want to observe. Other cases build the list form
 * directly to check its layout, its printed report and its header fields.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "errors/U_Erro.h"
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/core/DateUtils.h"
#include "platform/report/ReportLayout.h"
#include "platform/ui/ScriptedWindowSystem.h"
#include "session/ModuleState.h"
#include "session/SharedRoutines.h"
#include "tests/module/RoutineFixture.h"

// The error form's accounting path and the form it opens: what the online accounting check recorded, listed and
// printed, and the inconsistency table cleared again however the list ends.
namespace kovra::test {
namespace {

using namespace std::chrono_literals;

// The statements are logged with a trailing CR LF, which is why comparisons append "\r\n".
const std::string kRecord = "BEGIN  KOVRA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;";
const std::string kReset =
    "BEGIN  KOVRA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
    "KOVRA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;";
// The marker CTB_ONLINE appears in upper case; the lower-case variant below is treated as an
// ordinary error.
const std::string kAccountingError =
    "ORA-20500: CTB_ONLINE - A contabilização on-line do tipo de comissão 7 encontrou 1 inconsistência(s).";

// A description of `length` characters made of numbered words, so that every part of it can be told apart.
std::string Description(std::size_t length) {
  // Example: Description(12) grows to "palavra1 palavra2 " (18 characters), is cut to "palavra1
  // pal", and ends as "palavra1 pax". The final x keeps a trailing space out. length must be at
  // least 1 because back() is written.
  std::string text;
  for (int word = 1; text.size() < length; ++word) text += "palavra" + std::to_string(word) + " ";
  text.resize(length);
  text.back() = 'x';
  return text;
}

class AccountingInconsistencyTest : public RoutineFixture {
 protected:
  void SetUp() override {
    windows_ = &vcl::TScriptedWindowSystem::Install();
    database_.AddCompany(1, "Frigorífico Kovra Ltda");
    // Makes company 1 the session's company, the same company the inserted rows carry.
    database_.Exec("BEGIN KOVRA.PKG_KOVRA.SET_EMPRESA(1); END;");
  }
  void TearDown() override { vcl::SetWindowSystem(nullptr); }

  void AddInconsistency(const std::string& species, const std::string& description) {
    // Each row is dated today by the server clock and carries key 7, the commission type the error
    // message names.
    database_.Exec(
        "INSERT INTO KOVRA_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, "
        "DESCRICAO_ERRO) VALUES (1, TRUNC(SYSDATE), 7, :especie, 'Tipo de comissão 7 - Campanha', :descricao)",
        {{"especie", species}, {"descricao", description}});
  }
  std::int64_t Inconsistencies() {
    return database_.Value("SELECT COUNT(*) FROM KOVRA_FIS.INCONSISTENCIA_CONTABILIZACAO").AsInteger();
  }
  // Whether the statements since the last look end with the clearing block.
  bool Cleared() {
    const auto statements = TakeStatements();
    // Only the last statement is compared, so earlier statements may be anything.
    return !statements.empty() && statements.back() == kReset + "\r\n";
  }

  vcl::TScriptedWindowSystem* windows_ = nullptr;
  TF_Erro errorForm_{nullptr};
};

// The texts a report printed with `printable`, page after page.
std::vector<std::string> PrintedTexts(vcl::TQuickRep& report, const vcl::TQRPrintable* printable) {
  // Pages are laid out with estimated text metrics rather than a device. Each page's placements
  // are then filtered to the given printable, so a field printed on several pages yields several
  // texts.
  const vcl::TEstimatedTextMetrics metrics;
  const vcl::TReportPages pages = report.Prepare(metrics);
  std::vector<std::string> texts;
  for (int page = 0; page < static_cast<int>(pages.Pages.size()); ++page)
    for (const vcl::TPlacement& placement : vcl::PlacementsOf(report, pages, page, metrics))
      if (placement.Printable == printable) texts.push_back(placement.Text);
  return texts;
}

TEST_F(AccountingInconsistencyTest, TheMarkerInLowerCaseIsAnOrdinaryError) {
  AddInconsistency("TIPO DE COMISSÃO", "Sem conta contábil");
  // With the marker in lower case, the plain error form opens and its button closes it. The
  // message is stored as given, and the inconsistency row is left alone.
  windows_->ExpectForm("F_Erro", [](vcl::TScriptedUser& user) { user.Click("SpeedButton1"); });
  errorForm_.Translate(nullptr, vcl::EDatabaseError("ORA-20500: ctb_online - falha"));
  windows_->VerifyDone();
  EXPECT_EQ(errorForm_.sMensagemTecnica, "ORA-20500: ctb_online - falha");
  EXPECT_EQ(Inconsistencies(), 1);
}

TEST_F(AccountingInconsistencyTest, WithoutRowsNoFormShowsAndTheTableIsStillCleared) {
  // Drains the statements from SetUp so only Translate's statements are looked at.
  TakeStatements();
  errorForm_.Translate(nullptr, vcl::EDatabaseError(kAccountingError));
  windows_->VerifyDone();
  const auto statements = TakeStatements();
  ASSERT_FALSE(statements.empty());
  EXPECT_EQ(statements.front(), kRecord + "\r\n");
  EXPECT_EQ(statements.back(), kReset + "\r\n");
  // Even without rows to list, both the recording and the clearing block run, but no window is
  // shown.
  EXPECT_TRUE(windows_->Shown().empty());
}

TEST_F(AccountingInconsistencyTest, TheRecordedRowsAreListedWithTheirCountAndClearedAfterwards) {
  AddInconsistency("TIPO DE COMISSÃO", Description(600));
  AddInconsistency("TIPO DE COMISSÃO", "Sem conta contábil");
  windows_->ExpectForm("F_ProcessarContabilizacaoInconsistencia", [&](vcl::TScriptedUser& user) {
    auto& view = user.Get<vcl::TcxGridDBTableView>("cxGrid1DBTableView1");
    EXPECT_EQ(view.RowCount(), 2);
    EXPECT_EQ(view.FooterText(view.Columns(0)), "Total:2");
    const vcl::TcxGridDBColumn& descricao = view.Columns(5);
    EXPECT_EQ(descricao.FieldName(), "DESCRICAO");
    std::vector<std::size_t> lengths{view.CellText(1, descricao).size(), view.CellText(2, descricao).size()};
    // The two rows are sorted by length because the grid's row order is not pinned down. The
    // 600-character description shows cut to 250 in the grid, while the printed report keeps it
    // whole.
    std::sort(lengths.begin(), lengths.end());
    EXPECT_EQ(lengths, (std::vector<std::size_t>{std::string("Sem conta contábil").size(), 250}));
    // The rows are still there inside the callback, so clearing waits until the form has closed.
    EXPECT_EQ(Inconsistencies(), 2) << "cleared only once the list is closed";
    user.Press(vcl::VK_ESCAPE);
  });
  errorForm_.Translate(nullptr, vcl::EDatabaseError(kAccountingError));
  windows_->VerifyDone();
  EXPECT_EQ(Inconsistencies(), 0);
  EXPECT_TRUE(Cleared());
}

TEST_F(AccountingInconsistencyTest, AFailureWhileTheListIsShownStillClearsTheTable) {
  AddInconsistency("TIPO DE COMISSÃO", "Sem conta contábil");
  windows_->ExpectForm("F_ProcessarContabilizacaoInconsistencia", [](vcl::TScriptedUser&) {
    // Throwing from the callback stands for a database failure while the list is open. The error
    // leaves Translate, yet the table is emptied.
    throw vcl::EDatabaseError("ORA-03113: end-of-file on communication channel");
  });
  EXPECT_THROW(errorForm_.Translate(nullptr, vcl::EDatabaseError(kAccountingError)), vcl::EDatabaseError);
  EXPECT_EQ(Inconsistencies(), 0);
  EXPECT_TRUE(Cleared());
}

TEST_F(AccountingInconsistencyTest, AFailingRecordingBlockShowsNoFormAndReachesTheCaller) {
  AddInconsistency("TIPO DE COMISSÃO", "Sem conta contábil");
  dataBase_.SetHandle(nullptr);
  dataBase_.SetDatabaseName("Outra");
  // With the handle cleared and the name pointing elsewhere, the recording block fails. The error
  // reaches the caller, no form opens, and the row is neither listed nor cleared.
  EXPECT_THROW(errorForm_.Translate(nullptr, vcl::EDatabaseError(kAccountingError)), vcl::EDatabaseError);
  windows_->VerifyDone();
  EXPECT_TRUE(windows_->Shown().empty());
  EXPECT_EQ(Inconsistencies(), 1);
}

TEST_F(AccountingInconsistencyTest, TheFormIsLaidOutAsDesigned) {
  TF_ProcessarContabilizacaoInconsistencia form(nullptr);
  EXPECT_EQ(form.Caption(), "Inconsistências Contábeis");
  EXPECT_EQ(form.ClientWidth(), 885);
  EXPECT_EQ(form.ClientHeight(), 560);
  EXPECT_EQ(form.B_Imprime->Caption(), "&Imprime");
  EXPECT_EQ(form.B_Imprime->Hint(), "Imprimir o relatório");
  EXPECT_EQ(form.B_Imprime->Font().Color, vcl::clNavy);
  EXPECT_GT(form.B_Imprime->Left(), form.ToolButton1->Left());
  EXPECT_TRUE(form.Q_Inconsistencia.Active());
  vcl::TcxGridDBTableView& view = *form.cxGrid1DBTableView1;
  EXPECT_TRUE(view.Footer());
  struct TColumn {
    const char* caption;
    const char* field;
    int width;
  };
  const TColumn expected[] = {{"Empresa", "CODIGO_EMPRESA", 76}, {"Data", "DATA", 74},
                              {"Chave", "CHAVE", 69},            {"Espécie", "ESPECIE", 126},
                              {"Documento", "DOCUMENTO", 146},   {"Descrição", "DESCRICAO", 885 - 491}};
  ASSERT_EQ(view.ColumnCount(), 6);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(view.Columns(i).Caption(), expected[i].caption);
    EXPECT_EQ(view.Columns(i).FieldName(), expected[i].field);
    EXPECT_EQ(view.Columns(i).Width(), expected[i].width) << expected[i].caption;
    EXPECT_EQ(view.Columns(i).HeaderAlignmentHorz(), vcl::TAlignment::taCenter);
  }
  EXPECT_EQ(view.Columns(0).FooterKind(), vcl::TcxSummaryKind::skCount);
  EXPECT_EQ(view.Columns(0).FooterFormat(), "Total:,0");
  const vcl::TQRPage& page = form.Relatorio->Page();
  // A4 paper in millimetres, with margins of a quarter inch (6.35) and three quarters of an inch
  // (19.05) at the bottom.
  EXPECT_DOUBLE_EQ(page.PaperWidth, 210);
  EXPECT_DOUBLE_EQ(page.PaperLength, 297);
  EXPECT_DOUBLE_EQ(page.TopMargin, 6.35);
  EXPECT_DOUBLE_EQ(page.LeftMargin, 6.35);
  EXPECT_DOUBLE_EQ(page.RightMargin, 6.35);
  EXPECT_DOUBLE_EQ(page.BottomMargin, 19.05);
}

TEST_F(AccountingInconsistencyTest, ThePrintedReportHoldsTheWholeDescriptionAndTheDeviceStaysThePrinter) {
  const std::string description = Description(600);
  AddInconsistency("TIPO DE COMISSÃO", description);
  TF_ProcessarContabilizacaoInconsistencia form(nullptr);
  const vcl::TQRPrintable* memo = nullptr;
  // The grid shows the column DESCRICAO, while the report binds DESCRICAO_ERRO, so the memo is
  // found by that field name.
  for (const vcl::TQRBand* band : form.Relatorio->Bands())
    for (const vcl::TQRPrintable* printable : band->Printables())
      if (auto* text = dynamic_cast<const vcl::TQRDBText*>(printable); text && text->DataField() == "DESCRICAO_ERRO")
        memo = text;
  ASSERT_NE(memo, nullptr);
  // Printing twice shows that the device goes back to the printer after each click, so the second
  // print does not go elsewhere either.
  for (int print = 0; print < 2; ++print) {
    windows_->ExpectReportPrint([&](vcl::TQuickRep& report) {
      EXPECT_EQ(PrintedTexts(report, memo), std::vector<std::string>{description});
      // The company's name as NomeEmpresa gives it: a to z raised, other letters as they are.
      EXPECT_EQ(PrintedTexts(report, form.pplbEmpresa), std::vector<std::string>{"FRIGORíFICO KOVRA LTDA"});
    });
    form.B_Imprime->Click();
    windows_->VerifyDone();
    EXPECT_EQ(form.Relatorio->DeviceType(), vcl::TQRDeviceType::dtPrinter);
  }
  // Printing through the report's own call keeps going to the printer too.
  windows_->ExpectReportPrint();
  form.Relatorio->Print();
  windows_->VerifyDone();
}

TEST_F(AccountingInconsistencyTest, ThePeriodIsTheDayTheFormWasCreatedTwiceAndCompanyZeroIsAll) {
  // With the server clock three days behind, the expected day comes from server time rather than
  // the local clock.
  database_.SetServerClockOffset(-72h);
  const std::string day = vcl::DateToStr(DataHoraServidor(), ModuleFormatSettings());
  // Company 0 makes the form show <Todas> instead of a company name.
  database_.Exec("BEGIN KOVRA.PKG_KOVRA.SET_EMPRESA(0); END;");
  AddInconsistency("TIPO DE COMISSÃO", "Sem conta contábil");
  TF_ProcessarContabilizacaoInconsistencia form(nullptr);
  EXPECT_EQ(form.sEmpresaContabil, "<Todas>");
  EXPECT_EQ(form.sPeriodoContabil, day + " a " + day);
  // The clock is reset before printing, yet the period printed is still the day captured when the
  // form was built.
  database_.SetServerClockOffset(0s);
  windows_->ExpectReportPrint([&](vcl::TQuickRep& report) {
    EXPECT_EQ(PrintedTexts(report, form.pplbPeriodo), std::vector<std::string>{day + " a " + day});
    EXPECT_EQ(PrintedTexts(report, form.pplbEmpresa), std::vector<std::string>{"<Todas>"});
  });
  form.B_Imprime->Click();
  windows_->VerifyDone();
}

}  // namespace
}  // namespace kovra::test
