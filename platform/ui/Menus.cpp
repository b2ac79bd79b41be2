/*
 * Menu items form a tree through plain pointers: a parent lists its children and each child points
 * back. Neither side frees the other, because each item's TComponent owner does. Destroying an
 * item unlinks it in both directions. A TMenu holds a root item that it owns as the item's
 * component owner, and it searches that tree depth-first to find and click shortcuts.
 */
#include "platform/ui/Menus.h"

#include <algorithm>

namespace vcl {

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem() {
  // Children are only detached, not freed, so they later will not call Remove on this destroyed
  // item.
  for (TMenuItem* item : items_) item->parent_ = nullptr;
  if (parent_) parent_->Remove(this);
}

void TMenuItem::Add(TMenuItem* item) {
  // Adding an item moves it from its old parent; adding it again to the same parent moves it to
  // the end.
  if (item->parent_) item->parent_->Remove(item);
  items_.push_back(item);
  item->parent_ = this;
  Changed("Items");
}

void TMenuItem::Remove(TMenuItem* item) {
  // An item that is not a child here is ignored without any notification.
  if (std::erase(items_, item) == 0) return;
  item->parent_ = nullptr;
  Changed("Items");
}

TMenuItem* AddMenuItem(TComponent* owner, TMenuItem& parent, const std::string& name, const std::string& caption,
                       TShortCut shortCut, TNotifyEvent onClick) {
  // The owner frees the item; the parent only links to it.
  auto* item = new TMenuItem(owner);
  item->SetName(name);
  item->SetCaption(caption);
  item->SetShortCut(shortCut);
  item->OnClick = std::move(onClick);
  parent.Add(item);
  return item;
}

void TMenuItem::Click() {
  // Only Enabled is checked here; visibility matters only for the shortcut search and for scripted
  // clicks.
  if (enabled_ && OnClick) OnClick(this);
}

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), items_(new TMenuItem(this)) {}

namespace {

// The search is depth-first in item order and returns the first match. Only leaf items match, so a
// submenu header's shortcut is never used. With usableOnly set, a disabled or hidden item also
// hides its whole submenu.
TMenuItem* FindIn(const TMenuItem& parent, TShortCut shortCut, bool usableOnly) {
  for (int i = 0; i < parent.Count(); ++i) {
    TMenuItem* item = parent.Items(i);
    if (usableOnly && (!item->Enabled() || !item->Visible())) continue;
    if (item->ShortCut() == shortCut && item->Count() == 0) return item;
    if (TMenuItem* found = FindIn(*item, shortCut, usableOnly)) return found;
  }
  return nullptr;
}

}  // namespace

TMenuItem* TMenu::FindItem(TShortCut shortCut) const {
  // scNone is refused because every item without a shortcut would otherwise match it.
  return shortCut == scNone ? nullptr : FindIn(*items_, shortCut, false);
}

bool TMenu::IsShortCut(TShortCut shortCut) {
  if (shortCut == scNone) return false;
  TMenuItem* item = FindIn(*items_, shortCut, true);
  if (!item) return false;
  item->Click();
  return true;
}

}  // namespace vcl
