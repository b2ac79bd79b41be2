#pragma once

#include <string>
#include <vector>

#include "platform/ui/Component.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/UiErrors.h"

namespace vcl {

class TWinControl;
class TForm;
class TPopupMenu;

using TKeyEvent = std::function<void(TComponent* Sender, Word& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TComponent* Sender, char& Key)>;

// Anything placed on a form. Every property setter tells the change listeners (Component.h) the property's name, so a
// renderer can follow the control. Caption and Text are one value, as on the platform; its change is told as "Text".
class TControl : public TComponent {
 public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;
  std::string ClassName() const override { return "TControl"; }

  TWinControl* Parent() const { return parent_; }
  void SetParent(TWinControl* parent);
  // The form this control is placed on (through its parents), or nullptr.
  TForm* ParentForm() const;

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Visible and enabled here and in every parent.
  bool Showing() const;
  bool EffectivelyEnabled() const;

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int v) { SetProperty(left_, v, "Left"); }
  void SetTop(int v) { SetProperty(top_, v, "Top"); }
  void SetWidth(int v) { SetProperty(width_, v, "Width"); }
  void SetHeight(int v) { SetProperty(height_, v, "Height"); }
  void SetBounds(int left, int top, int width, int height);
  TAlign Align() const { return align_; }
  void SetAlign(TAlign align) { SetProperty(align_, align, "Align"); }

  const std::string& Caption() const { return text_; }
  void SetCaption(const std::string& caption) { SetText(caption); }
  const std::string& Text() const { return text_; }
  virtual void SetText(const std::string& text);

  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& hint) { SetProperty(hint_, hint, "Hint"); }
  bool ShowHint() const { return show_hint_; }
  void SetShowHint(bool v) { SetProperty(show_hint_, v, "ShowHint"); }
  TColor Color() const { return color_; }
  void SetColor(TColor color) { SetProperty(color_, color, "Color"); }
  const TFont& Font() const { return font_; }
  void SetFont(const TFont& font) { SetProperty(font_, font, "Font"); }
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor) { SetProperty(cursor_, cursor, "Cursor"); }
  TPopupMenu* PopupMenu() const { return popup_menu_; }
  void SetPopupMenu(TPopupMenu* menu);

  // What a click does: the OnClick handler; controls with a state of their own (check boxes) change it first.
  virtual void Click();
  virtual void DblClick();

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  virtual void VisibleChanging(bool visible) {}

 private:
  TWinControl* parent_ = nullptr;
  bool visible_ = true;
  bool enabled_ = true;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  TAlign align_ = TAlign::alNone;
  std::string text_;
  std::string hint_;
  bool show_hint_ = false;
  TColor color_ = clBtnFace;
  TFont font_;
  TCursor cursor_ = crDefault;
  TPopupMenu* popup_menu_ = nullptr;
};

// A control drawn on its parent that never takes the focus (labels, speed buttons, bevels, images).
class TGraphicControl : public TControl {
 public:
  using TControl::TControl;
  std::string ClassName() const override { return "TGraphicControl"; }
};

// A control that can hold other controls and take the keyboard focus. Its children keep their insertion order;
// its windowed children also form its tab list, in TabOrder.
class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;
  std::string ClassName() const override { return "TWinControl"; }

  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int index) const { return controls_.at(index); }
  const std::vector<TControl*>& ControlList() const { return controls_; }
  // Windowed children in tab order.
  const std::vector<TWinControl*>& TabList() const { return tab_list_; }

  int TabOrder() const;
  void SetTabOrder(int order);
  bool TabStop() const { return tab_stop_; }
  void SetTabStop(bool v) { SetProperty(tab_stop_, v, "TabStop"); }

  // Shown and enabled up to a form that is showing.
  virtual bool CanFocus() const;
  // Moves the focus here as a user's click would: the control that has it runs its exit handling first and may
  // refuse, in which case the focus stays there and its exception goes on.
  void SetFocus();
  bool Focused() const;

  // Handlers run when the focus enters or leaves, and when a key reaches this control.
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;
  TNotifyEvent OnChange;

  // Called by the form when the focus arrives or leaves; data-aware controls write their field back on exit.
  virtual void DoEnter();
  virtual void DoExit();
  // A key that acts on the control as a whole (Space or Enter pressing a button, Space ticking a box): true when the
  // control took it, and then no character follows.
  virtual bool DialogKey(Word key, TShiftState shift) { return false; }
  // The control's own handling of a key that no handler consumed (typing into an edit, moving in a grid).
  virtual void DefaultKeyDown(Word& key, TShiftState shift) {}
  virtual void DefaultKeyPress(char& key) {}
  // The control's own handling of typed text that is not one ASCII character (an accented letter, pasted text).
  virtual void DefaultTextInput(const std::string& text) {}

 protected:
  virtual void Change();

 private:
  friend class TControl;
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);

  std::vector<TControl*> controls_;
  std::vector<TWinControl*> tab_list_;
  bool tab_stop_ = false;
};

}  // namespace vcl
