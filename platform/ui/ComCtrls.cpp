/*
 * Keeps a page control's list of tab sheets and its one active page consistent as sheets join,
 * leave, hide their tabs or are destroyed. A sheet moves between controls through SetPageControl,
 * which calls the control's private InsertPage and RemovePage. SetTabVisible reports back through
 * TabVisibilityChanged, and the sheet's destructor through RemovePage. When the active page leaves
 * or hides its tab, NearestVisiblePage picks the next one. Only the active page is visible,
 * because SetActivePage hides the old page and shows the new one. SelectPage is the user's path:
 * it asks OnChanging and then fires OnChange.
 */
#include "platform/ui/ComCtrls.h"

#include <algorithm>

#include "platform/ui/UiErrors.h"

namespace vcl {

TTabSheet::~TTabSheet() {
  // While the control is freeing its owned components it is Destroying, so the sheet leaves its
  // list alone instead of making it choose a new active page.
  if (page_control_ && !page_control_->Destroying()) page_control_->RemovePage(this);
}

void TTabSheet::SetPageControl(TPageControl* pageControl) {
  if (pageControl == page_control_) return;
  // The sheet leaves the old control first, so that control can pick another active page.
  if (page_control_) page_control_->RemovePage(this);
  // The field is set before InsertPage, because SetActivePage throws for a sheet whose PageControl
  // is not the caller.
  page_control_ = pageControl;
  SetParent(pageControl);
  if (page_control_) page_control_->InsertPage(this);
  Changed("PageControl");
}

void TTabSheet::SetTabVisible(bool visible) {
  if (visible == tab_visible_) return;
  tab_visible_ = visible;
  Changed("TabVisible");
  if (page_control_) page_control_->TabVisibilityChanged(this);
}

int TTabSheet::PageIndex() const {
  if (!page_control_) return -1;
  const auto& pages = page_control_->pages_;
  // A sheet missing from its control's list gets PageCount as its index.
  return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

TPageControl::TPageControl(TComponent* AOwner) : TWinControl(AOwner) { SetTabStop(true); }

void TPageControl::InsertPage(TTabSheet* page) {
  pages_.push_back(page);
  // A new sheet stays hidden until it becomes the active page.
  page->SetVisible(false);
  Changed("Pages");
  if (!active_page_ && page->TabVisible()) SetActivePage(page);
}

void TPageControl::RemovePage(TTabSheet* page) {
  const int index = page->PageIndex();
  std::erase(pages_, page);
  Changed("Pages");
  if (page == active_page_) {
    // Clearing the field first keeps SetActivePage from hiding the removed sheet and from
    // returning early. With no visible tab left, the control ends up with no active page.
    active_page_ = nullptr;
    SetActivePage(NearestVisiblePage(index));
  }
}

void TPageControl::TabVisibilityChanged(TTabSheet* page) {
  if (page == active_page_ && !page->TabVisible()) SetActivePage(NearestVisiblePage(page->PageIndex()));
  else if (!active_page_ && page->TabVisible()) SetActivePage(page);
}

// Searches to the right first, then to the left. With 5 pages and from = 2, it tries 3 and 4, then
// 1 and 0. The min keeps a from beyond the end inside the list, and from = -1 starts the search at
// 0.
TTabSheet* TPageControl::NearestVisiblePage(int from) const {
  for (int i = from + 1; i < PageCount(); ++i)
    if (pages_[i]->TabVisible()) return pages_[i];
  for (int i = std::min(from, PageCount()) - 1; i >= 0; --i)
    if (pages_[i]->TabVisible()) return pages_[i];
  return nullptr;
}

void TPageControl::SetActivePage(TTabSheet* page) {
  if (page && page->PageControl() != this) throw EInvalidOperation("The page does not belong to " + Name());
  if (page == active_page_) return;
  if (active_page_) active_page_->SetVisible(false);
  active_page_ = page;
  if (active_page_) active_page_->SetVisible(true);
  Changed("ActivePage");
}

int TPageControl::ActivePageIndex() const { return active_page_ ? active_page_->PageIndex() : -1; }

void TPageControl::SelectPage(TTabSheet* page) {
  // A null page, a hidden tab or the current page returns before OnChanging is asked.
  if (page == active_page_ || !page || !page->TabVisible()) return;
  bool allow = true;
  if (OnChanging) OnChanging(this, allow);
  if (!allow) return;
  SetActivePage(page);
  Change();
}

}  // namespace vcl
