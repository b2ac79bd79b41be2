#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vcl {

class TComponent;

using TNotifyEvent = std::function<void(TComponent* Sender)>;

enum class TOperation { opInsert, opRemove };

// Something a renderer follows: called after a published property of a component changed, with its name
// ("Caption", "Enabled", "Visible", "Children", "ActiveControl" ...). The last call a component makes is "Destroying",
// from its destructor: a listener then only drops what it keeps about the component.
using TPropertyChangedEvent = std::function<void(TComponent& Sender, std::string_view Property)>;

// The base of every platform object that has an owner and a name. An owner frees the components it owns, in reverse
// creation order, when it is freed; a component freed on its own leaves its owner's list. Another component that
// keeps a reference asks for a free notification and is told (Notification with opRemove) before the component
// goes, so that it clears its reference.
class TComponent {
 public:
  explicit TComponent(TComponent* AOwner);
  virtual ~TComponent();
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  // The platform class name, used by code that selects components by their exact class.
  virtual std::string ClassName() const { return "TComponent"; }

  const std::string& Name() const { return name_; }
  // Names are unique among the components of one owner (compared without regard to case); an empty name is free.
  void SetName(const std::string& name);
  long Tag() const { return tag_; }
  void SetTag(long tag);

  TComponent* Owner() const { return owner_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const;  // creation order
  // The owned component of that name (without regard to case), or nullptr.
  TComponent* FindComponent(std::string_view name) const;
  template <class T>
  T* Find(std::string_view name) const {
    return dynamic_cast<T*>(FindComponent(name));
  }

  // Asks to be told (Notification with opRemove) when `other` is freed; the link goes both ways.
  void FreeNotification(TComponent* other);
  void RemoveFreeNotification(TComponent* other);

  bool Destroying() const { return destroying_; }

  // Property change listeners; the id returned is passed to Unsubscribe.
  int SubscribeChanges(TPropertyChangedEvent listener);
  void UnsubscribeChanges(int id);

 protected:
  // Told about a component inserted into or removed from this one's owned list, and about components freed that
  // this one asked to follow.
  virtual void Notification(TComponent* AComponent, TOperation Operation);
  // Frees the owned components now, in reverse creation order; derived destructors call it first so that the
  // components still find their owner whole.
  void DestroyComponents();
  void Changed(std::string_view property);

  template <class T>
  void SetProperty(T& field, T value, std::string_view property) {
    if (field == value) return;
    field = std::move(value);
    Changed(property);
  }

 private:
  void InsertComponent(TComponent* component);
  void RemoveComponent(TComponent* component);

  TComponent* owner_ = nullptr;
  std::string name_;
  long tag_ = 0;
  bool destroying_ = false;
  std::vector<TComponent*> components_;
  std::vector<TComponent*> free_notifies_;
  std::vector<std::pair<int, TPropertyChangedEvent>> listeners_;
  int next_listener_id_ = 1;
};

}  // namespace vcl
