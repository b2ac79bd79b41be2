/*
 * Builds a host session: opens the database, loads the module, resolves DBSync and LibExit, then
 * writes the session rows and sets the built-in language. Members are constructed in declaration
 * order, so a missing export fails before any row is written.
 */
#include "host/HostSession.h"

#include <stdexcept>

#include "host/SessionRows.h"
#include "platform/core/BuiltInTexts.h"
#include "platform/core/Exceptions.h"

namespace kovra::host {

int LanguageNumber(const THostOptions& options) {
  // Only the exact strings "1", "2" and "3" match; " 2" or "02" fall back to 1.
  for (const int language : {1, 2, 3})
    if (options.Language == std::to_string(language)) return language;
  return 1;
}

THostSession::THostSession(const THostOptions& options)
    : database_(options.Database),
      module_(options.Module),
      dbSync_(module_.Resolve<TDBSync>("DBSync")),
      libExit_(module_.Resolve<TLibExit>("LibExit")) {
  WriteSessionRows(database_.Connection(), HostSessionRows(options.Language, options.DefaultCompany, options.User));
  vcl::SetBuiltInLanguage(LanguageNumber(options));
}

THostSession::~THostSession() { Exit(); }

void THostSession::Sync() {
  Call([this] { dbSync_(nullptr, database_.Handle(), nullptr); });
}

// Each catch rethrows a new object built from the message alone, so nothing that came from the
// module's code survives the call.
void THostSession::Call(const std::function<void()>& call) {
  try {
    call();
  } catch (const vcl::EDatabaseError& e) {
    throw vcl::EDatabaseError(e.Message());
  } catch (const vcl::Exception& e) {
    throw vcl::Exception(e.Message());
  } catch (const std::exception& e) {
    throw std::runtime_error(e.what());
  }
}

void THostSession::Exit() {
  if (exited_) return;
  // Set before LibExit runs, so a LibExit that throws is not called again by the destructor.
  exited_ = true;
  libExit_();
}

}  // namespace kovra::host
