/*
 * Keeps the process's table of server routines and puts a call's arguments into a routine's
 * parameter order. Define stores each name and parameter in upper case, and Find upper-cases the
 * name it is given, so lookups ignore case. ArgumentsByName gives each parameter one slot, fills
 * the slots from the call, and raises the server's PLS errors when a slot is missing, filled twice
 * or out of range.
 */
#include "platform/sqlite/Routines.h"

#include <algorithm>
#include <optional>

#include "platform/core/Exceptions.h"
#include "platform/sqlite/SchemaNames.h"

namespace vcl::sqlite {

void RoutineRegistry::Define(std::string qualifiedName, Routine routine) {
  Define(std::move(qualifiedName), {}, std::move(routine));
}

void RoutineRegistry::Define(std::string qualifiedName, std::vector<std::string> parameters, Routine routine) {
  for (auto& p : parameters) p = UpperAscii(p);
  // Defining a name again replaces the earlier routine and its parameter list.
  routines_[UpperAscii(qualifiedName)] = {std::move(routine), std::move(parameters)};
}

const ServerRoutine* RoutineRegistry::Find(std::string_view qualifiedName) const {
  const auto found = routines_.find(UpperAscii(qualifiedName));
  return found == routines_.end() ? nullptr : &found->second;
}

RoutineRegistry& ServerRoutines() {
  static RoutineRegistry registry;
  return registry;
}

void FailWrongArguments(std::string_view routine) {
  throw EDatabaseError("ORA-06550: line 1, column 7:\nPLS-00306: wrong number or types of arguments in call to '" +
                       std::string(routine) + "'");
}

std::vector<Variant> ArgumentsByName(std::string_view routineName, const ServerRoutine& routine,
                                     const std::vector<std::string>& names, std::vector<Variant> values) {
  // With no dot, rfind gives npos and npos + 1 wraps to 0, so the whole name is kept;
  // "KOVRA.PKG_KOVRA.SET_EMPRESA" gives SET_EMPRESA.
  const std::string_view shortName = routineName.substr(routineName.rfind('.') + 1);
  const auto& parameters = routine.parameters;
  std::vector<std::optional<Variant>> slots(parameters.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    // A positional argument fills the slot of its own index.
    std::size_t slot = i;
    if (!names[i].empty()) {
      // An unknown name makes find return end, so the slot equals parameters.size() and the next
      // check rejects it.
      slot = static_cast<std::size_t>(std::find(parameters.begin(), parameters.end(), UpperAscii(names[i])) - parameters.begin());
    }
    // This also rejects more positional arguments than parameters, and any argument at all to a
    // routine defined without names.
    if (slot >= slots.size()) FailWrongArguments(shortName);
    // Reached when a name repeats or names a parameter already filled by position.
    if (slots[slot]) throw EDatabaseError("ORA-06550: line 1, column 7:\nPLS-00703: multiple instances of named argument in list");
    slots[slot] = std::move(values[i]);
  }
  std::vector<Variant> args;
  for (auto& slot : slots) {
    // Parameters have no defaults, so every slot must be filled.
    if (!slot) FailWrongArguments(shortName);
    args.push_back(std::move(*slot));
  }
  return args;
}

}  // namespace vcl::sqlite
