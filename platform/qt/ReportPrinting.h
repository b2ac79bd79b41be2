#pragma once

#include <QString>

#include "platform/report/QuickRep.h"

class QPrinter;
class QWidget;

namespace vcl::qt {

// Prints the laid-out pages of a report on one of the system's printers, chosen in the system's print dialog, on the
// report's paper and orientation. Returns false when the user cancelled the dialog or the printing; a printer that
// cannot start is reported to the user in a message box over `parent`.
bool PrintReportPages(const TQuickRep& report, const TReportPages& pages, const QString& documentName,
                      QWidget* parent);

// Draws the pages on a printer already chosen and set up, under the window system's progress. A cancel aborts the
// printer's job, so that no part of the report is printed; then the answer is false.
bool PaintReportPages(const TQuickRep& report, const TReportPages& pages, QPrinter& printer);

}  // namespace vcl::qt
