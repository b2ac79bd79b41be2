#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/print/EscPWriter.h"
#include "platform/print/PrinterPort.h"
#include "platform/ui/CellDocument.h"

namespace vcl {

// The progress of printing, in the window system when it is to be shown; what it begins it always ends.
class TPrintProgress {
 public:
  TPrintProgress(bool shown, const std::string& title, int total);
  ~TPrintProgress();
  TPrintProgress(const TPrintProgress&) = delete;
  TPrintProgress& operator=(const TPrintProgress&) = delete;

  void Step(int position);
  bool Cancelled() const;

 private:
  bool shown_;
};

struct TPagePrinterSettings {
  std::string Port;      // as PrinterTargetOf reads it
  std::string LptQueue;  // the queue behind the parallel-port names
  bool ShowProgress = true;
  int ExpectedPages = 0;  // the progress's total; 0 when not known
};

// A character-cell document printed as its pages are finished, so that a job of any length holds one page at a
// time. The port is opened, and the progress begun, by the first page with something placed: blank pages before
// it wait as a count and are fed first, and a document with nothing placed touches no port at all. Each page is
// written to the port whole as it is sent. A failure raises from the send that met it; the printer is then
// dropped, and the port left as PrinterPort.h says of a job dropped without Close.
class TPagePrinter {
 public:
  // `document` gives the geometry and must outlive the printer; its pages are not read.
  TPagePrinter(const TCellDocument& document, TPagePrinterSettings settings);
  ~TPagePrinter();
  TPagePrinter(const TPagePrinter&) = delete;
  TPagePrinter& operator=(const TPagePrinter&) = delete;

  void Send(const TCellPage& page);
  // True once the user has asked the progress to stop; the caller sends no more pages.
  bool Cancelled() const { return cancelled_; }
  // Ends the job: everything sent is printed. Nothing was ever sent with a placement: nothing happens.
  void Close();

 private:
  void Start();
  void Write(const TCellPage& page);

  const TCellDocument& document_;
  TPagePrinterSettings settings_;
  int blankPages_ = 0;  // sent before the first page with a placement, not yet written
  int pagesWritten_ = 0;
  bool cancelled_ = false;
  std::string stream_;  // the bytes of the page being written, reused page after page
  std::optional<TEscPWriter> writer_;
  std::unique_ptr<TPrinterOutput> output_;
  std::unique_ptr<TPrintProgress> progress_;
};

}  // namespace vcl
