/*
 * Implements the tree of controls, their visibility and enabled state, and the tab list of
 * windowed containers. A control joins a parent through SetParent, which calls the parent's
 * private InsertControl and RemoveControl. Windowed children also enter the parent's tab list, and
 * their place there is their TabOrder. When a control leaves its form, is hidden or is disabled,
 * the form's ControlRemoved is called before the change is announced. Showing and
 * EffectivelyEnabled walk up through the parents, and focus requests go through the form. The
 * popup menu is followed with a free notification, so a freed menu clears the reference here.
 */
#include "platform/ui/Control.h"

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/core/BuiltInTexts.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"

namespace vcl {

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {}

TControl::~TControl() {
  // The form is skipped while it is itself being destroyed.
  if (TForm* form = ParentForm(); form && !form->Destroying()) form->ControlRemoved(this);
  if (parent_) parent_->RemoveControl(this);
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent == this) throw Exception("A control cannot be its own parent");
  if (parent_) {
    // The form is told while the control is still under it; after RemoveControl, ParentForm could
    // no longer reach it.
    if (TForm* form = ParentForm()) form->ControlRemoved(this);
    parent_->RemoveControl(this);
  }
  parent_ = parent;
  if (parent_) parent_->InsertControl(this);
  Changed("Parent");
}

TForm* TControl::ParentForm() const {
  const TControl* c = this;
  while (c->parent_) c = c->parent_;
  // The topmost ancestor must be a TForm. A control with no parent gets nullptr, even when it is a
  // form itself.
  return c == this ? nullptr : dynamic_cast<TForm*>(const_cast<TControl*>(c));
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  // Called before the field changes, so an override still reads the old value through Visible.
  VisibleChanging(visible);
  visible_ = visible;
  if (!visible)
    if (TForm* form = ParentForm()) form->ControlRemoved(this);
  Changed("Visible");
}

void TControl::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (!enabled)
    if (TForm* form = ParentForm()) form->ControlRemoved(this);
  Changed("Enabled");
}

bool TControl::Showing() const {
  // A visible edit inside a hidden panel is not Showing.
  for (const TControl* c = this; c; c = c->parent_)
    if (!c->visible_) return false;
  return true;
}

bool TControl::EffectivelyEnabled() const {
  for (const TControl* c = this; c; c = c->parent_)
    if (!c->enabled_) return false;
  return true;
}

void TControl::SetBounds(int left, int top, int width, int height) {
  // Each setter announces only a value that really changed, so this makes zero to four calls.
  SetLeft(left);
  SetTop(top);
  SetWidth(width);
  SetHeight(height);
}

void TControl::SetText(const std::string& text) { SetProperty(text_, text, "Text"); }

void TControl::SetPopupMenu(TPopupMenu* menu) {
  if (menu == popup_menu_) return;
  if (popup_menu_) RemoveFreeNotification(popup_menu_);
  popup_menu_ = menu;
  if (popup_menu_) FreeNotification(popup_menu_);
  Changed("PopupMenu");
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  // The menu is being freed, so the stale pointer is dropped and the change is announced.
  if (Operation == TOperation::opRemove && AComponent == popup_menu_) {
    popup_menu_ = nullptr;
    Changed("PopupMenu");
  }
}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
  // The owned components go while this control is still whole; children owned elsewhere are only unparented.
  DestroyComponents();
  while (!controls_.empty()) controls_.back()->SetParent(nullptr);
}

void TWinControl::InsertControl(TControl* control) {
  controls_.push_back(control);
  // Only windowed children take part in tab order.
  if (auto* win = dynamic_cast<TWinControl*>(control)) tab_list_.push_back(win);
  Changed("Children");
}

void TWinControl::RemoveControl(TControl* control) {
  std::erase(controls_, control);
  // For a non-windowed control this erase finds nothing.
  std::erase(tab_list_, control);
  Changed("Children");
}

int TWinControl::TabOrder() const {
  if (!Parent()) return 0;
  const auto& list = Parent()->tab_list_;
  // A control not in the list gets the list's size.
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int order) {
  if (!Parent()) return;
  auto& list = Parent()->tab_list_;
  std::erase(list, this);
  // The control is taken out before clamping. With 3 others, order 10 becomes 3 (last) and -1
  // becomes 0.
  order = std::clamp(order, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + order, this);
  Changed("TabOrder");
}

bool TWinControl::CanFocus() const {
  TForm* form = ParentForm();
  // The form itself must be visible, besides the control being Showing and enabled up the chain.
  return form && form->Visible() && Showing() && EffectivelyEnabled();
}

void TWinControl::SetFocus() {
  TForm* form = ParentForm();
  if (!form || !CanFocus()) throw EInvalidOperation(BuiltInText("SCannotFocus"));
  form->FocusControl(this);
}

bool TWinControl::Focused() const {
  TForm* form = ParentForm();
  // A control is only Focused while its form is active.
  return form && form->Active() && form->ActiveControl() == this;
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

void TWinControl::Change() {
  if (OnChange) OnChange(this);
}

}  // namespace vcl
