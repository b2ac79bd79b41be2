/*
 * Converts between the form library's values and Qt's: text offsets between UTF-8 and UTF-16,
 * colours, fonts, cursors, keys and modifier states.
 */
#include "platform/qt/QtConversions.h"

namespace vcl::qt {

int Utf16Offset(const std::string& text, int byteOffset) {
  // The byte offset is clamped to the text. Example: in "ação" (6 bytes), byte offset 3 covers
  // "aç" and gives 2.
  const auto bytes = std::min<std::size_t>(static_cast<std::size_t>(std::max(byteOffset, 0)), text.size());
  return static_cast<int>(QString::fromUtf8(text.data(), static_cast<qsizetype>(bytes)).size());
}

int Utf8Offset(const QString& text, int utf16Offset) {
  // An offset beyond the text gives the byte length of the whole text.
  return static_cast<int>(text.left(utf16Offset).toUtf8().size());
}

QColor ToQColor(TColor color) {
  const TColor rgb = ColorToRGB(color);
  // After ColorToRGB the low byte is red, then green, then blue. Example: 0xFF8000 gives red 0x00,
  // green 0x80 and blue 0xFF.
  return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

QFont ToQFont(const TFont& font) {
  QFont result(ToQString(font.Name));
  // A size that is zero or negative falls back to 8 points.
  result.setPointSize(font.Size > 0 ? font.Size : 8);
  result.setBold(font.Style & fsBold);
  result.setItalic(font.Style & fsItalic);
  result.setUnderline(font.Style & fsUnderline);
  result.setStrikeOut(font.Style & fsStrikeOut);
  return result;
}

Qt::CursorShape ToQtCursor(TCursor cursor) {
  switch (cursor) {
    case crHourGlass: return Qt::WaitCursor;
    case crSQLWait: return Qt::BusyCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    // Any other cursor shows the arrow.
    default: return Qt::ArrowCursor;
  }
}

Word VirtualKeyOf(int qtKey) {
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<Word>('A' + (qtKey - Qt::Key_A));
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return static_cast<Word>('0' + (qtKey - Qt::Key_0));
  // F13 and above are not in this range and give 0.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return static_cast<Word>(VK_F1 + (qtKey - Qt::Key_F1));
  switch (qtKey) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    // Backtab maps to Tab; the Shift key reaches the handler through ShiftStateOf.
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    // 0 marks a key with no virtual-key code.
    default: return 0;
  }
}

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers) {
  TShiftState shift = ssNone;
  if (modifiers & Qt::ShiftModifier) shift |= ssShift;
  if (modifiers & Qt::ControlModifier) shift |= ssCtrl;
  // Only Shift, Ctrl and Alt are mapped; any other modifier is dropped.
  if (modifiers & Qt::AltModifier) shift |= ssAlt;
  return shift;
}

}  // namespace vcl::qt
