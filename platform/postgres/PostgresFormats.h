#pragma once

#include <libpq-fe.h>

// Oracle's format models on the server, written and read as the embedded database does (OracleDateFormat.h,
// OracleNumbers.h), where PostgreSQL's and orafce's own to_char, to_date and to_number differ from Oracle: FM that
// holds to the end of the model, RR, month and day names in the session's language, Oracle's padding, the group and
// decimal characters of the session, Oracle's errors. The session's language and numeric characters are Oracle's
// package state (ora_pacote) under 'NLS_LANGUAGE' (or 'NLS_DATE_LANGUAGE') and 'NLS_NUMERIC_CHARACTERS', which
// the database's NLS procedure sets; English and ".," before it.
//
// The translation calls them: TO_CHAR(x, model) is ORA_TO_CHAR, TO_DATE is ORA_TO_DATE, TO_NUMBER is ORA_TO_NUMBER;
// TRUNC and ROUND of a date by a unit refuse a unit Oracle does not know (ORA-01821). TO_NUMBER with a format model
// is not carried: ORA-03001 names it.
namespace vcl::postgres {

// Creates the functions in a database that lacks them (or has those of an older version), in one transaction.
// Needs the dialect's support functions (ora_pacote, ora_falha). EDatabaseError when the server refuses.
void CreateFormatFunctions(PGconn* connection);

}  // namespace vcl::postgres
