#pragma once

#include <functional>
#include <string>

#include "platform/report/QuickRep.h"

namespace vcl::qt {

// Told after each page written with the count written so far and the page count; answering false cancels the export.
using TPageProgress = std::function<bool(int written, int pageCount)>;

// Writes the laid-out pages of a report into a PDF file at `path`, on the report's paper, with the texts as text and
// the report title as the document's title. The file appears only once it is complete: it is written beside the target
// under another name and renamed into place, so a failure or a cancel leaves whatever was at `path` untouched. Needs a
// QGuiApplication (the offscreen platform will do) but shows nothing. Returns false when cancelled; raises EPrintError
// naming the path when the file cannot be written.
bool ExportReportPdf(const TQuickRep& report, const TReportPages& pages, const std::string& path,
                     const TPageProgress& progress = {});

// Lays the report out with Qt's font metrics and writes it as above.
bool ExportReportPdf(TQuickRep& report, const std::string& path, const TPageProgress& progress = {});

}  // namespace vcl::qt
