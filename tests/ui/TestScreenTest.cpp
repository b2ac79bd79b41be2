/*
 * Drives TF_TesteComissao through the scripted window system. Each test queues the user's actions
 * per form name and the answers to the expected message boxes, then calls ShowModal. It then
 * checks the result, that the script was used up, and what the database holds. Before each test
 * the fixture opens the screen's query on the row with ID 1 and puts it in edit mode. It also
 * collects every exception the application hook receives, so tests can tell a silent abort from a
 * real failure.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/ui/TestScreen.h"
#include "tests/ui/UiDataFixture.h"

namespace vcl::test {
namespace {

// Must match DBEdit5Exit's text exactly, or the expected message boxes do not match.
const char* const kRateRefused = "Operação não Permitida! \rPercentual deve estar entre a faixa de 0 a 100+ ";

class TestScreenTest : public UiDataFixture {
 protected:
  void SetUp() override {
    UiDataFixture::SetUp();
    screen = new TF_TesteComissao(&application, dispatcher);
    application.OnException = [this](TComponent*, const Exception& e) { errors.push_back(e.Message()); };
    screen->Q_Tipo_Comissao.Open();
    screen->Q_Tipo_Comissao.Edit();
  }

  // Reads row 1 through its own query, so the value is what reached the database, not what the
  // screen caches.
  double Stored(const std::string& column) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("SELECT " + column + " FROM KOVRA_FIN.TIPO_COMISSAO WHERE ID_TIPO_COMISSAO = 1");
    q.Open();
    return q.Fields(0).AsFloat();
  }

  TsiLangDispatcher dispatcher{nullptr};
  TF_TesteComissao* screen = nullptr;
  std::vector<std::string> errors;
};

TEST_F(TestScreenTest, EnterMovesThroughTheFieldsAndCtrlSSaves) {
  script->ExpectForm("F_TesteComissao", [](TScriptedUser& user) {
    EXPECT_EQ("DBEdit2", user.Form().ActiveControl()->Name()) << "the design-time active control";
    user.Type("DBEdit2", "COMISSAO GERAL");
    user.Press(VK_RETURN);
    EXPECT_EQ("DBEdit5", user.Form().ActiveControl()->Name());
    user.Type("DBEdit5", "45");
    user.Press('S', ssCtrl);
  });
  EXPECT_EQ(mrOk, screen->ShowModal());
  script->VerifyDone();
  EXPECT_EQ(45, Stored("FATURAMENTO"));
  EXPECT_EQ((std::vector<TCursor>{crSQLWait, crDefault}), script->CursorHistory());
  EXPECT_TRUE(errors.empty());
}

// Worked case: 120 is refused twice, once on Enter and once on save, with one message each; 100,
// the upper bound, is then saved.
TEST_F(TestScreenTest, RefusedRateShowsItsMessageAndKeepsTheFocus) {
  script->ExpectForm("F_TesteComissao", [](TScriptedUser& user) {
    user.Type("DBEdit5", "120");
    user.Press(VK_RETURN);
    EXPECT_EQ("DBEdit5", user.Form().ActiveControl()->Name());
    user.Click("B_Grava");
    EXPECT_FALSE(user.Closed()) << "the save ran the exit handler, which stopped it";
    user.Type("DBEdit5", "100");
    user.Click("B_Grava");
  });
  script->ExpectMessageWithFlags(kRateRefused, MB_OK | MB_ICONERROR, IDOK);
  script->ExpectMessageWithFlags(kRateRefused, MB_OK | MB_ICONERROR, IDOK);
  EXPECT_EQ(mrOk, screen->ShowModal());
  script->VerifyDone();
  EXPECT_TRUE(errors.empty()) << "the silent abort never reaches the hook";
  EXPECT_EQ(100, Stored("FATURAMENTO"));
}

// The scripts follow the nesting: the search dialog's script runs inside the main form's F3 press,
// and the close question comes after the main script closes with Escape.
TEST_F(TestScreenTest, F3OpensTheNestedSearchDialog) {
  script->ExpectForm("F_TesteComissao", [](TScriptedUser& user) {
    user.Focus("DBEdit1");
    user.Press(VK_F3);
    EXPECT_EQ("1", user.Get<TDBEdit>("DBEdit1").Text());
    user.Press(VK_ESCAPE);
  });
  script->ExpectForm("F_PesquisaTeste", [](TScriptedUser& user) {
    user.Choose("ListBox1", "1");
    user.Press(VK_RETURN);
  });
  script->ExpectMessageWithFlags("Dados alterados. Deseja gravar o registro?", MB_YESNOCANCEL | MB_ICONQUESTION,
                                 IDNO);
  // No discards the cached code, so row 1 keeps the 2 from the fixture's insert, and the dialog
  // ends with mrCancel.
  EXPECT_EQ(mrCancel, screen->ShowModal());
  script->VerifyDone();
  EXPECT_EQ(2, Stored("CODIGO_EMPRESA")) << "answered No: nothing written";
}

TEST_F(TestScreenTest, CancelOnTheCloseQuestionKeepsTheDialogOpen) {
  dispatcher.SetActiveLanguage(LanguageEnglish);
  script->ExpectForm("F_TesteComissao", [](TScriptedUser& user) {
    EXPECT_EQ("E&xit", user.Get<TSpeedButton>("B_Sair").Caption());
    user.Type("DBEdit2", "OUTRA");
    user.Click("B_Sair");
    EXPECT_FALSE(user.Closed());
    user.Click("Sair1");
  });
  script->ExpectMessage("Do you save record?", IDCANCEL);
  script->ExpectMessage("Do you save record?", IDYES);
  // Cancel keeps the dialog open. The second close, answered Yes, saves OUTRA but still ends with
  // mrCancel, since only B_GravaClick sets mrOk.
  EXPECT_EQ(mrCancel, screen->ShowModal());
  script->VerifyDone();
  TQuery q;
  q.SetDatabaseName("Data_Base");
  q.SQL().Add("SELECT DESCRICAO FROM KOVRA_FIN.TIPO_COMISSAO WHERE ID_TIPO_COMISSAO = 1");
  q.Open();
  EXPECT_EQ("OUTRA", q.Fields(0).AsString());
}

// Dropping the table makes Grava fail. The error reaches the hook once, the dialog stays open, and
// the cursor guard has put the default cursor back.
TEST_F(TestScreenTest, FailedSaveReachesTheHookAndPutsTheCursorBack) {
  Exec("DROP TABLE KOVRA_FIN.TIPO_COMISSAO");
  script->ExpectForm("F_TesteComissao", [](TScriptedUser& user) {
    user.Type("DBEdit5", "10");
    user.Click("B_Grava");
    EXPECT_FALSE(user.Closed());
    user.Click("B_Sair");
  });
  script->ExpectMessage("Dados alterados. Deseja gravar o registro?", IDNO);
  screen->ShowModal();
  script->VerifyDone();
  ASSERT_EQ(1u, errors.size());
  EXPECT_NE(std::string::npos, errors[0].find("ORA-"));
  EXPECT_EQ(crDefault, application.Cursor());
}

}  // namespace
}  // namespace vcl::test
