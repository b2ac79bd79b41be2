/*
 * Argument checks shared by the embedded server routines: an exact count of arguments, and a
 * numeric reading that maps Null or empty to Null and a failed conversion to the server's
 * ORA-06502 text.
 */
#include "database/RoutineArguments.h"

#include "platform/core/Exceptions.h"
#include "platform/sqlite/Routines.h"

namespace kovra::database {

void RequireArguments(std::string_view routine, const std::vector<vcl::Variant>& args, std::size_t count) {
  if (args.size() != count) vcl::sqlite::FailWrongArguments(routine);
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
