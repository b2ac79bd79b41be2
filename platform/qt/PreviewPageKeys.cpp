/*
 * Maps page keys to a call of showPage with the wanted page index, and tells whether the key was
 * used.
 */
#include "platform/qt/PreviewPageKeys.h"

#include <QKeyEvent>

namespace vcl::qt {

bool TurnPageByKey(const QKeyEvent& event, int page, int pageCount, const std::function<void(int)>& showPage) {
  const bool control = event.modifiers().testFlag(Qt::ControlModifier);
  switch (event.key()) {
    // The next index is passed on without a bounds check.
    case Qt::Key_PageDown: showPage(page + 1); return true;
    case Qt::Key_PageUp: showPage(page - 1); return true;
    case Qt::Key_Home:
      if (control) showPage(0);
      // Home and End are used up even without Ctrl, so the preview does not pass them on.
      return true;
    case Qt::Key_End:
      if (control) showPage(pageCount - 1);
      return true;
    default: return false;
  }
}

}  // namespace vcl::qt
