#include "host/HostSession.h"

#include "host/SessionRows.h"

namespace kovra::host {

THostSession::THostSession(const THostOptions& options, const std::string& rolePassword)
    : database_(options.Database, rolePassword),
      module_(options.Module),
      dbSync_(module_.Resolve<TDBSync>("DBSync")),
      libExit_(module_.Resolve<TLibExit>("LibExit")) {
  WriteSessionRows(database_.Connection(), HostSessionRows(options.Language, options.DefaultCompany, options.User));
}

THostSession::~THostSession() { Exit(); }

void THostSession::Sync() { dbSync_(nullptr, database_.Handle(), nullptr); }

void THostSession::Exit() {
  if (exited_) return;
  exited_ = true;
  libExit_();
}

}  // namespace kovra::host
