/*
 * Prints a range of a character-cell document's pages on a Qt printer: the page layout is set to
 * the form's size with no margins, then each page is painted by PaintCellPage at the printer's
 * resolution.
 */
#include "platform/qt/CellPrinting.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

#include "platform/qt/CellPagePainter.h"

namespace vcl::qt {

bool PrintCellPages(QPrinter& printer, const TCellDocument& document, TCellPageRange range) {
  const TCellPaper paper = PaperOf(document);
  const QPageSize form(QSizeF(paper.Width, paper.Height), QPageSize::Inch, QStringLiteral("Formulário"),
                       QPageSize::ExactMatch);
  printer.setFullPage(true);
  printer.setPageLayout(QPageLayout(form, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  // The ends are clamped to the document, so with the default Last of -1, or with no pages, last
  // falls below first and no page is painted, though the painter still begins and ends.
  const int first = std::max(range.First, 0);
  const int last = std::min(range.Last, static_cast<int>(document.Pages.size()) - 1);
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  for (int page = first; page <= last; ++page) {
    if (page > first) printer.newPage();
    PaintCellPage(painter, document, document.Pages[page], printer.resolution());
  }
  return painter.end();
}

}  // namespace vcl::qt
