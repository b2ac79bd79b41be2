/*
 * Builds a form on TF_Single_Form5 with two edits and a memo, and checks the base's starting
 * caption, border style and exit hint. The scripted window system then drives it: Enter moves from
 * the first edit to the second, Enter inside the memo leaves the focus there, and Esc closes the
 * form.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "framework/C_Single_Form5.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScriptedWindowSystem.h"
#include "platform/ui/StdCtrls.h"

// The plain form with only an exit button, as the accounting inconsistency form derives it.
namespace kovra::test {
namespace {

class TFormaSimples : public TF_Single_Form5 {
 public:
  // The controls are owned by the form; DoCreate runs once they and the active control are in
  // place.
  explicit TFormaSimples(vcl::TComponent* owner) : TF_Single_Form5(owner) {
    for (auto [edit, name, top] : {std::tuple{&Primeiro, "Edit1", 50}, {&Segundo, "Edit2", 80}}) {
      *edit = new vcl::TEdit(this);
      (*edit)->SetName(name);
      (*edit)->SetParent(this);
      (*edit)->SetBounds(8, top, 200, 21);
      (*edit)->SetTabStop(true);
    }
    Texto = new vcl::TMemo(this);
    Texto->SetName("Memo1");
    Texto->SetParent(this);
    Texto->SetBounds(8, 110, 200, 80);
    Texto->SetTabStop(true);
    SetActiveControl(Primeiro);
    DoCreate();
  }
  vcl::TEdit* Primeiro = nullptr;
  vcl::TEdit* Segundo = nullptr;
  vcl::TMemo* Texto = nullptr;
};

// The script is installed before the application and the form exist and removed at the end. The
// form is owned by the application and not deleted here.
TEST(DetailGridSingleForm5Test, EnterMovesOnOutsideTextBoxesAndEscCloses) {
  auto& script = vcl::TScriptedWindowSystem::Install();
  vcl::TApplication application;
  auto* form = new TFormaSimples(&application);
  EXPECT_EQ(form->Caption(), "<Inserir um Título>");
  EXPECT_EQ(form->BorderStyle(), vcl::TBorderStyle::bsSizeable);
  EXPECT_EQ(form->B_Sair->Hint(), "Fechar a tela");
  script.ExpectForm("F_Single_Form5", [form](vcl::TScriptedUser& user) {
    user.Press(vcl::VK_RETURN);
    EXPECT_EQ(user.Form().ActiveControl(), form->Segundo);
    user.Focus("Memo1");
    user.Press(vcl::VK_RETURN);
    EXPECT_EQ(user.Form().ActiveControl(), form->Texto);
    user.Press(vcl::VK_ESCAPE);
    EXPECT_TRUE(user.Closed());
  });
  form->ShowModal();
  script.VerifyDone();
  vcl::SetWindowSystem(nullptr);
}

}  // namespace
}  // namespace kovra::test
