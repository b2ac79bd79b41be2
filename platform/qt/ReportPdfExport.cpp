/*
 * Turns laid-out report pages into a PDF. A QSaveFile takes the output, and a QPdfWriter sized to
 * the report's paper with zero margins renders it. One TReportPagePainter draws every page in
 * turn, so its fonts and decoded pictures are reused from page to page. The file is committed only
 * after the painter ends cleanly; a cancel or a failure discards the temporary file.
 */
#include "platform/qt/ReportPdfExport.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include "platform/core/BuiltInTexts.h"
#include "platform/print/EPrintError.h"
#include "platform/qt/QtConversions.h"
#include "platform/qt/ReportPainter.h"

namespace vcl::qt {

namespace {

constexpr int kPdfResolution = 720;

}  // namespace

bool ExportReportPdf(const TQuickRep& report, const TReportPages& pages, const std::string& path,
                     const TPageProgress& progress) {
  QSaveFile file(ToQString(path));
  if (!file.open(QIODevice::WriteOnly)) throw EPrintError(BuiltInText("SPdfWriteError", path));
  {
    QPdfWriter writer(&file);
    writer.setTitle(ToQString(report.ReportTitle()));
    writer.setCreator(QStringLiteral("Kovra"));
    writer.setResolution(kPdfResolution);
    // Report units to millimetres: a paper 8 * kReportUnitsPerInch units wide is 8 inches, or 8 *
    // kMillimetresPerInch millimetres.
    const double millimetresWide = pages.PaperWidth * kMillimetresPerInch / kReportUnitsPerInch;
    const double millimetresHigh = pages.PaperHeight * kMillimetresPerInch / kReportUnitsPerInch;
    writer.setPageSize(QPageSize(QSizeF(millimetresWide, millimetresHigh), QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer)) throw EPrintError(BuiltInText("SPdfWriteError", path));
    TReportPagePainter pagePainter(report, pages);
    const int pageCount = static_cast<int>(pages.Pages.size());
    for (int page = 0; page < pageCount; ++page) {
      // The writer opens with one page already, so only the pages after the first need newPage.
      if (page > 0) writer.newPage();
      pagePainter.Paint(painter, page, writer.resolution());
      if (progress && !progress(page + 1, pageCount)) {
        painter.end();
        // cancelWriting drops the temporary file, leaving whatever was at the target as it was.
        file.cancelWriting();
        return false;
      }
    }
    if (!painter.end()) throw EPrintError(BuiltInText("SPdfWriteError", path));
  }
  if (!file.commit()) throw EPrintError(BuiltInText("SPdfWriteError", path));
  return true;
}

bool ExportReportPdf(TQuickRep& report, const std::string& path, const TPageProgress& progress) {
  const TReportPages pages = report.Prepare(TQtTextMetrics());
  return ExportReportPdf(report, pages, path, progress);
}

}  // namespace vcl::qt
