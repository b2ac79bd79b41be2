/*
 * Checks modal dialogs, message and input boxes, error routing and other window services against
 * the scripted window system. Tests first queue expectations on the script: a form with a body
 * that acts as the user, a message with its answer, an input, a preview, or a progress cancel. The
 * code under test then shows its dialogs, which must match the queue in order, nested ones
 * included. A mismatch raises EWindowSystemError and is recorded in Failures. VerifyDone raises if
 * expectations remain. The last test removes the window system and shows every dialog raising.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScriptedWindowSystem.h"
#include "platform/ui/StdCtrls.h"

namespace vcl {
namespace {

class ModalFlowTest : public ::testing::Test {
 protected:
  void SetUp() override { script = &TScriptedWindowSystem::Install(); }
  void TearDown() override { SetWindowSystem(nullptr); }

  // A dialog with an OK speed button that closes it with mrOk and an edit.
  TForm* MakeDialog(const std::string& name) {
    auto* form = new TForm(&application);
    form->SetName(name);
    auto* edit = new TEdit(form);
    edit->SetName("Edit1");
    edit->SetParent(form);
    auto* ok = new TSpeedButton(form);
    ok->SetName("B_OK");
    ok->SetParent(form);
    // The form pointer is captured by value. Setting mrOk is the only thing that ends this
    // dialog's ShowModal, unless the script closes it.
    ok->OnClick = [form](TComponent*) { form->SetModalResult(mrOk); };
    return form;
  }

  TApplication application;
  TScriptedWindowSystem* script = nullptr;
  std::vector<std::string> log;
};

TEST_F(ModalFlowTest, ScriptDrivesTheFormUntilItsModalResultIsSet) {
  TForm* form = MakeDialog("F_Dialogo");
  form->OnShow = [this](TComponent*) { log.push_back("show"); };
  form->OnActivate = [this](TComponent*) { log.push_back("activate"); };
  form->OnClose = [this](TComponent*, TCloseAction&) { log.push_back("close"); };
  // The body runs while ShowModal waits. Its click sets the modal result, which ends ShowModal and
  // hides the form after show, activate and close have fired.
  script->ExpectForm("F_Dialogo", [](TScriptedUser& user) {
    user.Type("Edit1", "texto");
    user.Click("B_OK");
  });
  EXPECT_EQ(mrOk, form->ShowModal());
  EXPECT_EQ("texto", form->Find<TEdit>("Edit1")->Text());
  EXPECT_FALSE(form->Visible());
  EXPECT_EQ((std::vector<std::string>{"show", "activate", "close"}), log);
  script->VerifyDone();
}

TEST_F(ModalFlowTest, CloseQueryRefusalKeepsTheDialogOpen) {
  TForm* form = MakeDialog("F_Dialogo");
  int asked = 0;
  // The first query refuses and the second accepts. A dialog closed without a modal result returns
  // mrCancel.
  form->OnCloseQuery = [&](TComponent*, bool& canClose) { canClose = ++asked > 1; };
  script->ExpectForm("F_Dialogo", [&](TScriptedUser& user) {
    user.Close();
    EXPECT_FALSE(user.Closed());
    user.Close();
    EXPECT_TRUE(user.Closed());
  });
  EXPECT_EQ(mrCancel, form->ShowModal());
  script->VerifyDone();
}

TEST_F(ModalFlowTest, FailingCloseHandlerGoesToTheHookAndKeepsTheDialogOpen) {
  TForm* form = MakeDialog("F_Dialogo");
  bool fail = true;
  form->OnClose = [&](TComponent*, TCloseAction&) {
    // std::exchange makes the handler throw only on its first call. The exception goes to the hook
    // instead of leaving ShowModal, and the dialog stays open until the second click.
    if (std::exchange(fail, false)) throw Exception("falhou ao fechar");
  };
  application.OnException = [this](TComponent*, const Exception& e) { log.push_back(e.Message()); };
  script->ExpectForm("F_Dialogo", [](TScriptedUser& user) {
    user.Click("B_OK");
    EXPECT_FALSE(user.Closed());
    user.Click("B_OK");
  });
  EXPECT_EQ(mrOk, form->ShowModal());
  EXPECT_EQ((std::vector<std::string>{"falhou ao fechar"}), log);
  script->VerifyDone();
}

TEST_F(ModalFlowTest, NestedDialogsFollowTheQueue) {
  TForm* outer = MakeDialog("F_Externo");
  TForm* inner = MakeDialog("F_Interno");
  auto* open = new TSpeedButton(outer);
  open->SetName("B_Abre");
  open->SetParent(outer);
  open->OnClick = [&](TComponent*) {
    if (MessageDlg("Abrir o diálogo interno?", TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes) return;
    if (inner->ShowModal() == mrOk) outer->Find<TEdit>("Edit1")->SetText(inner->Find<TEdit>("Edit1")->Text());
  };
  // Inside the click on B_Abre, the confirmation and the inner dialog are both consumed before the
  // outer body goes on to B_OK. A confirmation maps to MB_YESNO with MB_ICONQUESTION, and its
  // caption is the second of the three shown entries.
  script->ExpectForm("F_Externo", [](TScriptedUser& user) {
    user.Click("B_Abre");
    user.Click("B_OK");
  });
  script->ExpectMessageWithFlags("Abrir o diálogo interno?", MB_YESNO | MB_ICONQUESTION, IDYES);
  script->ExpectForm("F_Interno", [](TScriptedUser& user) {
    user.Type("Edit1", "de dentro");
    user.Click("B_OK");
  });
  EXPECT_EQ(mrOk, outer->ShowModal());
  EXPECT_EQ("de dentro", outer->Find<TEdit>("Edit1")->Text());
  EXPECT_TRUE(outer->Find<TEdit>("Edit1") != nullptr);
  script->VerifyDone();
  ASSERT_EQ(3u, script->Shown().size());
  EXPECT_EQ("Confirmação", script->Shown()[1].caption);
}

TEST_F(ModalFlowTest, UnexpectedDialogFailsWithItsNameOrText) {
  TForm* form = MakeDialog("F_Surpresa");
  // With nothing queued, ShowModal raises, names the form in Failures, and leaves it neither
  // visible nor modal.
  EXPECT_THROW(form->ShowModal(), EWindowSystemError);
  EXPECT_NE(std::string::npos, script->Failures().find("F_Surpresa"));
  EXPECT_FALSE(form->Visible());
  EXPECT_FALSE(form->Modal());

  script->ExpectMessage("Outra mensagem");
  EXPECT_THROW(application.MessageBox("Mensagem inesperada", "Atenção", MB_OK), EWindowSystemError);
  EXPECT_NE(std::string::npos, script->Failures().find("Mensagem inesperada"));
}

TEST_F(ModalFlowTest, ExpectedDialogNeverShownFailsVerification) {
  script->ExpectForm("F_Nunca");
  try {
    script->VerifyDone();
    FAIL() << "VerifyDone accepted a dialog that never came";
  } catch (const EWindowSystemError& e) {
    EXPECT_NE(std::string::npos, std::string(e.what()).find("form F_Nunca"));
  }
}

TEST_F(ModalFlowTest, FormLeftOpenByItsScriptFails) {
  TForm* form = MakeDialog("F_Aberto");
  script->ExpectForm("F_Aberto", [](TScriptedUser& user) { user.Type("Edit1", "x"); });
  // The body returns with the dialog still open, so ShowModal raises instead of waiting.
  EXPECT_THROW(form->ShowModal(), EWindowSystemError);
  EXPECT_NE(std::string::npos, script->Failures().find("expected form F_Aberto closed by its script, found it still open"));
}

TEST_F(ModalFlowTest, AnswerMustBeOneOfTheMessageBoxButtons) {
  // IDCANCEL is not a button of MB_YESNO, so the box raises.
  script->ExpectMessage("Gravar?", IDCANCEL);
  EXPECT_THROW(application.MessageBox("Gravar?", "Atenção", MB_YESNO), EWindowSystemError);
}

TEST_F(ModalFlowTest, MessageBoxesAndInputBoxesAreAnsweredInOrder) {
  struct Case {
    int flags;
    int answer;
  };
  // The four answers are queued, then consumed in the same order by four identical boxes.
  for (Case c : {Case{MB_YESNOCANCEL, IDYES}, {MB_YESNOCANCEL, IDNO}, {MB_YESNOCANCEL, IDCANCEL}, {MB_OK, IDOK}})
    script->ExpectMessage("Dados alterados. Deseja gravar o registro?", c.answer);
  for (Case c : {Case{MB_YESNOCANCEL, IDYES}, {MB_YESNOCANCEL, IDNO}, {MB_YESNOCANCEL, IDCANCEL}, {MB_OK, IDOK}})
    EXPECT_EQ(c.answer, application.MessageBox("Dados alterados. Deseja gravar o registro?", "Atenção", c.flags));

  script->ExpectInput("Valor igual a", std::string("42"));
  // A std::nullopt answer makes InputBox return the default given as its third argument.
  script->ExpectInput("Contendo", std::nullopt);
  EXPECT_EQ("42", InputBox("Valor igual a", "", ""));
  EXPECT_EQ("padrão", InputBox("Contendo", "", "padrão"));
  script->VerifyDone();
  EXPECT_EQ("Atenção", script->Shown()[0].caption);
}

TEST_F(ModalFlowTest, SilentAbortNeverReachesTheHookOtherErrorsDo) {
  TForm* form = MakeDialog("F_Dialogo");
  auto* fail = new TSpeedButton(form);
  fail->SetName("B_Falha");
  fail->SetParent(form);
  bool abort = true;
  // EAbort is dropped silently. The second click's error reaches the hook with the form as sender,
  // and the third click closes the dialog.
  fail->OnClick = [&](TComponent*) {
    if (std::exchange(abort, false)) throw EAbort();
    throw EDatabaseError("ORA-00001: unique constraint violated");
  };
  application.OnException = [this](TComponent* sender, const Exception& e) {
    log.push_back(sender->Name() + ": " + e.Message());
  };
  script->ExpectForm("F_Dialogo", [](TScriptedUser& user) {
    user.Click("B_Falha");
    user.Click("B_Falha");
    user.Click("B_OK");
  });
  form->ShowModal();
  EXPECT_EQ((std::vector<std::string>{"F_Dialogo: ORA-00001: unique constraint violated"}), log);
}

TEST_F(ModalFlowTest, WithoutAHookErrorsShowAPlainErrorBox) {
  TForm* form = MakeDialog("F_Dialogo");
  form->Find<TSpeedButton>("B_OK")->OnClick = [form](TComponent*) {
    form->SetModalResult(mrOk);
    throw Exception("algo falhou");
  };
  script->ExpectForm("F_Dialogo", [](TScriptedUser& user) { user.Click("B_OK"); });
  // With no hook, the error becomes an MB_OK message box with MB_ICONERROR showing its text. It is
  // queued after the form because it appears during the form's body.
  script->ExpectMessageWithFlags("algo falhou", MB_OK | MB_ICONERROR, IDOK);
  form->ShowModal();
  script->VerifyDone();
}

TEST_F(ModalFlowTest, CursorIsPutBackWhenTheWorkFails) {
  auto work = [this] {
    // The guard puts the cursor back as the exception unwinds, so the history ends with crDefault.
    TCursorGuard busy(application, crSQLWait);
    throw EDatabaseError("ORA-00942: table or view does not exist");
  };
  EXPECT_THROW(work(), EDatabaseError);
  EXPECT_EQ(crDefault, application.Cursor());
  EXPECT_EQ((std::vector<TCursor>{crSQLWait, crDefault}), script->CursorHistory());
}

TEST_F(ModalFlowTest, ClipboardKeepsTheLastText) {
  CurrentWindowSystem().SetClipboardText("****** Mensagem Exibida ******\r\n");
  EXPECT_EQ("****** Mensagem Exibida ******\r\n", CurrentWindowSystem().ClipboardText());
}

TEST_F(ModalFlowTest, ReleasedFormIsFreedAfterTheEvent) {
  auto* form = new TForm(&application);
  form->SetName("F_Modeless");
  // caFree makes the close free the form, so the application can no longer find it by name.
  form->OnClose = [](TComponent*, TCloseAction& action) { action = TCloseAction::caFree; };
  form->Show();
  TScriptedUser user = script->User(*form);
  user.Close();
  EXPECT_EQ(nullptr, application.FindComponent("F_Modeless"));
}

TEST_F(ModalFlowTest, PreviewAndProgressFollowTheScript) {
  TCellDocument document;
  document.Title = "Emissão dos Fretes";
  document.Pages.push_back({{{1, 1, "CTRC 000123"}}});
  std::string seen;
  script->ExpectPreview([&](const TCellDocument& shown) { seen = shown.Pages.at(0).Placements.at(0).Text; });
  CurrentWindowSystem().ShowPreview(document);
  EXPECT_EQ("CTRC 000123", seen);

  // Trace: steps 1 and 2 run, then the progress reports cancelled, so the loop stops with steps at
  // 2.
  script->CancelProgressAt(2);
  WindowSystem& ws = CurrentWindowSystem();
  ws.BeginProgress("Emissão dos Fretes", 5);
  int steps = 0;
  for (int i = 1; i <= 5 && !ws.ProgressCancelled(); ++i, ++steps) ws.StepProgress(i);
  ws.EndProgress();
  EXPECT_EQ(2, steps);
  EXPECT_THROW(ws.ShowPreview(document), EWindowSystemError) << "a second preview was not expected";
}

TEST(HeadlessWindowSystemTest, EveryDialogRaisesInsteadOfWaiting) {
  // With no window system installed, dialogs raise at once. The form has no owner, so it lives on
  // the stack and is never shown.
  SetWindowSystem(nullptr);
  TForm form(nullptr);
  form.SetName("F_SemTela");
  EXPECT_THROW(form.ShowModal(), EWindowSystemError);
  EXPECT_THROW(MessageDlg("Olá", TMsgDlgType::mtInformation, mbOK), EWindowSystemError);
  EXPECT_THROW(InputBox("Valor", "", ""), EWindowSystemError);
  EXPECT_FALSE(form.Visible());
}

}  // namespace
}  // namespace vcl
