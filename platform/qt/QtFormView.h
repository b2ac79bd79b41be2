#pragma once

#include <QDialog>

#include <functional>
#include <memory>
#include <unordered_map>

#include "platform/ui/Form.h"

class QMenu;
class QMenuBar;
class QTableView;

namespace vcl {
class TMenuItem;
class TcxDateEdit;
}

namespace vcl::qt {

class TFooterTableView;

// Draws one form of the model as a Qt window and keeps drawing it as the model changes: each control as its Qt
// counterpart at its place (aligned controls fill their parent's edges and client area as the model's layout rule
// says), with its caption, hint, font, colours and state. What the user does in the window goes back into the model
// through the same entry points a scripted user takes (focus changes, keys through the form's keyboard routing,
// clicks, choices), each as one user action whose failures reach the application's exception hook; the window then
// shows whatever the model made of it.
class TQtFormView {
 public:
  explicit TQtFormView(TForm& form);
  ~TQtFormView();
  TQtFormView(const TQtFormView&) = delete;
  TQtFormView& operator=(const TQtFormView&) = delete;

  TForm& Form() const { return form_; }
  QDialog& Window() const { return *window_; }
  // The widget drawing `control`, or nullptr when it is not drawn (not placed on this form).
  QWidget* WidgetOf(const TControl& control) const;
  // Puts Qt's keyboard focus where the model has it.
  void SyncFocus();
  // Moves the window where the form asks: under `dropDownFrom` when the form drops down from a control drawn there,
  // else where its Position says: its designed place, or centred on the screen or on the window that is active.
  void PlaceWindow(const QWidget* dropDownFrom);

  // Told (from the event loop, after the event that set it) when the form got a modal result.
  std::function<void()> OnModalResult;
  // Told when the form is being freed: the view no longer draws it and can go once the current event is over.
  std::function<void()> OnFormDestroyed;

 private:
  class TWindow;
  class TInputFilter;
  struct TBinding {
    QWidget* widget = nullptr;     // draws the control
    QWidget* container = nullptr;  // where its children go (nullptr for controls without children)
    int listener = 0;
  };

  void Build(TControl& control, QWidget* parentWidget);
  QWidget* CreateWidget(TControl& control, QWidget* parentWidget, QWidget*& container);
  QWidget* CreateGrid(TControl& control, QWidget* parentWidget);
  void Watch(QWidget* widget, TControl& control);
  void Unbind(const TComponent& component);
  void PropertyChanged(TComponent& sender, std::string_view property);
  void ParentChanged(TControl& control);
  void ChildrenChanged(TWinControl& control);
  void Sync(TControl& control);
  void SyncKind(TControl& control, QWidget& widget);
  void SyncPages(TControl& pageControl);
  void SyncGrid(TControl& control, TFooterTableView& table);
  void SyncRadioItems(TControl& group, QWidget& box);
  void ResizeWindow();
  void Realign(const TWinControl& parent);
  void PopupMenuAt(TControl& control, const QPoint& position);
  void FillMenu(QMenu& menu, const TMenuItem& parent);
  void BuildMenuBar();
  bool KeyPressed(TControl& control, QKeyEvent& event);
  void OpenCalendar(TcxDateEdit& edit);
  void FocusEntered(TControl& control, Qt::FocusReason reason);

  // One user action on the form; afterwards the window follows the model's focus.
  void Deliver(const std::function<void()>& action);
  TControl* ControlOf(QObject* object) const;

  TForm& form_;
  QDialog* window_ = nullptr;
  QMenuBar* menu_bar_ = nullptr;
  std::unique_ptr<TInputFilter> filter_;
  std::unordered_map<const TComponent*, TBinding> bindings_;
  std::unordered_map<const QObject*, TControl*> controls_;
  bool syncing_ = false;
  bool in_focus_event_ = false;
};

}  // namespace vcl::qt
