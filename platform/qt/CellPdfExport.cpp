#include "platform/qt/CellPdfExport.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "platform/print/EPrintError.h"
#include "platform/qt/CellPagePainter.h"
#include "platform/qt/QtConversions.h"

namespace vcl::qt {

void ExportCellDocumentPdf(const TCellDocument& document, const std::string& path) {
  const TCellPaper paper = PaperOf(document);
  QPdfWriter writer(ToQString(path));
  writer.setTitle(ToQString(document.Title));
  writer.setCreator(QStringLiteral("Kovra"));
  writer.setResolution(720);
  writer.setPageSize(QPageSize(QSizeF(paper.Width, paper.Height), QPageSize::Inch));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  QPainter painter;
  if (!painter.begin(&writer)) throw EPrintError("Cannot write the PDF file " + path);
  bool first = true;
  for (const TCellPage& page : document.Pages) {
    if (!first) writer.newPage();
    first = false;
    PaintCellPage(painter, document, page, writer.resolution());
  }
  if (!painter.end()) throw EPrintError("Cannot write the PDF file " + path);
}

}  // namespace vcl::qt
