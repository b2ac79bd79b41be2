/*
 * Builds pages in two passes that share PrintableRect. TLayout walks the dataset once, runs each
 * band's BeforePrint, measures stretching printables and records only band runs with their record
 * numbers. ForEachPlacement later replays one page's runs, moves the dataset back to each run's
 * records and rebuilds texts and rectangles. Both passes go through a TRecordWalk, which keeps the
 * dataset's controls disabled and returns it to its record when the walk ends, even when an
 * exception leaves early.
 */
#include "platform/report/ReportLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Exceptions.h"
#include "platform/report/QuickRep.h"

namespace vcl {

namespace {

// Moves the report's dataset from record to record for the report's work, without telling its controls, and puts it
// back on the record it was on.
class TRecordWalk {
 public:
  // A null or inactive dataset gives a walk over no records: Rows is 0, Row is 0 and MoveTo does
  // nothing.
  explicit TRecordWalk(TDataSet* dataSet) : data_set_(dataSet && dataSet->Active() ? dataSet : nullptr) {
    if (!data_set_) return;
    data_set_->DisableControls();
    home_ = data_set_->RecNo();
  }
  ~TRecordWalk() {
    if (!data_set_) return;
    // The destructor must not let an exception out, or an EAbort already unwinding would end the
    // program.
    try {
      MoveTo(home_);
    } catch (...) {
      // The record it was on may have gone meanwhile: the dataset stays where the report left it.
    }
    data_set_->EnableControls();
  }
  TRecordWalk(const TRecordWalk&) = delete;
  TRecordWalk& operator=(const TRecordWalk&) = delete;

  int Rows() const { return data_set_ ? data_set_->RecordCount() : 0; }
  // A negative RecNo is reported as 0, the value TBandRun uses for "no record".
  int Row() const { return data_set_ ? std::max(data_set_->RecNo(), 0) : 0; }
  void MoveTo(int row) {
    // Row 0 and rows past RecordCount leave the dataset where it is; the current row is not set
    // again.
    if (data_set_ && row > 0 && row <= data_set_->RecordCount() && data_set_->RecNo() != row) data_set_->SetRecNo(row);
  }

 private:
  TDataSet* data_set_;
  int home_ = 0;
};

TQRPrintContext ContextOf(const TQuickRep& report, int pageNumber, TDateTime emitted) {
  return TQRPrintContext{pageNumber, emitted, report.FormatSettings(), report.ReportTitle()};
}

// Where a printable lands in a band whose top-left corner is at (bandLeft, bandTop).
TQRRect PrintableRect(const TQRPrintable& printable, const std::string& text, double bandLeft, double bandTop,
                      const TTextMetrics& metrics) {
  const TFont font = printable.Font();
  double width = printable.Width();
  double left = printable.Left();
  // For example, a right-justified printable 100 wide whose text measures 40.2 becomes 41 wide and
  // moves 59 to the right.
  if (printable.SizesToText()) {
    width = std::ceil(metrics.TextWidth(font, text));
    if (printable.Alignment() == TAlignment::taRightJustify) left += printable.Width() - width;
    if (printable.Alignment() == TAlignment::taCenter) left += (printable.Width() - width) / 2;
  }
  // Band alignment overrides the design left with the band's width, using the width already shrunk
  // to the text.
  if (printable.AlignToBand()) {
    const double bandWidth = printable.Band().Width();
    switch (printable.Alignment()) {
      case TAlignment::taLeftJustify: left = 0; break;
      case TAlignment::taRightJustify: left = bandWidth - width; break;
      case TAlignment::taCenter: left = (bandWidth - width) / 2; break;
    }
  }
  double height = printable.Height();
  // Stretching only grows a printable, never below its design height.
  if (printable.Stretches()) height = std::max(height, metrics.WrappedHeight(font, text, width));
  return TQRRect{bandLeft + left, bandTop + printable.Top(), width, height};
}

class TLayout {
 public:
  TLayout(TQuickRep& report, const TTextMetrics& metrics, const TLayoutProgress& progress)
      : report_(report), metrics_(metrics), progress_(progress), walk_(report.DataSet()) {
    // One emission time for the whole layout, so every page's context shows the same moment.
    pages_.Emitted = Now();
    pages_.PaperWidth = report.PaperWidth();
    pages_.PaperHeight = report.PaperHeight();
    top_ = MillimetresToUnits(report.Page().TopMargin);
    // For A4 portrait with a 10 mm bottom margin: 1122.5 - 37.8 = 1084.7 units.
    bottom_ = report.PaperHeight() - MillimetresToUnits(report.Page().BottomMargin);
  }

