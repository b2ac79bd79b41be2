/*
 * Drives TurnPageByKey through a table of key presses, with page 4 shown out of 10. The callback
 * records the page asked for, and the return value tells whether the key was taken.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>

#include <optional>

#include "platform/qt/PreviewPageKeys.h"

namespace vcl::qt {
namespace {

TEST(PreviewPageKeys, PagingKeysTurnToTheirPageAndOthersPassOn) {
  struct Case {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool taken;
    std::optional<int> shown;
  };
  // With 10 pages the last index is 9. Home and End without Ctrl are swallowed without turning the
  // page, while other keys go back to the caller.
  const Case cases[] = {
      {"Page Down: the next", Qt::Key_PageDown, Qt::NoModifier, true, 5},
      {"Page Up: the previous", Qt::Key_PageUp, Qt::NoModifier, true, 3},
      {"Ctrl+Home: the first", Qt::Key_Home, Qt::ControlModifier, true, 0},
      {"Ctrl+End: the last", Qt::Key_End, Qt::ControlModifier, true, 9},
      {"Home alone: kept, nothing shown", Qt::Key_Home, Qt::NoModifier, true, std::nullopt},
      {"End alone: kept, nothing shown", Qt::Key_End, Qt::NoModifier, true, std::nullopt},
      {"an arrow: passed on", Qt::Key_Down, Qt::NoModifier, false, std::nullopt},
      {"Escape: passed on", Qt::Key_Escape, Qt::NoModifier, false, std::nullopt},
  };
  for (const Case& c : cases) {
    const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
    std::optional<int> shown;
    // The lambda only records the requested page. A key that turns nothing leaves shown as
    // nullopt.
    EXPECT_EQ(TurnPageByKey(event, 4, 10, [&shown](int page) { shown = page; }), c.taken) << c.what;
    EXPECT_EQ(shown, c.shown) << c.what;
  }
}

}  // namespace
}  // namespace vcl::qt
