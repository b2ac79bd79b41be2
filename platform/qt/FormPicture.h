#pragma once

#include <QImage>

#include <string>

#include "platform/ui/Form.h"

namespace vcl::qt {

// The form drawn as its window shows it, without putting it on a screen (the offscreen platform will do).
QImage FormPicture(TForm& form);
// The same picture saved as a PNG file; raises EWindowSystemError naming the path when it cannot be written.
void SaveFormPicture(TForm& form, const std::string& path);
// A picture saved as a PNG file, written whole or not at all; raises as SaveFormPicture.
void SavePicture(const QImage& picture, const std::string& path);

}  // namespace vcl::qt
