/*
 * Opens a synchronised host session and attaches a TDatabase named Kovra_Host to the session's
 * registered handle. It then runs the caller's work on a freight-list form whose queries reach the
 * database through that name.
 */
#include "host/fretes/FretesCommand.h"

#include "platform/core/FormatSettings.h"
#include "platform/data/Database.h"

namespace kovra::host {
namespace {

constexpr const char* kHostDatabaseName = "Kovra_Host";

}  // namespace

void RunOnFretesForm(const THostOptions& options,
                     const std::function<void(THostSession& session, THostFretesForm& form)>& work) {
  THostSession session(options);
  session.Sync();
  const vcl::TFormatSettings settings = vcl::SystemFormatSettings();
  vcl::TDatabase database;
  database.SetDatabaseName(kHostDatabaseName);
  database.SetFormatSettings(&settings);
  database.SetHandle(session.Database().Handle());
  {
    // The form is scoped inside this block, so it and its queries are destroyed before the
    // component gives up its handle below.
    THostFretesForm form(nullptr, kHostDatabaseName, settings);
    work(session, form);
  }
  database.SetHandle(nullptr);
  session.Exit();
}

}  // namespace kovra::host
