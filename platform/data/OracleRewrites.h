#pragma once

#include <string>

#include "platform/data/OracleSyntax.h"

// Rewrites of Oracle's syntax that every database target needs, on tokens (OracleSyntax.h): each rule is
// here once, and each target spells only its own names.
namespace vcl::oracle {

// How a target computes Oracle's operators. A function named here replaces its operator (a run of || is one
// call, the other operators one call each); an empty name keeps the operator, parenthesised so that the target's
// own precedence cannot regroup it. `concatOperand`, when named, wraps each operand of a concatenation (a target
// whose concatenation takes text only).
struct OperatorSpelling {
  std::string concat;
  std::string concatOperand;
  std::string add;
  std::string subtract;
  std::string multiply;
  std::string divide;
  std::string negate;
};

// The operators of the expressions of `t`: * and / bind tighter than + - and ||, which go left to right
// (so 'a' || 1 + 2 is ('a' || 1) + 2, as in Oracle).
Toks RewriteOperators(const Toks& t, const OperatorSpelling& spelling);

// Oracle's old outer join: "FROM A, B WHERE A.X = B.Y(+)" becomes "FROM A LEFT JOIN B ON A.X = B.Y".
bool HasOuterJoinMarker(const Toks& t);
Toks RewriteOuterJoins(const Toks& t);

// Oracle's row limits (ROWNUM, OFFSET ... FETCH FIRST) as LIMIT and OFFSET.
Toks RewriteRowLimits(const Toks& t);

// Refuses, by name, the constructs of Oracle's SQL that no target carries.
void RefuseUnsupported(const Toks& t);

// "SET ROLE role [IDENTIFIED BY password]" (ORA-00922 for anything else). The password, empty when none was
// given, is never to be logged, cached or put into an error text.
struct SetRoleStatement {
  std::string role;
  std::string password;
};
SetRoleStatement ReadSetRole(const Toks& t);

}  // namespace vcl::oracle
