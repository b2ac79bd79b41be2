#pragma once

#include "host/gui/HostGui.h"
#include "platform/qt/OffscreenWindowSystem.h"

namespace kovra::host {

// Goes once through the host's windows as a user would, for a window system that draws what is shown into files:
// the main window; the freight-document list with its first `documents` documents selected; the print preview of
// each layout, through the print buttons; the layout question of "Alinhar formulário..." and the first layout's
// alignment in its preview; and the commission maintenance, modal, when the module offers it: its list,
// every page of its editor, lists filled, for a new "Padrão" type and for the first existing type of each method, the
// dialogs the editor owns on the existing "Repasse" and "Padrão" types, the volume band and award dialogs as their
// lists open them, and once the pop-up calculator of a volume band's final limit.
// Failures are not shown but raised, so the caller learns of them.
void RunOffscreenTour(THostGui& gui, vcl::qt::TOffscreenWindowSystem& offscreen, int documents);

}  // namespace kovra::host
