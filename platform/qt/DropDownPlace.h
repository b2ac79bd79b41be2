#pragma once

#include <QPoint>
#include <QSize>

class QWidget;

namespace vcl::qt {

// Where a pop-up of `size` opens from `anchor`: just under it, left edges aligned, as a drop-down list does; above
// it when the screen has no room below, and moved in from the screen's edges so that it is seen whole.
QPoint DropDownPlace(const QWidget& anchor, QSize size);

}  // namespace vcl::qt
