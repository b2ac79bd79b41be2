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

// The server routines known to connections opened after they were defined, by qualified name
// ("KOVRA.PKG_KOVRA.SET_EMPRESA", "KOVRA.PERMISSAO_EMPRESA"), compared without regard to case.
class RoutineRegistry {
 public:
  void Define(std::string qualifiedName, Routine routine);
  const Routine* Find(std::string_view qualifiedName) const;

 private:
  std::map<std::string, Routine, std::less<>> routines_;  // keys in upper case
};

// The registry that every connection of the process calls into (from SQL, a routine is found by
// name when a statement first calls it, so routines defined after a connection opened are seen).
RoutineRegistry& ServerRoutines();

}  // namespace vcl::sqlite
