#pragma once

// The registration of the service contracts, which the module's load runs before anything else of the module.
namespace kovra::services {

// Reads servicos.conf and registers every unit's contracts, in the units' order, under the module's load. It runs
// inside dlopen, where nothing may be thrown: a refused settings file leaves the defaults in place, a refused
// registration leaves the units after it registered, and the first problem is kept for VerificaServicos. A second
// call in the same load does nothing.
void RegistraServicos() noexcept;

// Drops everything RegistraServicos registered and forgets its problem; the module's unload does it.
void LiberaServicos() noexcept;

// Raises the problem that RegistraServicos kept, naming what to correct; nothing when there was none.
void VerificaServicos();

}  // namespace kovra::services
