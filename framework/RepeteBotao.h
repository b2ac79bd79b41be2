#pragma once

#include "platform/ui/ExtCtrls.h"

namespace kovra {

// What a menu entry that repeats a toolbar button runs: the button's click,
// only while the user could click it. A button a form hides or disables (no
// right to insert, a dialog without "&Novo") keeps its shortcut from acting
// too. The button is taken by reference to its pointer, so the entry may be
// made before the button.
inline vcl::TNotifyEvent RepeteBotao(vcl::TSpeedButton *const &botao) {
  return [&botao](vcl::TComponent *) {
    if (botao->Showing() && botao->EffectivelyEnabled())
      botao->Click();
  };
}

} // namespace kovra
