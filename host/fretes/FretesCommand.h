#pragma once

#include <functional>

#include "host/HostSession.h"
#include "host/fretes/HostFretesForm.h"

namespace kovra::host {

// The host's freight-document list as a command of the command line opens it: a synchronised session on the options'
// database and module, the host's database component on its connection, and the list form on that component. `work`
// runs on them; then the form, the component and the session go in that order, the session with its exit once `work`
// is done (a failure of `work` propagates, the session going without it, as when a program fails).
void RunOnFretesForm(const THostOptions& options,
                     const std::function<void(THostSession& session, THostFretesForm& form)>& work);

}  // namespace kovra::host
