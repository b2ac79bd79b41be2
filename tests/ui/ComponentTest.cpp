/*
 * Tests ownership, naming, free notification and parent lists of the UI components, plus change
 * notices to subscribers and combo box text when items are replaced. TTracked appends its name to
 * a shared log when destroyed, so the order in which an owner frees its components can be compared
 * with an expected list. TWatcher registers for a free notification on another component and
 * clears its pointer when told that component is being removed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

namespace vcl {
namespace {

// Records the order in which components go.
class TTracked : public TComponent {
 public:
  // log_ is a reference, so the vector must outlive every TTracked logging into it.
  TTracked(TComponent* owner, std::string name, std::vector<std::string>& log) : TComponent(owner), log_(log) {
    SetName(name);
  }
  // This body runs before the base destructor frees the owned components, so an owner's name is
  // logged before those of its components.
  ~TTracked() override { log_.push_back(Name()); }
  std::string ClassName() const override { return "TTracked"; }

 private:
  std::vector<std::string>& log_;
};

// Keeps a reference to another component and clears it when that one goes.
class TWatcher : public TComponent {
 public:
  using TComponent::TComponent;
  void Watch(TComponent* c) {
    watched = c;
    // Asks c to call this watcher's Notification when c is freed.
    FreeNotification(c);
  }
  TComponent* watched = nullptr;

 protected:
  void Notification(TComponent* c, TOperation op) override {
    // Only the removal of the watched component clears the pointer; other notifications are
    // ignored.
    if (op == TOperation::opRemove && c == watched) watched = nullptr;
  }
};

TEST(ComponentTest, OwnerFreesItsComponentsInReverseCreationOrder) {
  std::vector<std::string> freed;
  auto* owner = new TComponent(nullptr);
  new TTracked(owner, "First", freed);
  auto* second = new TTracked(owner, "Second", freed);
  // Inner is owned by second, so owner counts three components and its FindComponent does not see
  // Inner.
  new TTracked(second, "Inner", freed);
  new TTracked(owner, "Third", freed);

  ASSERT_EQ(3, owner->ComponentCount());
  EXPECT_EQ("First", owner->Components(0)->Name());
  EXPECT_EQ("Third", owner->Components(2)->Name());
  // Lookup by name ignores case.
  EXPECT_EQ(second, owner->FindComponent("sEcOnD"));
  EXPECT_EQ(nullptr, owner->FindComponent("Inner"));

  // Reverse order, depth first: Second's entry is followed by Inner's before First's.
  delete owner;
  // A component's own destructor runs before it frees what it owns.
  EXPECT_EQ((std::vector<std::string>{"Third", "Second", "Inner", "First"}), freed);
}

TEST(ComponentTest, ComponentFreedOnItsOwnLeavesItsOwner) {
  std::vector<std::string> freed;
  TComponent owner(nullptr);
  auto* child = new TTracked(&owner, "Child", freed);
  new TTracked(&owner, "Other", freed);
  // Deleting the child removes it from the owner's list, so the owner will not free it a second
  // time.
  delete child;
  ASSERT_EQ(1, owner.ComponentCount());
  EXPECT_EQ("Other", owner.Components(0)->Name());
}

TEST(ComponentTest, FreeNotificationClearsReferenceToFreedComponent) {
  TComponent owner(nullptr);
  TWatcher watcher(nullptr);
  auto* target = new TComponent(&owner);
  watcher.Watch(target);
  delete target;
  EXPECT_EQ(nullptr, watcher.watched);
}

TEST(ComponentTest, WatcherFreedFirstIsNotNotifiedLater) {
  auto* target = new TComponent(nullptr);
  {
    TWatcher watcher(nullptr);
    // The watcher is destroyed here, before target, and must be taken off target's list of
    // components to notify.
    watcher.Watch(target);
  }
  delete target;  // must not reach the freed watcher
}

TEST(ComponentTest, NamesAreUniqueAmongOneOwnersComponents) {
  TComponent owner(nullptr);
  TComponent a(&owner);
  a.SetName("B_Novo");
  TComponent b(&owner);
  // Names clash regardless of case, matching the case-insensitive lookup.
  EXPECT_THROW(b.SetName("b_novo"), Exception);
  b.SetName("B_Grava");
  EXPECT_EQ(&b, owner.Find<TComponent>("B_Grava"));
}

TEST(ComponentTest, ClassNameIsThePlatformClassOfTheMostDerivedObject) {
  TForm form(nullptr);
  struct Case {
    TComponent* component;
    const char* className;
  };
  const Case cases[] = {
      {new TSpeedButton(&form), "TSpeedButton"}, {new TMenuItem(&form), "TMenuItem"},
      {new TEdit(&form), "TEdit"},               {new TMemo(&form), "TMemo"},
      {new TPanel(&form), "TPanel"},             {new TCheckBox(&form), "TCheckBox"},
      {&form, "TForm"},
  };
  // ClassName is virtual and answers for the most derived class; the form frees the other
  // components as their owner.
  for (const Case& c : cases) EXPECT_EQ(c.className, c.component->ClassName());
}

TEST(ComponentTest, EveryPropertyChangeIsToldToListeners) {
  std::vector<std::string> told;  // outlives the form: the edit's last call is "Destroying"
  TForm form(nullptr);
  auto* edit = new TEdit(&form);
  edit->SetParent(&form);
  edit->SubscribeChanges([&](TComponent&, std::string_view property) { told.emplace_back(property); });
  edit->SetText("abc");
  edit->SetText("abc");  // no change, nothing told
  edit->SetEnabled(false);
  edit->SetColor(clMenu);
  edit->SetReadOnly(true);
  edit->SetHint("dica");
  edit->SetLeft(10);
  TFont font;
  font.Style = fsBold;
  edit->SetFont(font);
  // Only real changes are told, and the font change is told once as "Font".
  EXPECT_EQ((std::vector<std::string>{"Text", "Enabled", "Color", "ReadOnly", "Hint", "Left", "Font"}), told);
}

TEST(ComponentTest, ParentKeepsChildrenInOrderAndForgetsFreedOnes) {
  TForm form(nullptr);
  auto* panel = new TPanel(&form);
  panel->SetParent(&form);
  auto* a = new TEdit(&form);
  auto* b = new TLabel(&form);
  auto* c = new TEdit(&form);
  // Each child is owned by the form but has the panel as parent, so the panel's list holds them in
  // the order they were parented.
  for (TControl* child : {static_cast<TControl*>(a), static_cast<TControl*>(b), static_cast<TControl*>(c)})
    child->SetParent(panel);
  ASSERT_EQ(3, panel->ControlCount());
  EXPECT_EQ(b, panel->Controls(1));
  delete b;
  ASSERT_EQ(2, panel->ControlCount());
  // Freeing b drops it from the panel's list; c moves to index 1 and its TabOrder follows.
  EXPECT_EQ(c, panel->Controls(1));
  EXPECT_EQ(1, c->TabOrder());
}

TEST(ComponentTest, PopupMenuReferenceIsClearedWhenTheMenuGoes) {
  TForm form(nullptr);
  auto* menu = new TPopupMenu(&form);
  form.SetPopupMenu(menu);
  delete menu;
  EXPECT_EQ(nullptr, form.PopupMenu());
}

TEST(ComponentTest, ADropDownListShowsTheItemAtItsIndexWhenItsItemsAreReplaced) {
  TForm form(nullptr);
  for (TComboBoxStyle style : {TComboBoxStyle::csDropDownList, TComboBoxStyle::csDropDown}) {
    auto* combo = new TComboBox(&form);
    combo->SetStyle(style);
    combo->Items().Assign({"CODIGO", "DESCRICAO", "NOME"});
    combo->SetItemIndex(1);
    combo->Items().Assign({"ID", "RAZAO_SOCIAL", "CIDADE"});
    EXPECT_EQ(combo->ItemIndex(), 1);
    // ItemIndex survives the replacement; a drop-down list shows the new item 1, "RAZAO_SOCIAL",
    // while a drop-down keeps its text "DESCRICAO".
    EXPECT_EQ(combo->Text(), style == TComboBoxStyle::csDropDownList ? "RAZAO_SOCIAL" : "DESCRICAO")
        << "a drop-down combo keeps what was typed or chosen";
    combo->Items().Assign({"ID"});
    // With one item, index 1 is out of range and becomes -1.
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), style == TComboBoxStyle::csDropDownList ? "" : "DESCRICAO");
    delete combo;
  }
}

}  // namespace
}  // namespace vcl
