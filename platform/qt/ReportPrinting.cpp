/*
 * Sets a printer to the report's paper and lets the user confirm it in the print dialog. It then
 * draws every page with one TReportPagePainter at the printer's resolution, under a progress the
 * user can cancel.
 */
#include "platform/qt/ReportPrinting.h"

#include <QMessageBox>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

#include "platform/core/BuiltInTexts.h"
#include "platform/print/EPrintError.h"
#include "platform/qt/QtConversions.h"
#include "platform/qt/ReportPainter.h"
#include "platform/qt/ReportProgress.h"

namespace vcl::qt {

bool PrintReportPages(const TQuickRep& report, const TReportPages& pages, const QString& documentName,
                      QWidget* parent) {
  QPrinter printer(QPrinter::HighResolution);
  const double wide = pages.PaperWidth * kMillimetresPerInch / kReportUnitsPerInch;
  const double high = pages.PaperHeight * kMillimetresPerInch / kReportUnitsPerInch;
  // The page size is always given upright, with the orientation set separately: 297 by 210 mm
  // becomes a 210 by 297 page in landscape.
  printer.setPageSize(QPageSize(QSizeF(std::min(wide, high), std::max(wide, high)), QPageSize::Millimeter));
  printer.setPageOrientation(wide > high ? QPageLayout::Landscape : QPageLayout::Portrait);
  // Full page puts the painter's origin at the paper's corner, as the page painter expects.
  printer.setFullPage(true);
  printer.setDocName(documentName);
  QPrintDialog dialog(&printer, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  try {
    return PaintReportPages(report, pages, printer);
  } catch (const EPrintError& e) {
    QMessageBox::critical(parent, documentName, ToQString(e.what()));
    // A printer that cannot start has been shown to the user and is not a cancel, so the answer
    // stays true.
    return true;
  }
}

bool PaintReportPages(const TQuickRep& report, const TReportPages& pages, QPrinter& printer) {
  QPainter painter;
  if (!painter.begin(&printer)) throw EPrintError(BuiltInText("SPrintStartError"));
  const int pageCount = static_cast<int>(pages.Pages.size());
  TJobProgress progress(BuiltInText("SReportPrinting"), pageCount);
  TReportPagePainter pagePainter(report, pages);
  for (int page = 0; page < pageCount; ++page) {
    if (page > 0) printer.newPage();
    pagePainter.Paint(painter, page, printer.resolution());
    if (!progress.Step(page + 1)) {
      printer.abort();
      painter.end();
      return false;
    }
  }
  painter.end();
  return true;
}

}  // namespace vcl::qt
