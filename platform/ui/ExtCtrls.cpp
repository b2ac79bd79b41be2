/*
 * Keeps a radio group's ItemIndex within its items: an out-of-range index becomes -1, and a list
 * that shrinks past the selection clears it.
 */
#include "platform/ui/ExtCtrls.h"

namespace vcl {

TRadioGroup::TRadioGroup(TComponent* AOwner) : TWinControl(AOwner), items_([this] {
  Changed("Items");
  if (item_index_ >= items_.Count()) SetItemIndex(-1);
}) {
  SetTabStop(true);
}

void TRadioGroup::SetItemIndex(int index) {
  if (index < -1 || index >= items_.Count()) index = -1;
  SetProperty(item_index_, index, "ItemIndex");
}

void TRadioGroup::Select(int index) {
  if (index == item_index_) return;
  SetItemIndex(index);
  Click();
}

}  // namespace vcl
