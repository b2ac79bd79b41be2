#pragma once

#include <QString>

#include "platform/report/QuickRep.h"

class QWidget;

namespace vcl::qt {

// Prints the laid-out pages of a report on one of the system's printers, chosen in the system's print dialog, on the
// report's paper and orientation. Returns false when the user cancelled the dialog; a printer that cannot start is
// reported to the user in a message box over `parent`.
bool PrintReportPages(const TQuickRep& report, const TReportPages& pages, const QString& documentName,
                      QWidget* parent);

}  // namespace vcl::qt
