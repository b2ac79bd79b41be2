#include "platform/qt/ReportPrinting.h"

#include <QMessageBox>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

#include "platform/qt/ReportPainter.h"

namespace vcl::qt {

bool PrintReportPages(const TQuickRep& report, const TReportPages& pages, const QString& documentName,
                      QWidget* parent) {
  QPrinter printer(QPrinter::HighResolution);
  const double wide = pages.PaperWidth * kMillimetresPerInch / kReportUnitsPerInch;
  const double high = pages.PaperHeight * kMillimetresPerInch / kReportUnitsPerInch;
  printer.setPageSize(QPageSize(QSizeF(std::min(wide, high), std::max(wide, high)), QPageSize::Millimeter));
  printer.setPageOrientation(wide > high ? QPageLayout::Landscape : QPageLayout::Portrait);
  printer.setFullPage(true);
  printer.setDocName(documentName);
  QPrintDialog dialog(&printer, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  QPainter painter;
  if (!painter.begin(&printer)) {
    QMessageBox::critical(parent, documentName, QStringLiteral("Não foi possível iniciar a impressão."));
    return true;
  }
  TReportPagePainter pagePainter(report, pages);
  for (int page = 0; page < static_cast<int>(pages.Pages.size()); ++page) {
    if (page > 0) printer.newPage();
    pagePainter.Paint(painter, page, printer.resolution());
  }
  painter.end();
  return true;
}

}  // namespace vcl::qt
