/*
 * Packs a key code and modifier state into one shortcut number, turns such a number back into the
 * text a menu shows, and maps a key to the character it types. The shortcut's low byte holds the
 * key and its high bits hold the modifiers, so ShortCut and ShortCutToText undo each other for
 * every key that KeyName knows. KeyToChar is separate from both and uses the shift-state bits, not
 * the shortcut bits.
 */
#include "platform/ui/Keyboard.h"

namespace vcl {

TShortCut ShortCut(Word key, TShiftState shift) {
  // Masking to the low byte keeps the key clear of the modifier bits; for example, ShortCut('S',
  // ssCtrl) is 83 | 0x4000 = 16467.
  TShortCut result = key & 0xFF;
  if (shift & ssShift) result |= scShift;
  if (shift & ssCtrl) result |= scCtrl;
  if (shift & ssAlt) result |= scAlt;
  return result;
}

namespace {

std::string KeyName(Word key) {
  switch (key) {
    case VK_BACK: return "BkSp";
    case VK_TAB: return "Tab";
    case VK_RETURN: return "Enter";
    case VK_ESCAPE: return "Esc";
    case VK_SPACE: return "Space";
    case VK_PRIOR: return "PgUp";
    case VK_NEXT: return "PgDn";
    case VK_END: return "End";
    case VK_HOME: return "Home";
    case VK_LEFT: return "Left";
    case VK_UP: return "Up";
    case VK_RIGHT: return "Right";
    case VK_DOWN: return "Down";
    case VK_INSERT: return "Ins";
    case VK_DELETE: return "Del";
    default: break;
  }
  // The twelve codes from VK_F1 on are named F1 to F12; VK_F3 (114) gives "F3".
  if (key >= VK_F1 && key < VK_F1 + 12) return "F" + std::to_string(key - VK_F1 + 1);
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, static_cast<char>(key));
  return {};
}

}  // namespace

std::string ShortCutToText(TShortCut shortCut) {
  std::string name = KeyName(shortCut & 0xFF);
  // A key without a name gives empty text even when modifiers are set.
  if (name.empty()) return {};
  std::string prefix;
  // The prefixes always come in the order Shift, Ctrl, Alt, so Shift+Ctrl+S gives "Shift+Ctrl+S".
  if (shortCut & scShift) prefix += "Shift+";
  if (shortCut & scCtrl) prefix += "Ctrl+";
  if (shortCut & scAlt) prefix += "Alt+";
  return prefix + name;
}

char KeyToChar(Word key, TShiftState shift) {
  // Any combination with Ctrl or Alt types nothing, even a letter or Enter.
  if (shift & (ssCtrl | ssAlt)) return 0;
  switch (key) {
    case VK_BACK: return '\b';
    case VK_TAB: return '\t';
    case VK_RETURN: return '\r';
    case VK_ESCAPE: return '\x1b';
    case VK_SPACE: return ' ';
    default: break;
  }
  if (key >= '0' && key <= '9') return static_cast<char>(key);
  // Letters are lowercase unless Shift is held: 'A' with ssNone gives 'a'. Digits ignore Shift.
  if (key >= 'A' && key <= 'Z') return static_cast<char>((shift & ssShift) ? key : key - 'A' + 'a');
  return 0;
}

}  // namespace vcl
