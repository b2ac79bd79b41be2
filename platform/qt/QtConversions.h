#pragma once

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QString>

#include <string>

#include "platform/ui/Graphics.h"
#include "platform/ui/Keyboard.h"

class QKeyEvent;

namespace vcl::qt {

inline QString ToQString(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
inline std::string FromQString(const QString& text) { return text.toStdString(); }

// The model's texts hold UTF-8 and count selections in bytes; Qt counts UTF-16 units.
int Utf16Offset(const std::string& text, int byteOffset);
int Utf8Offset(const QString& text, int utf16Offset);

QColor ToQColor(TColor color);
QFont ToQFont(const TFont& font);
Qt::CursorShape ToQtCursor(TCursor cursor);

// The platform's virtual-key code of a Qt key (0 for a key it has no code for) and the modifiers held.
Word VirtualKeyOf(int qtKey);
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers);

}  // namespace vcl::qt
