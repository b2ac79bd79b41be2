#pragma once

#include <string>

#include "platform/ui/CellDocument.h"

namespace vcl::qt {

// Writes every page of `document` into a PDF file at `path`, each on its own paper (see PaperOf), with the text as
// text. Needs a QGuiApplication (the offscreen platform will do) but shows nothing; raises EPrintError naming the path
// when the file cannot be written.
void ExportCellDocumentPdf(const TCellDocument& document, const std::string& path);

}  // namespace vcl::qt
