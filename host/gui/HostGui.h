#pragma once

#include "host/HostSession.h"
#include "host/fretes/HostFretesForm.h"
#include "host/gui/HostMainForm.h"
#include "platform/data/Database.h"
#include "platform/ui/Application.h"

namespace kovra::host {

// The host's windows on one synchronised session: the main window and the freight-document list it opens, which
// prints through the module's exports. The windows are the host's own application's; they go before the host's
// database component lets go of the connection.
class THostGui {
 public:
  THostGui(THostSession& session, const THostOptions& options);
  ~THostGui();
  THostGui(const THostGui&) = delete;
  THostGui& operator=(const THostGui&) = delete;

  THostMainForm& MainForm() { return *main_; }
  // The freight-document list, created on first use with the session's company and the whole period of its
  // documents, listed; not shown.
  THostFretesForm& Fretes();

  // Shows the list in a window of its own.
  void OpenFretes();
  // Calls the module's commission maintenance; false (and nothing happens) when the module has none.
  bool OpenTipoComissao(bool modal);
  // Prints the list's selected documents through the module's export of that layout.
  void Print(TPrintLayout layout);
  // Lines the layout's pre-printed form up on the list's printer: its alignment page in the preview, nudged from the
  // keyboard, the offsets kept once confirmed.
  void Align(TPrintLayout layout);

 private:
  THostSession& session_;
  double company_;
  vcl::TFormatSettings settings_;
  vcl::TDatabase database_;
  vcl::TApplication application_;
  THostMainForm* main_ = nullptr;
  THostFretesForm* fretes_ = nullptr;
};

}  // namespace kovra::host
