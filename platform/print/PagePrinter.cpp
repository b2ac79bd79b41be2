/*
 * Prints a document page by page. Send holds back blank pages until a page with a placement starts
 * the job. Start builds the writer, opens the port and begins the progress, in that order. Write
 * turns each page into bytes, sends them and steps the progress.
 */
#include "platform/print/PagePrinter.h"

#include <utility>

#include "platform/ui/WindowSystem.h"

namespace vcl {

TPrintProgress::TPrintProgress(bool shown, const std::string& title, int total) : shown_(shown) {
  if (shown_) CurrentWindowSystem().BeginProgress(title, total);
}

TPrintProgress::~TPrintProgress() {
  if (shown_) CurrentWindowSystem().EndProgress();
}

void TPrintProgress::Step(int position) {
  if (shown_) CurrentWindowSystem().StepProgress(position);
}

bool TPrintProgress::Cancelled() const { return shown_ && CurrentWindowSystem().ProgressCancelled(); }

TPagePrinter::TPagePrinter(const TCellDocument& document, TPagePrinterSettings settings)
    : document_(document), settings_(std::move(settings)) {}

TPagePrinter::~TPagePrinter() = default;

void TPagePrinter::Send(const TCellPage& page) {
  if (!output_ && page.Placements.empty()) {
    ++blankPages_;
    return;
  }
  if (!output_) Start();
  Write(page);
}

// The margins are checked before the port is touched.
void TPagePrinter::Start() {
  // The writer's set-up bytes land in stream_ and go out with the first page written.
  writer_.emplace(document_, document_.EscP, stream_);
  output_ = std::make_unique<TPrinterOutput>(PrinterTargetOf(settings_.Port, settings_.LptQueue));
  progress_ = std::make_unique<TPrintProgress>(settings_.ShowProgress, document_.Title, settings_.ExpectedPages);
  const TCellPage blank;
  // Each held-back blank page prints as its margin feed and form feed, so the forms still advance.
  for (; blankPages_ > 0; --blankPages_) Write(blank);
}

void TPagePrinter::Write(const TCellPage& page) {
  writer_->WritePage(page);
  output_->Write(stream_);
  // Cleared after each page, so the stream never holds more than one page.
  stream_.clear();
  // The count includes the held-back blank pages.
  progress_->Step(++pagesWritten_);
  cancelled_ = progress_->Cancelled();
}

void TPagePrinter::Close() {
  if (output_) output_->Close();
  // Dropping the progress ends it in the window system.
  progress_.reset();
}

}  // namespace vcl
