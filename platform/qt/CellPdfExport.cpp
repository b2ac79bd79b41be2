/*
 * Renders a character-cell document into a PDF held in memory, one page per document page, sized
 * by PaperOf with zero margins. Only after painting has ended is the result written to the file in
 * one call. Failures to start or finish painting, and output-file errors, all surface as
 * EPrintError.
 */
#include "platform/qt/CellPdfExport.h"

#include <QBuffer>
#include <QByteArray>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "platform/core/BuiltInTexts.h"
#include "platform/core/OutputFile.h"
#include "platform/print/EPrintError.h"
#include "platform/qt/CellPagePainter.h"
#include "platform/qt/QtConversions.h"

namespace vcl::qt {

void ExportCellDocumentPdf(const TCellDocument& document, const std::string& path) {
  const TCellPaper paper = PaperOf(document);
  // Because the PDF is built in a buffer, a failure while painting leaves any existing file at the
  // path untouched.
  QByteArray pdf;
  QBuffer buffer(&pdf);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setTitle(ToQString(document.Title));
  writer.setCreator(QStringLiteral("Kovra"));
  // This resolution is also the unitsPerInch given to PaintCellPage, so one inch of paper is 720
  // PDF device units.
  writer.setResolution(720);
  writer.setPageSize(QPageSize(QSizeF(paper.Width, paper.Height), QPageSize::Inch));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  QPainter painter;
  if (!painter.begin(&writer)) throw EPrintError(BuiltInText("SPdfWriteError", path));
  bool first = true;
  for (const TCellPage& page : document.Pages) {
    // The writer already holds the first page once painting begins, so a new page is started
    // before every page except the first.
    if (!first) writer.newPage();
    first = false;
    PaintCellPage(painter, document, page, writer.resolution());
  }
  // Ending the painter completes the PDF in the buffer, so the buffer is complete only after this
  // succeeds.
  if (!painter.end()) throw EPrintError(BuiltInText("SPdfWriteError", path));
  try {
    WriteOutputFile(path, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
  } catch (const EOutputFileError& e) {
    // The output-file error is re-raised as EPrintError carrying the same message, so callers
    // catch a single type.
    throw EPrintError(e.Message());
  }
}

}  // namespace vcl::qt
