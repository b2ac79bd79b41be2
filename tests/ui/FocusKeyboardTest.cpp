/*
 * Drives a shown form through the scripted window system to check focus and keyboard handling: tab
 * order, focus changes, key preview, menu shortcuts, Alt accelerators, and typing and clipboard
 * keys in edits. Each test starts from the fixture's form, where Edit1 already holds the focus.
 * Tests either call the form directly or act through a TScriptedUser taken from the installed
 * script. Menu item clicks and test handlers append to the shared log, so most assertions compare
 * the order of its entries. TearDown clears the window system so no test sees another's script.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ScriptedWindowSystem.h"
#include "platform/ui/StdCtrls.h"

namespace vcl {
namespace {

// A shown form with three edits, a speed button, and a pop-up menu whose items record their clicks.
class FocusKeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The script is installed before any form exists, so the form and its controls are created
    // against it; tests later reuse this pointer to get a TScriptedUser.
    script = &TScriptedWindowSystem::Install();
    form = new TForm(&application);
    form->SetName("F_Teste");
    // Key preview lets the form's OnKeyPress and OnKeyDown see keys before the focused control
    // does, which the Enter and F3 tests depend on.
    form->SetKeyPreview(true);
    // Nesting matters for tab order: Edit1, Label1 and Edit2 sit inside Panel1, while Edit3 and
    // the speed button sit directly on the form.
    panel = Make<TPanel>("Panel1", form);
    first = Make<TEdit>("Edit1", panel);
    label = Make<TLabel>("Label1", panel);
    second = Make<TEdit>("Edit2", panel);
    third = Make<TEdit>("Edit3", form);
    button = Make<TSpeedButton>("B_Grava", form);
    menu = new TPopupMenu(form);
    form->SetPopupMenu(menu);
    // The three shortcut codes are the keys the shortcut tests press, and each item's click
    // appends its own name to log.
    for (auto [name, shortCut] : {std::pair{"Novo1", 45}, {"Grava1", 16467}, {"Sair1", 27}}) {
      auto* item = new TMenuItem(form);
      item->SetName(name);
      item->SetShortCut(static_cast<TShortCut>(shortCut));
      // The name is copied into the lambda as a std::string, so the handler still has it after the
      // loop has moved on.
      item->OnClick = [this, n = std::string(name)](TComponent*) { log.push_back(n); };
      menu->Items().Add(item);
    }
    // Showing the form last gives the focus to Edit1, the first control in tab order, which every
    // test takes as its starting point.
    form->Show();
  }
  void TearDown() override { SetWindowSystem(nullptr); }

  // The owner is always the form, whatever the parent, so lookups by name on the form reach nested
  // controls; the parent only sets where the control sits and how tab order nests.
  template <class T>
  T* Make(const char* name, TWinControl* parent) {
    auto* control = new T(form);
    control->SetName(name);
    control->SetParent(parent);
    return control;
  }

  TApplication application;
  TScriptedWindowSystem* script = nullptr;
  TForm* form = nullptr;
  TPanel* panel = nullptr;
  TEdit* first = nullptr;
  TLabel* label = nullptr;
  TEdit* second = nullptr;
  TEdit* third = nullptr;
  TSpeedButton* button = nullptr;
  TPopupMenu* menu = nullptr;
  std::vector<std::string> log;
};

TEST_F(FocusKeyboardTest, ShowingFocusesTheFirstControlInTabOrder) {
  EXPECT_EQ(first, form->ActiveControl());
  EXPECT_TRUE(first->Focused());
}

TEST_F(FocusKeyboardTest, TabOrderWalksContainersDepthFirstAndWraps) {
  second->SetTabOrder(0);  // now before Edit1 inside the panel
  // Traced walk: Edit2 leads the panel, then Edit1, then the walk leaves the panel for Edit3 and
  // wraps back to Edit2. Label1 and the speed button never come up. Going backward from Edit2
  // wraps to Edit3.
  EXPECT_EQ(second, form->FindNextControl(nullptr, true, true));
  EXPECT_EQ(first, form->FindNextControl(second, true, true));
  EXPECT_EQ(third, form->FindNextControl(first, true, true));
  EXPECT_EQ(second, form->FindNextControl(third, true, true));
  EXPECT_EQ(third, form->FindNextControl(second, false, true));
}

TEST_F(FocusKeyboardTest, HiddenOrDisabledControlsAreSkipped) {
  second->SetEnabled(false);
  EXPECT_EQ(third, form->FindNextControl(first, true, true));
  // Hiding the panel makes both edits inside it unfocusable, so the form drops its active control,
  // and SetFocus throws instead of doing nothing.
  panel->SetVisible(false);
  EXPECT_FALSE(first->CanFocus());
  EXPECT_EQ(nullptr, form->ActiveControl()) << "a hidden control loses the focus";
  EXPECT_THROW(first->SetFocus(), EInvalidOperation);
}

TEST_F(FocusKeyboardTest, FocusChangeRunsExitThenEnter) {
  first->OnExit = [this](TComponent*) { log.push_back("exit Edit1"); };
  second->OnEnter = [this](TComponent*) { log.push_back("enter Edit2"); };
  second->SetFocus();
  EXPECT_EQ((std::vector<std::string>{"exit Edit1", "enter Edit2"}), log);
  EXPECT_TRUE(second->Focused());
}

TEST_F(FocusKeyboardTest, ExitHandlerThatRefusesKeepsTheFocus) {
  // The handler puts the focus back and throws EAbort, so the move to Edit3 is abandoned, and the
  // script records no failure for a silent abort.
  first->OnExit = [this](TComponent*) {
    first->SetFocus();
    throw EAbort();
  };
  TScriptedUser user = script->User(*form);
  user.Focus("Edit3");
  EXPECT_EQ(first, form->ActiveControl());
  EXPECT_EQ("", script->Failures());
}

TEST_F(FocusKeyboardTest, EnterInKeyPreviewMovesToTheNextControl) {
  form->OnKeyPress = [this](TComponent*, char& key) {
    if (key != '\r') return;
    // Zeroing the key swallows Enter so the edit never receives it; the handler then moves the
    // focus forward from the active control.
    key = 0;
    form->SelectNext(form->ActiveControl(), true, true);
  };
  TScriptedUser user = script->User(*form);
  user.Type("Edit1", "abc");
  user.Press(VK_RETURN);
  EXPECT_EQ(second, form->ActiveControl());
  // Edit1 keeps exactly the typed text, so the carriage return was never inserted.
  EXPECT_EQ("abc", first->Text());
}

TEST_F(FocusKeyboardTest, MenuShortcutsRunEnabledItemsAndSwallowTheKey) {
  std::vector<char> pressed;
  form->OnKeyPress = [&](TComponent*, char& key) { pressed.push_back(key); };
  TScriptedUser user = script->User(*form);
  // Each of the three presses runs one pop-up item. Once Grava1 is disabled, the same Ctrl+S runs
  // nothing, so log holds three names. OnKeyPress sees none of the keys.
  user.Press(VK_INSERT);
  user.Press('S', ssCtrl);
  user.Press(VK_ESCAPE);
  form->Find<TMenuItem>("Grava1")->SetEnabled(false);
  user.Press('S', ssCtrl);
  EXPECT_EQ((std::vector<std::string>{"Novo1", "Grava1", "Sair1"}), log);
  EXPECT_TRUE(pressed.empty()) << "a key taken by a shortcut types nothing";
}

TEST_F(FocusKeyboardTest, ShortcutOfAControlsOwnMenuActsOnlyWhileItHasTheFocus) {
  auto* gridMenu = new TPopupMenu(form);
  auto* modify = new TMenuItem(form);
  modify->SetShortCut(ShortCut(VK_RETURN, ssNone));
  modify->OnClick = [this](TComponent*) { log.push_back("Modifica1"); };
  gridMenu->Items().Add(modify);
  third->SetPopupMenu(gridMenu);
  TScriptedUser user = script->User(*form);
  // This Enter happens in Edit1, outside the control that owns gridMenu, so it logs nothing; only
  // the press made in Edit3 runs modify.
  user.Press(VK_RETURN);
  user.Focus("Edit3");
  user.Press(VK_RETURN);
  EXPECT_EQ((std::vector<std::string>{"Modifica1"}), log);
}

TEST_F(FocusKeyboardTest, MenuBarShortcutsActWhereverTheFocusIsUnlessAPopUpMenuTakesTheKey) {
  auto* bar = new TMainMenu(form);
  auto* file = new TMenuItem(form);
  file->SetCaption("&Arquivo");
  bar->Items().Add(file);
  for (auto [name, shortCut] : {std::pair{"Fretes1", ShortCut('F', ssCtrl)}, {"Novo2", ShortCut(VK_INSERT, ssNone)}}) {
    auto* item = new TMenuItem(form);
    item->SetShortCut(shortCut);
    item->OnClick = [this, n = std::string(name)](TComponent*) { log.push_back(n); };
    file->Add(item);
  }
  form->SetMenu(bar);
  TScriptedUser user = script->User(*form);
  // Ctrl+F runs the bar's Fretes1 from Edit1 and again from Edit3. The Insert press logs Novo1 and
  // not the bar's Novo2, because the form's pop-up menu comes first.
  user.Press('F', ssCtrl);
  user.Focus("Edit3");
  user.Press('F', ssCtrl);
  user.Press(VK_INSERT);
  EXPECT_EQ((std::vector<std::string>{"Fretes1", "Fretes1", "Novo1"}), log) << "the form's pop-up menu comes first";

  // Freeing the bar detaches it from the form, so the next Ctrl+F runs nothing and log stays at
  // three entries.
  delete bar;
  EXPECT_EQ(nullptr, form->Menu()) << "a freed menu bar leaves the form";
  user.Press('F', ssCtrl);
  EXPECT_EQ(3u, log.size());
}

TEST_F(FocusKeyboardTest, F3ReachesTheFocusedControlsKeyHandlerAfterThePreview) {
  form->OnKeyDown = [this](TComponent*, Word& key, TShiftState) { log.push_back("form " + std::to_string(key)); };
  second->OnKeyDown = [this](TComponent* sender, Word& key, TShiftState) {
    log.push_back(sender->Name() + " " + std::to_string(key));
  };
  TScriptedUser user = script->User(*form);
  user.Focus("Edit2");
  user.Press(VK_F3);
  // The preview handler logs first and leaves the key code unchanged, so Edit2's own handler then
  // receives the same code.
  EXPECT_EQ((std::vector<std::string>{"form 114", "Edit2 114"}), log);
}

TEST_F(FocusKeyboardTest, SpeedButtonClickLeavesTheFocusWhereItIs) {
  first->OnExit = [this](TComponent*) { log.push_back("exit"); };
  button->OnClick = [this](TComponent*) { log.push_back("click"); };
  TScriptedUser user = script->User(*form);
  // A speed button takes the click without taking the focus, so Edit1 gets no exit event and stays
  // the active control.
  user.Click("B_Grava");
  EXPECT_EQ((std::vector<std::string>{"click"}), log);
  EXPECT_EQ(first, form->ActiveControl());
}

TEST_F(FocusKeyboardTest, AltAndACaptionsMarkedCharacterAnswersThroughThatControl) {
  button->SetCaption("&Grava");
  int clicks = 0;
  button->OnClick = [&](TComponent*) { ++clicks; };
  auto* box = Make<TCheckBox>("CB_Ativo", form);
  box->SetCaption("A&tivo");
  label->SetCaption("&Descrição");
  label->SetFocusControl(second);
  auto* literal = Make<TSpeedButton>("B_Literal", form);
  literal->SetCaption("P&&D");
  int literalClicks = 0;
  literal->OnClick = [&](TComponent*) { ++literalClicks; };
  first->SetFocus();

  // Alt+G clicks the button without moving the focus. Alt+T both checks the box and focuses it.
  // Alt+D on the label goes to its focus control, Edit2. The doubled ampersand in "P&&D" marks no
  // character, so B_Literal never answers Alt+D.
  form->KeyDown('G', ssAlt);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(form->ActiveControl(), first);
  form->KeyDown('T', ssAlt);
  EXPECT_TRUE(box->Checked());
  EXPECT_EQ(form->ActiveControl(), box);
  form->KeyDown('D', ssAlt);
  EXPECT_EQ(form->ActiveControl(), second);
  EXPECT_EQ(literalClicks, 0);

  // Without Alt the key types; a disabled or hidden control does not answer.
  form->KeyDown('G', ssNone);
  // Edit2 holds the focus since Alt+D, so the plain G types a lowercase g into the empty box.
  EXPECT_EQ(second->Text(), "g");
  button->SetEnabled(false);
  form->KeyDown('G', ssAlt);
  button->SetEnabled(true);
  button->SetVisible(false);
  form->KeyDown('G', ssAlt);
  // Neither the disabled press nor the hidden press clicked the button, so the count is still the
  // one from the first Alt+G.
  EXPECT_EQ(clicks, 1);
}

TEST_F(FocusKeyboardTest, TypingRespectsReadOnlyMaxLengthAndAccents) {
  TScriptedUser user = script->User(*form);
  first->SetMaxLength(4);
  // MaxLength counts characters, not bytes: "Ação12" stops after four characters even though ç and
  // ã take two bytes each. Backspace then removes the whole ã.
  user.Type("Edit1", "Ação12");
  EXPECT_EQ("Ação", first->Text());
  user.Press(VK_BACK);
  EXPECT_EQ("Açã", first->Text());
  second->SetText("fixo");
  second->SetReadOnly(true);
  user.Type("Edit2", "x");
  EXPECT_EQ("fixo", second->Text());
}

TEST_F(FocusKeyboardTest, DelAndTheClipboardKeysEditTheFocusedBox) {
  TScriptedUser user = script->User(*form);
  user.Type("Edit1", "Ação");
  // Selection positions here are byte offsets. Start 1 puts the caret after "A", so Delete removes
  // ç. Later (0, 3) covers "A" plus the two bytes of ã, leaving "o" after the cut.
  first->SetSelection(1, 0);
  user.Press(VK_DELETE);
  EXPECT_EQ("Aão", first->Text()) << "a character of two bytes goes whole";
  first->SetSelection(0, 3);
  user.Press('X', ssCtrl);
  EXPECT_EQ("o", first->Text());
  EXPECT_EQ("Aã", script->ClipboardText());
  // The caret after "o" receives the pasted "Aã".
  first->SetSelection(1, 0);
  user.Press('V', ssCtrl);
  EXPECT_EQ("oAã", first->Text());
  user.Press('A', ssCtrl);
  user.Press(VK_DELETE);
  EXPECT_EQ("", first->Text());

  second->SetText("fixo");
  second->SetReadOnly(true);
  // An empty Type only moves the focus to Edit2, so the following keys act on it; (0, 2) selects
  // "fi".
  user.Type("Edit2", "");
  second->SetSelection(0, 2);
  user.Press('X', ssCtrl);
  user.Press(VK_DELETE);
  EXPECT_EQ("fixo", second->Text()) << "a read-only box keeps its text";
  user.Press('C', ssCtrl);
  EXPECT_EQ("fi", script->ClipboardText()) << "and still copies";
}

}  // namespace
}  // namespace vcl