  TReportPages Run() {
    bool printReport = true;
    if (report_.BeforePrint) report_.BeforePrint(report_, printReport);
    const int rows = walk_.Rows();
    // With no records and PrintIfEmpty set, one page still gets its headers, title, summary and
    // footer.
    if (!printReport || (rows == 0 && !report_.PrintIfEmpty())) return std::move(pages_);
    // The dataset is on the first record before StartPage, so the headers of page 1 are measured
    // and drawn on it.
    walk_.MoveTo(1);
    StartPage();
    if (TQRBand* detail = report_.BandOf(TQRBandType::rbDetail))
      for (int row = 1; row <= rows; ++row) {
        walk_.MoveTo(row);
        PlaceInBody(*detail);
        // Thrown after the record is placed; the walk's destructor still puts the dataset back.
        if (progress_ && !progress_(row, rows)) throw EAbort();
      }
    if (TQRBand* summary = report_.BandOf(TQRBandType::rbSummary)) PlaceInBody(*summary);
    EndPage(true);
    return std::move(pages_);
  }

 private:
  // Pages are added before they are filled, so the count is the current page's 1-based number.
  int PageNumber() const { return static_cast<int>(pages_.Pages.size()); }

  double FooterTop() const {
    const TQRBand* footer = report_.BandOf(TQRBandType::rbPageFooter);
    // The footer's design height is reserved, the same height EndPage places it with.
    return footer ? bottom_ - footer->Height() : bottom_;
  }

  bool WantsBand(TQRBand& band) {
    bool printBand = true;
    // Runs once for each placement attempt, before the band is measured, so the handler can change
    // what is measured.
    if (band.BeforePrint) band.BeforePrint(band, printBand);
    return printBand;
  }

  // The band's height on the current record: it grows by as much as its most grown printable.
  double HeightOf(const TQRBand& band) const {
    double growth = 0;
    const TQRPrintContext context = ContextOf(report_, PageNumber(), pages_.Emitted);
    for (const TQRPrintable* printable : band.Printables()) {
      // Hidden and non-stretching printables add no growth.
      if (!printable->Printed() || !printable->Stretches()) continue;
      const TQRRect rect = PrintableRect(*printable, printable->Text(context), 0, 0, metrics_);
      growth = std::max(growth, rect.Height - printable->Height());
    }
    return band.Height() + growth;
  }

  void Add(const TQRBand& band, double height) {
    const int row = walk_.Row();
    std::vector<TBandRun>& runs = pages_.Pages.back().Runs;
    if (!runs.empty()) {
      TBandRun& last = runs.back();
      // Merges a band placed directly under its previous instance on the next record. For example,
      // a run at Top 100, height 20, FirstRow 3, Count 1 leaves y_ at 120; row 4 there makes Count
      // 2. Runs without a record (row 0) never merge.
      if (last.Band == &band && last.Height == height && last.FirstRow > 0 && row == last.FirstRow + last.Count &&
          y_ == last.Top + last.Count * last.Height) {
        ++last.Count;
        y_ += height;
        return;
      }
    }
    runs.push_back(TBandRun{&band, row, 1, y_, height});
    y_ += height;
  }

  void PlaceAtTop(TQRBandType type) {
    TQRBand* band = report_.BandOf(type);
    if (band && WantsBand(*band)) Add(*band, HeightOf(*band));
  }

