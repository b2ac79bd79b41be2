/*
 * Computes the screen position for a pop-up opened from an anchor widget: under it, flipped above
 * when it would pass the bottom, then clamped into the screen's available area.
 */
#include "platform/qt/DropDownPlace.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace vcl::qt {

QPoint DropDownPlace(const QWidget& anchor, QSize size) {
  QPoint place = anchor.mapToGlobal(QPoint(0, anchor.height()));
  const QScreen* screen = anchor.screen();
  if (!screen) return place;
  const QRect room = screen->availableGeometry();
  // bottom() + 1 is the first row past the area; e.g. with the area ending at 1079, a 300-high
  // pop-up at y 900 reaches 1200 > 1080, so it opens above.
  if (place.y() + size.height() > room.bottom() + 1) place.ry() = anchor.mapToGlobal(QPoint(0, 0)).y() - size.height();
  // The max keeps the clamp's range valid when the pop-up is wider than the area; it then sits at
  // the left edge.
  place.rx() = std::clamp(place.x(), room.left(), std::max(room.left(), room.right() + 1 - size.width()));
  place.ry() = std::clamp(place.y(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height()));
  return place;
}

}  // namespace vcl::qt
