#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Control.h"

namespace vcl {

class TPageControl;

// One page of a page control. A page whose tab is hidden cannot be chosen; only the active page is visible.
class TTabSheet : public TWinControl {
 public:
  explicit TTabSheet(TComponent* AOwner) : TWinControl(AOwner) {}
  ~TTabSheet() override;
  std::string ClassName() const override { return "TTabSheet"; }
  TPageControl* PageControl() const { return page_control_; }
  void SetPageControl(TPageControl* pageControl);
  bool TabVisible() const { return tab_visible_; }
  void SetTabVisible(bool visible);
  int PageIndex() const;

 private:
  TPageControl* page_control_ = nullptr;
  bool tab_visible_ = true;
};

using TTabChangingEvent = std::function<void(TComponent* Sender, bool& AllowChange)>;

class TPageControl : public TWinControl {
 public:
  explicit TPageControl(TComponent* AOwner);
  std::string ClassName() const override { return "TPageControl"; }
  int PageCount() const { return static_cast<int>(pages_.size()); }
  TTabSheet* Pages(int index) const { return pages_.at(index); }
  TTabSheet* ActivePage() const { return active_page_; }
  // Setting it by program runs no handler.
  void SetActivePage(TTabSheet* page);
  int ActivePageIndex() const;
  void SetActivePageIndex(int index) { SetActivePage(index >= 0 && index < PageCount() ? pages_[index] : nullptr); }
  // A user's click on a tab: OnChanging may refuse; OnChange follows the change.
  void SelectPage(TTabSheet* page);

  TTabChangingEvent OnChanging;

 private:
  friend class TTabSheet;
  void InsertPage(TTabSheet* page);
  void RemovePage(TTabSheet* page);
  void TabVisibilityChanged(TTabSheet* page);
  TTabSheet* NearestVisiblePage(int from) const;

  std::vector<TTabSheet*> pages_;
  TTabSheet* active_page_ = nullptr;
};

}  // namespace vcl