  void StartPage() {
    pages_.Pages.emplace_back();
    y_ = top_;
    // Page headers print on every page after the first, and on the first only when FirstPageHeader
    // is set; the title follows only on page 1.
    if (PageNumber() > 1 || report_.Options().FirstPageHeader) PlaceAtTop(TQRBandType::rbPageHeader);
    if (PageNumber() == 1) PlaceAtTop(TQRBandType::rbTitle);
    PlaceAtTop(TQRBandType::rbColumnHeader);
    // body_top_ marks an empty body, so PlaceInBody never pushes a band off a page that holds
    // nothing else.
    body_top_ = y_;
  }

  void EndPage(bool last) {
    TQRBand* footer = report_.BandOf(TQRBandType::rbPageFooter);
    if (!footer || (last && !report_.Options().LastPageFooter) || !WantsBand(*footer)) return;
    // The footer is pinned above the bottom margin, however much of the body is used.
    y_ = FooterTop();
    Add(*footer, footer->Height());
  }

  // A band that does not fit above the page footer goes to the next page, unless the page holds nothing else yet:
  // then it prints where it is, cut at the footer, since no page would hold it whole.
  void PlaceInBody(TQRBand& band) {
    if (!WantsBand(band)) return;
    const double height = HeightOf(band);
    // For example, with y_ 1000, height 80 and FooterTop 1050, 1080 exceeds 1050, so a body
    // already holding a band ends its page first.
    if (y_ + height > FooterTop() && y_ > body_top_) {
      EndPage(false);
      StartPage();
    }
    Add(band, height);
  }

  TQuickRep& report_;
  const TTextMetrics& metrics_;
  const TLayoutProgress& progress_;
  TRecordWalk walk_;
  TReportPages pages_;
  double top_ = 0;
  double bottom_ = 0;
  double y_ = 0;
  double body_top_ = 0;
};

}  // namespace

TReportPages LayOutReport(TQuickRep& report, const TTextMetrics& metrics, const TLayoutProgress& progress) {
  // The temporary's walk restores the dataset when this full expression ends, after the pages are
  // moved out.
  return TLayout(report, metrics, progress).Run();
}

void ForEachPlacement(const TQuickRep& report, const TReportPages& pages, int pageIndex, const TTextMetrics& metrics,
                      const std::function<void(const TPlacement&)>& draw) {
  // at throws std::out_of_range for a page index outside the pages.
  const TReportPage& page = pages.Pages.at(static_cast<std::size_t>(pageIndex));
  const TQRPrintContext context = ContextOf(report, pageIndex + 1, pages.Emitted);
  const double left = MillimetresToUnits(report.Page().LeftMargin);
  // A walk of its own, so the dataset returns to its record after each page is drawn.
  TRecordWalk walk(report.DataSet());
  for (const TBandRun& run : page.Runs) {
    for (int i = 0; i < run.Count; ++i) {
      // A run without a record yields row 0, which MoveTo ignores.
      const int row = run.FirstRow > 0 ? run.FirstRow + i : 0;
      walk.MoveTo(row);
      const double top = run.Top + i * run.Height;
      // The background spans the band's width from the left margin and the run's height.
      draw(TPlacement{run.Band, nullptr, TQRRect{left, top, static_cast<double>(run.Band->Width()), run.Height}, {}, row});
      for (const TQRPrintable* printable : run.Band->Printables()) {
        if (!printable->Printed()) continue;
        std::string text = printable->Text(context);
        const TQRRect rect = PrintableRect(*printable, text, left, top, metrics);
        draw(TPlacement{run.Band, printable, rect, std::move(text), row});
      }
    }
  }
}

std::vector<TPlacement> PlacementsOf(const TQuickRep& report, const TReportPages& pages, int pageIndex,
                                     const TTextMetrics& metrics) {
  std::vector<TPlacement> placements;
  // Each placement is copied, texts included.
  ForEachPlacement(report, pages, pageIndex, metrics,
                   [&](const TPlacement& placement) { placements.push_back(placement); });
  return placements;
}

}  // namespace vcl
