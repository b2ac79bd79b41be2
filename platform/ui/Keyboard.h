#pragma once

#include <cstdint>
#include <string>

namespace vcl {

using Word = std::uint16_t;

// Modifier keys held while a key is pressed (a bit set).
using TShiftState = unsigned;
constexpr TShiftState ssNone = 0;
constexpr TShiftState ssShift = 1;
constexpr TShiftState ssAlt = 2;
constexpr TShiftState ssCtrl = 4;

// Virtual-key codes as the platform numbers them.
constexpr Word VK_BACK = 8;
constexpr Word VK_TAB = 9;
constexpr Word VK_RETURN = 13;
constexpr Word VK_ESCAPE = 27;
constexpr Word VK_SPACE = 32;
constexpr Word VK_PRIOR = 33;
constexpr Word VK_NEXT = 34;
constexpr Word VK_END = 35;
constexpr Word VK_HOME = 36;
constexpr Word VK_LEFT = 37;
constexpr Word VK_UP = 38;
constexpr Word VK_RIGHT = 39;
constexpr Word VK_DOWN = 40;
constexpr Word VK_INSERT = 45;
constexpr Word VK_DELETE = 46;
constexpr Word VK_F1 = 112;
constexpr Word VK_F3 = 114;
constexpr Word VK_F4 = 115;

// A menu shortcut is stored as one number: the key code plus 8192 for Shift, 16384 for Ctrl and 32768 for Alt
// (Ctrl+S is 16467, Alt+Enter 32781).
using TShortCut = Word;
constexpr TShortCut scNone = 0;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;

TShortCut ShortCut(Word key, TShiftState shift);
// "Ctrl+S", "Alt+Enter", "Ins", "Esc", "F3": the text a menu shows beside its item.
std::string ShortCutToText(TShortCut shortCut);

// The character a key produces when typed (Enter gives '\r', Esc '\x1b'), or 0 for a key that types nothing.
char KeyToChar(Word key, TShiftState shift);

}  // namespace vcl
