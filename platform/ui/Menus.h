#pragma once

#include <string>
#include <vector>

#include "platform/ui/Component.h"
#include "platform/ui/Keyboard.h"

namespace vcl {

// One entry of a menu. A caption of "-" makes it a separator. Items belong to a menu (or to a parent item, for a
// submenu) in the order they were added.
class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* AOwner);
  ~TMenuItem() override;
  std::string ClassName() const override { return "TMenuItem"; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption) { SetProperty(caption_, caption, "Caption"); }
  bool IsSeparator() const { return caption_ == "-"; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { SetProperty(enabled_, enabled, "Enabled"); }
  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { SetProperty(visible_, visible, "Visible"); }
  bool Checked() const { return checked_; }
  void SetChecked(bool checked) { SetProperty(checked_, checked, "Checked"); }
  TShortCut ShortCut() const { return short_cut_; }
  void SetShortCut(TShortCut shortCut) { SetProperty(short_cut_, shortCut, "ShortCut"); }
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& hint) { SetProperty(hint_, hint, "Hint"); }

  // Sub-items, in order.
  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int index) const { return items_.at(index); }
  void Add(TMenuItem* item);
  void Remove(TMenuItem* item);
  TMenuItem* ParentItem() const { return parent_; }

  // Runs OnClick when the item is enabled.
  void Click();
  TNotifyEvent OnClick;

 private:
  std::string caption_;
  std::string hint_;
  bool enabled_ = true;
  bool visible_ = true;
  bool checked_ = false;
  TShortCut short_cut_ = scNone;
  std::vector<TMenuItem*> items_;
  TMenuItem* parent_ = nullptr;
};

// A menu item owned by `owner` (a form, as a rule), added at the end of `parent`'s items.
TMenuItem* AddMenuItem(TComponent* owner, TMenuItem& parent, const std::string& name, const std::string& caption,
                       TShortCut shortCut = scNone, TNotifyEvent onClick = {});

// What a menu bar and a context menu share: a tree of items under one root, and the shortcuts of its items.
class TMenu : public TComponent {
 public:
  explicit TMenu(TComponent* AOwner);

  // The top-level items; a TMenuItem given to Add is owned by whoever created it (the form, as a rule).
  TMenuItem& Items() { return *items_; }
  const TMenuItem& Items() const { return *items_; }
  // The enabled, visible item (searched through the submenus) with that shortcut is clicked; true when one was.
  bool IsShortCut(TShortCut shortCut);
  // The item with that shortcut, or nullptr.
  TMenuItem* FindItem(TShortCut shortCut) const;

 private:
  TMenuItem* items_;  // owned by this menu
};

// A context menu attached to controls (and forms) through their PopupMenu. Its shortcuts act while the focus is in a
// control it is attached to, or inside one.
class TPopupMenu : public TMenu {
 public:
  explicit TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {}
  std::string ClassName() const override { return "TPopupMenu"; }
};

// The menu bar of a form (its Menu). Its shortcuts act wherever the focus is on that form.
class TMainMenu : public TMenu {
 public:
  explicit TMainMenu(TComponent* AOwner) : TMenu(AOwner) {}
  std::string ClassName() const override { return "TMainMenu"; }
};

}  // namespace vcl
