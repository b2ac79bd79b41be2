/*
 * Puts long report jobs under the window system's progress and passes on at most one step every 50
 * ms, apart from the first and the last.
 */
#include "platform/qt/ReportProgress.h"

#include "platform/core/BuiltInTexts.h"
#include "platform/qt/ReportPainter.h"
#include "platform/ui/WindowSystem.h"

namespace vcl::qt {

namespace {

constexpr qint64 kMillisecondsBetweenSteps = 50;

}  // namespace

TJobProgress::TJobProgress(const std::string& title, int total) : total_(total) {
  CurrentWindowSystem().BeginProgress(title, total);
}

TJobProgress::~TJobProgress() { CurrentWindowSystem().EndProgress(); }

bool TJobProgress::Step(int position) {
  WindowSystem& screen = CurrentWindowSystem();
  // With a total of 0, as for a report without an open dataset, every position is at least the
  // total, so every step is passed on.
  if (!since_told_.isValid() || position >= total_ || since_told_.elapsed() >= kMillisecondsBetweenSteps) {
    screen.StepProgress(position);
    since_told_.start();
  }
  return !screen.ProgressCancelled();
}

TReportPages PrepareReportPages(TQuickRep& report) {
  const int rows = report.DataSet() && report.DataSet()->Active() ? report.DataSet()->RecordCount() : 0;
  TJobProgress progress(BuiltInText("SReportPreparing"), rows);
  return report.Prepare(TQtTextMetrics(), [&progress](int done, int) { return progress.Step(done); });
}

}  // namespace vcl::qt
