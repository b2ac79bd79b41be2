/*
 * Converts a colour to RGB: plain RGB values pass unchanged, listed system colours map to fixed
 * values, and other system colours become black.
 */
#include "platform/ui/Graphics.h"

namespace vcl {

TColor ColorToRGB(TColor color) {
  if ((color & clSystemColor) == 0) return color;
  switch (color) {
    case clMenu:
    case clBtnFace: return 0xF0F0F0;
    case clWindow: return clWhite;
    case clGrayText: return 0x6D6D6D;
    case clHighlight: return 0xD77800;
    case clHighlightText: return clWhite;
    default: return clBlack;
  }
}

}  // namespace vcl
