#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/OutputFile.h"

namespace vcl {

enum class TPrinterTargetKind {
  Device,  // a printer device node, written as it is (never created)
  File,    // a file, created or replaced
  Queue,   // a queue of the system's print spooler, fed through `lp` as raw data
};

struct TPrinterTarget {
  TPrinterTargetKind Kind = TPrinterTargetKind::Queue;
  std::string Name;  // the path, or the queue's name (empty: the spooler's default destination)
  friend bool operator==(const TPrinterTarget&, const TPrinterTarget&) = default;
};

// Where the bytes of a job sent to `port` go. A port is configured by the text the host sets as the component's
// port:
//   "LPT1" to "LPT9" or "PRN" (any case)  the spooler queue named by the installation setting `lptQueue`
//                                          (the environment variable KOVRA_LPT_QUEUE; unset or empty: the
//                                          spooler's default destination)
//   "queue:NAME"                           the spooler queue NAME
//   a path under /dev/                     that device, /dev/lp0 or /dev/usb/lp0 for instance
//   any other text                         a file of that path
// A queue's name is letters, digits and "_.@-", not starting with "-"; anything else, or an empty port, raises
// EPrintError.
TPrinterTarget PrinterTargetOf(std::string_view port, std::string_view lptQueue);

// A job on its way to a target, taking its bytes as they are produced. A queue gets them through
// `lp -s -o raw [-d NAME]` on its standard input, started directly (no shell). A file is written as TOutputFile
// writes it: whole at Close, or not at all. Failures raise EPrintError naming the target. A job that is dropped
// without Close (after a failure) is withdrawn from the queue, and leaves a file as it was; what a device already
// took stays there.
class TPrinterOutput {
 public:
  explicit TPrinterOutput(TPrinterTarget target);
  ~TPrinterOutput();
  TPrinterOutput(const TPrinterOutput&) = delete;
  TPrinterOutput& operator=(const TPrinterOutput&) = delete;

  void Write(std::string_view bytes);
  // Ends the job; for a queue, waits until `lp` has taken it.
  void Close();

 private:
  void StartSpooler();

  TPrinterTarget target_;
  std::unique_ptr<TOutputFile> file_;  // a device or a file
  int fd_ = -1;                        // the pipe to lp
  int spooler_ = 0;  // process id of lp
};

}  // namespace vcl
