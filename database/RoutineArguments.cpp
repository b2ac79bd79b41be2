#include "database/RoutineArguments.h"

#include "platform/core/Exceptions.h"

namespace kovra::database {

void RequireArguments(std::string_view routine, const std::vector<vcl::Variant>& args, std::size_t count) {
  if (args.size() == count) return;
  throw vcl::EDatabaseError("ORA-06550: line 1, column 7:\nPLS-00306: wrong number or types of arguments in call to '" +
                            std::string(routine) + "'");
}

vcl::Variant NumberArgument(const vcl::Variant& arg) {
  if (arg.IsNullOrEmpty()) return vcl::Variant::Null();
  try {
    return arg.AsFloat();
  } catch (const vcl::Exception&) {
    throw vcl::EDatabaseError("ORA-06502: PL/SQL: numeric or value error: character to number conversion error");
  }
}

}  // namespace kovra::database
