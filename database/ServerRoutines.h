#pragma once

#include "platform/sqlite/Routines.h"

namespace kovra::database {

// Each group of server routines defines itself in the registry.
void DefineSessionRoutines(vcl::sqlite::RoutineRegistry& registry);
void DefineAccountingRoutines(vcl::sqlite::RoutineRegistry& registry);
void DefineAwardBandRoutines(vcl::sqlite::RoutineRegistry& registry);

}  // namespace kovra::database
