#include "platform/sqlite/Routines.h"

#include "platform/sqlite/SchemaNames.h"

namespace vcl::sqlite {

void RoutineRegistry::Define(std::string qualifiedName, Routine routine) {
  routines_[UpperAscii(qualifiedName)] = std::move(routine);
}

const Routine* RoutineRegistry::Find(std::string_view qualifiedName) const {
  const auto found = routines_.find(UpperAscii(qualifiedName));
  return found == routines_.end() ? nullptr : &found->second;
}

RoutineRegistry& ServerRoutines() {
  static RoutineRegistry registry;
  return registry;
}

}  // namespace vcl::sqlite
