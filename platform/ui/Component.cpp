/*
 * Implements ownership, unique names, two-way free notifications and property-change listeners for
 * every component. The constructor joins the owner's list. The destructor announces "Destroying",
 * frees the owned components last-first, sends opRemove to each linked component, and finally
 * leaves its owner's list. Free-notification links are stored on both sides, so whichever of the
 * pair goes first unlinks itself from the other. Setters report through Changed, which calls the
 * listeners from a copy of the list.
 */
#include "platform/ui/Component.h"

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/core/StrUtils.h"

namespace vcl {

TComponent::TComponent(TComponent* AOwner) {
  if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  // Listeners learn of the end while the component is going; they may only drop what they keep about it.
  Changed("Destroying");
  // With the listeners gone, changes made while the owned components are torn down reach no one.
  listeners_.clear();
  DestroyComponents();
  while (!free_notifies_.empty()) {
    TComponent* other = free_notifies_.back();
    free_notifies_.pop_back();
    // This component is unlinked from the other before the call, so the other never later notifies
    // a freed component. Each round shrinks the list by one.
    std::erase(other->free_notifies_, this);
    other->Notification(this, TOperation::opRemove);
  }
  if (owner_) owner_->RemoveComponent(this);
}

void TComponent::DestroyComponents() {
  // Set before any child is deleted, so derived classes see Destroying and RemoveComponent sends
  // no notifications.
  destroying_ = true;
  while (!components_.empty()) {
    TComponent* last = components_.back();
    components_.pop_back();
    // The child finds no owner, so its destructor does not call RemoveComponent on a list already
    // popped.
    last->owner_ = nullptr;
    delete last;
  }
}

void TComponent::SetName(const std::string& name) {
  if (name == name_) return;
  if (owner_ && !name.empty()) {
    TComponent* same = owner_->FindComponent(name);
    // Renaming "edit1" to "Edit1" passes: the names differ as strings, and the match FindComponent
    // returns is this component itself.
    if (same && same != this) throw Exception("A component named " + name + " already exists");
  }
  name_ = name;
  Changed("Name");
}

void TComponent::SetTag(long tag) { SetProperty(tag_, tag, "Tag"); }

TComponent* TComponent::Components(int index) const {
  if (index < 0 || index >= ComponentCount()) throw Exception("List index out of bounds (" + std::to_string(index) + ")");
  return components_[index];
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  // An empty name never matches, so unnamed components never clash.
  if (name.empty()) return nullptr;
  for (TComponent* c : components_)
    if (SameText(c->name_, name)) return c;
  return nullptr;
}

void TComponent::FreeNotification(TComponent* other) {
  if (!other || other == this) return;
  // Checking one side is enough, because links are always added in pairs.
  if (std::find(free_notifies_.begin(), free_notifies_.end(), other) == free_notifies_.end()) {
    free_notifies_.push_back(other);
    other->free_notifies_.push_back(this);
  }
}

void TComponent::RemoveFreeNotification(TComponent* other) {
  if (!other) return;
  std::erase(free_notifies_, other);
  std::erase(other->free_notifies_, this);
}

int TComponent::SubscribeChanges(TPropertyChangedEvent listener) {
  listeners_.emplace_back(next_listener_id_, std::move(listener));
  // Ids start at 1 and only grow, so an id is never reused.
  return next_listener_id_++;
}

void TComponent::UnsubscribeChanges(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void TComponent::Notification(TComponent*, TOperation) {}

void TComponent::Changed(std::string_view property) {
  if (listeners_.empty()) return;
  // A listener may subscribe or unsubscribe while being told.
  auto listeners = listeners_;
  // A listener unsubscribed during this round still gets this call, because the copy still holds
  // it.
  for (auto& [id, listener] : listeners) listener(*this, property);
}

void TComponent::InsertComponent(TComponent* component) {
  components_.push_back(component);
  component->owner_ = this;
  Notification(component, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
  std::erase(components_, component);
  component->owner_ = nullptr;
  // While the owner is being destroyed, removals send no notification.
  if (!destroying_) Notification(component, TOperation::opRemove);
}

}  // namespace vcl
