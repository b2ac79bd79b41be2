#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Variant.h"
#include "platform/data/Driver.h"

namespace vcl::sqlite {

// What a server routine sees of the connection that called it.
class RoutineContext {
 public:
  virtual ~RoutineContext() = default;
  // The calling connection, to read and write tables inside the caller's transaction.
  virtual IDriverConnection& Connection() = 0;
  // Values that live as long as the connection (the session's company, for instance).
  virtual std::map<std::string, Variant>& SessionState() = 0;
};

// A stored procedure or function. A procedure returns an unassigned Variant.
// A routine raises EDatabaseError ("ORA-20xxx: ...") to fail the statement that called it; the
// caller receives that exception unchanged. Arguments arrive as SQL values: NULL as Null, numbers
// as double, text (dates as 'YYYY-MM-DD HH:MM:SS'), large objects as TBlob.
// "SET ROLE <role> IDENTIFIED BY <password>" calls the routine named SET_ROLE with the role name and
// the password (Null when none was given); it should raise ORA-01979 on a wrong password and must
// never put the password into its error text.
using Routine = std::function<Variant(RoutineContext&, const std::vector<Variant>& args)>;

// A routine with the names of its parameters, in order, so that a call may pass its arguments by
// name (p => value). A routine defined without names takes its arguments by position only.
struct ServerRoutine {
  Routine run;
  std::vector<std::string> parameters;  // upper case
};

// The server routines known to connections opened after they were defined, by qualified name
// ("KOVRA.PKG_KOVRA.SET_EMPRESA", "KOVRA.PERMISSAO_EMPRESA"), compared without regard to case.
class RoutineRegistry {
 public:
  void Define(std::string qualifiedName, Routine routine);
  void Define(std::string qualifiedName, std::vector<std::string> parameters, Routine routine);
  const ServerRoutine* Find(std::string_view qualifiedName) const;

 private:
  std::map<std::string, ServerRoutine, std::less<>> routines_;  // keys in upper case
};

// The registry that every connection of the process calls into (from SQL, a routine is found by
// name when a statement first calls it, so routines defined after a connection opened are seen).
RoutineRegistry& ServerRoutines();

// The arguments of a call in the routine's order: `names` gives each argument's parameter name, or
// an empty one for an argument passed by position (which come first). Fails as the server does
// (PLS-00306) for a name the routine does not have or a parameter left without a value.
std::vector<Variant> ArgumentsByName(std::string_view routineName, const ServerRoutine& routine,
                                     const std::vector<std::string>& names, std::vector<Variant> values);

// The server's failure for a call whose arguments do not fit the routine (`routine`: its last name).
[[noreturn]] void FailWrongArguments(std::string_view routine);

}  // namespace vcl::sqlite
