#pragma once

#include <functional>

class QKeyEvent;

namespace vcl::qt {

// The keys that turn a preview's pages: Page Down and Page Up to the next and the previous page, Ctrl+Home and
// Ctrl+End to the first and the last, through `showPage` (which keeps the index within the document); Home and End
// without Ctrl do nothing. False for any other key, which the preview passes on.
bool TurnPageByKey(const QKeyEvent& event, int page, int pageCount, const std::function<void(int)>& showPage);

}  // namespace vcl::qt
