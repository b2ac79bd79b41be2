#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/DateUtils.h"
#include "platform/report/TextMetrics.h"

namespace vcl {

class TQuickRep;
class TQRBand;
class TQRPrintable;

// Consecutive instances of one band, one under the other, each as tall as the others: instance i stands at
// Top + i * Height from the paper's top edge and prints record FirstRow + i (a RecNo; 0 when there is no record).
struct TBandRun {
  const TQRBand* Band = nullptr;
  int FirstRow = 0;
  int Count = 1;
  double Top = 0;
  double Height = 0;
};

// A laid-out page keeps where its bands landed and which records they print, never the texts: those are made again
// from the records when the page is drawn, so a long report takes memory by its pages, not by its texts.
struct TReportPage {
  std::vector<TBandRun> Runs;
};

struct TReportPages {
  std::vector<TReportPage> Pages;
  TDateTime Emitted;
  // The paper as it lies, in report units.
  double PaperWidth = 0;
  double PaperHeight = 0;
};

// A rectangle on a page, in report units from the paper's top-left corner.
struct TQRRect {
  double Left = 0;
  double Top = 0;
  double Width = 0;
  double Height = 0;
  double Right() const { return Left + Width; }
  double Bottom() const { return Top + Height; }
};

// One thing drawn on a page: a band's background (Printable is null) or a printable with the text it prints.
struct TPlacement {
  const TQRBand* Band = nullptr;
  const TQRPrintable* Printable = nullptr;
  TQRRect Rect;
  std::string Text;
  int Row = 0;
};

// Told after each record laid out with the records done so far and their count; answering false stops the layout.
using TLayoutProgress = std::function<bool(int done, int rows)>;

// Lays the report out (see TQuickRep::Prepare).
TReportPages LayOutReport(TQuickRep& report, const TTextMetrics& metrics, const TLayoutProgress& progress = {});

// Calls `draw` for everything on one page, band by band in page order, each band's background before its
// printables. The report's dataset is moved to each band's record while its texts are made and comes back to its
// record afterwards.
void ForEachPlacement(const TQuickRep& report, const TReportPages& pages, int pageIndex, const TTextMetrics& metrics,
                      const std::function<void(const TPlacement&)>& draw);
// The same gathered, for a reader that wants to look at a page as a whole.
std::vector<TPlacement> PlacementsOf(const TQuickRep& report, const TReportPages& pages, int pageIndex,
                                     const TTextMetrics& metrics);

}  // namespace vcl
