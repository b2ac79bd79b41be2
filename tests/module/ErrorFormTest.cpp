/*
 * Tests the error form. One test checks its designed layout. The others check that Translate shows
 * the database's translation of a raw error in the memo and keeps the raw text as the technical
 * message. Each behaviour test registers a scripted user before calling Translate, then calls
 * VerifyDone. The user reads the memo and closes the form, or copies the technical information
 * first. The window system is installed in SetUp and removed in TearDown, so no scripted state
 * carries over between tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/ErrorMessages.h"
#include "errors/U_Erro.h"
#include "platform/core/StringList.h"
#include "platform/ui/ScriptedWindowSystem.h"
#include "platform/ui/StdCtrls.h"
#include "tests/module/RoutineFixture.h"

namespace kovra::test {
namespace {

// Splits text the way a string list does, so expected lines compare one for one with the memo's
// Lines().
std::vector<std::string> LinesOf(const std::string& text) {
  vcl::TStringList lines;
  lines.SetText(text);
  return {lines.begin(), lines.end()};
}

class ErrorFormTest : public RoutineFixture {
 protected:
  // The scripted window system makes the form's modal show run the registered script instead of
  // waiting for input.
  void SetUp() override { windows_ = &vcl::TScriptedWindowSystem::Install(); }
  void TearDown() override { vcl::SetWindowSystem(nullptr); }

  // Translate, with the user reading the memo and the technical information, and closing with `closer`.
  void ShowError(const std::string& raw, std::vector<std::string>& memoLines, const std::string& closer = "SpeedButton1") {
    // The script has to be registered before Translate, because showing the form consumes it. The
    // memo is read while the form is still open, before `closer` shuts it.
    windows_->ExpectForm("F_Erro", [&](vcl::TScriptedUser& user) {
      memoLines = user.Get<vcl::TMemo>("Memo1").Lines();
      user.Click(closer);
    });
    form_.Translate(nullptr, vcl::EDatabaseError(raw));
    // Fails if any registered form, input or message was not used.
    windows_->VerifyDone();
  }

  // Asks the same database routine the form uses, so the expected text never has to be hard-coded.
  std::string Translation(const std::string& raw) {
    return database::TranslateError(database_.Connection(), raw).AsString();
  }

  vcl::TScriptedWindowSystem* windows_ = nullptr;
  TF_Erro form_{nullptr};
};

TEST_F(ErrorFormTest, TheFormIsLaidOutAsDesigned) {
  EXPECT_EQ(form_.Name(), "F_Erro");
  EXPECT_EQ(form_.Caption(), "Mensagem");
  EXPECT_EQ(form_.BorderStyle(), vcl::TBorderStyle::bsNone);
  EXPECT_EQ(form_.ClientWidth(), 479);
  EXPECT_EQ(form_.ClientHeight(), 208);
  EXPECT_EQ(form_.Color(), vcl::clWhite);
  EXPECT_EQ(form_.Position(), vcl::TPosition::poScreenCenter);
  EXPECT_EQ(form_.Font().Name, "MS Sans Serif");
  EXPECT_EQ(form_.Font().Size, 8);

  struct TPlace {
    vcl::TControl* control;
    int left, top, width, height;
  };
  for (const TPlace& p : {TPlace{form_.SpeedButton1, 270, 169, 100, 25}, TPlace{form_.Image2, 164, 14, 53, 57},
                          TPlace{form_.Memo1, 159, 71, 305, 90}}) {
    EXPECT_EQ(p.control->Left(), p.left) << p.control->Name();
    EXPECT_EQ(p.control->Top(), p.top) << p.control->Name();
    EXPECT_EQ(p.control->Width(), p.width) << p.control->Name();
    EXPECT_EQ(p.control->Height(), p.height) << p.control->Name();
  }
  EXPECT_EQ(form_.Image1->Align(), vcl::TAlign::alClient);
  EXPECT_TRUE(form_.Image1->Transparent());
  EXPECT_EQ(form_.SpeedButton1->Caption(), "&OK");
  EXPECT_EQ(form_.SpeedButton1->Font().Color, vcl::clNavy);
  EXPECT_EQ(form_.SpeedButton1->Font().Style, vcl::fsBold);
  EXPECT_EQ(form_.SpeedButton1->Cursor(), vcl::crHandPoint);
  EXPECT_TRUE(form_.Memo1->ReadOnly());
  EXPECT_EQ(form_.Memo1->BorderStyle(), vcl::TBorderStyle::bsNone);
  EXPECT_EQ(form_.Memo1->PopupMenu(), form_.PopupMenu1);
  ASSERT_EQ(form_.PopupMenu1->Items().Count(), 2);
  EXPECT_EQ(form_.PopupMenu1->Items().Items(0)->Caption(), "Copiar informações técnicas");
  EXPECT_EQ(form_.PopupMenu1->Items().Items(1)->Caption(), "Fechar");
  // The copy test relies on this shortcut: pressing Return closes the form through Fechar1.
  EXPECT_EQ(form_.Fechar1->ShortCut(), vcl::ShortCut(vcl::VK_RETURN, vcl::ssNone));
}

TEST_F(ErrorFormTest, TwoErrorsInARowEachShowTheirOwnTranslationAndTechnicalText) {
  // A raw database error and an already readable message run through the same form_ in turn. Each
  // must replace both the memo and sMensagemTecnica, not add to them.
  for (const std::string raw : {"ORA-01400: cannot insert NULL into (\"KOVRA_FIN\".\"TIPO_COMISSAO\".\"DESCRICAO\")",
                                "Informe a descrição do tipo de comissão."}) {
    std::vector<std::string> memo;
    ShowError(raw, memo);
    EXPECT_EQ(memo, LinesOf(Translation(raw)));
    EXPECT_EQ(form_.sMensagemTecnica, raw);
  }
  // The last recorded statement is the call to the translation function, so the translation really
  // went through the database.
  EXPECT_EQ(TakeStatements().back(), "select kovra.pkg_erro.mensagem_erro(:1) mensagem from dual\r\n");
}

TEST_F(ErrorFormTest, TheCopyHoldsFiveLinesAndTheFormStaysOpen) {
  const std::string raw = "ORA-02291: integrity constraint (KOVRA_FIN.FK_X) violated - parent key not found";
  windows_->ExpectForm("F_Erro", [&](vcl::TScriptedUser& user) {
    // Clicking the copy item must leave the form open. Return then closes it.
    user.Click("Copiarinformaestcnicas1");
    EXPECT_FALSE(user.Closed());
    user.Press(vcl::VK_RETURN);
  });
  form_.Translate(nullptr, vcl::EDatabaseError(raw));
  windows_->VerifyDone();
  vcl::TStringList memo;
  memo.SetText(Translation(raw));
  // Expected clipboard layout: the displayed-message header, the memo text, a blank line, the
  // technical header, then the raw text.
  EXPECT_EQ(windows_->ClipboardText(),
            "****** Mensagem Exibida ******\r\n" + memo.Text() + "\r\n\r\n****** Mensagem Técnica ******\r\n" + raw + "\r\n");
}

TEST_F(ErrorFormTest, ANullTranslationLeavesTheMemoEmpty) {
  // The memo vector starts with "stale", so an empty result proves the memo's lines were actually
  // read and replaced.
  std::vector<std::string> memo{"stale"};
  ShowError("", memo, "Fechar1");
  EXPECT_TRUE(memo.empty());
}

TEST_F(ErrorFormTest, AFailedTranslationShowsTheRawTextAndKeepsBothTexts) {
  // Clearing the handle and pointing at another database name makes the translation fail. The memo
  // then shows only the raw text, and the failure text is appended to the technical message after
  // a CRLF.
  dataBase_.SetHandle(nullptr);
  dataBase_.SetDatabaseName("Outra");
  const std::string raw = "ORA-03113: end-of-file on communication channel";
  std::vector<std::string> memo;
  ShowError(raw, memo);
  EXPECT_EQ(memo, std::vector<std::string>{raw});
  EXPECT_EQ(form_.sMensagemTecnica, raw + "\r\nDatabase 'Data_Base' not found");
}

}  // namespace
}  // namespace kovra::test
