#pragma once

#include <QElapsedTimer>

#include <string>

#include "platform/report/QuickRep.h"

namespace vcl::qt {

// The window system's progress, with its Cancel, over one long job on a report (laying it out, writing its PDF,
// printing it): begun when made and ended when gone, also when the job fails. A job may step as often as it likes;
// the window system is told of the first, then a few times a second and of the last, so that many small steps cost no
// drawing.
class TJobProgress {
 public:
  TJobProgress(const std::string& title, int total);
  ~TJobProgress();
  TJobProgress(const TJobProgress&) = delete;
  TJobProgress& operator=(const TJobProgress&) = delete;

  // The position reached; false once the user asked to cancel.
  bool Step(int position);

 private:
  int total_;
  QElapsedTimer since_told_;
};

// Lays the report out with Qt's font metrics under the progress; EAbort when the user cancels.
TReportPages PrepareReportPages(TQuickRep& report);

}  // namespace vcl::qt
