#pragma once

#include <string>
#include <string_view>

namespace vcl::sqlite {

// The database is one SQLite file, so each Oracle schema lives inside a table's name:
// SCHEMA.NAME of a known schema is stored as the table (or sequence, index, view) SCHEMA__NAME.
// KOVRA_FIN.TIPO_COMISSAO, for instance, is the table KOVRA_FIN__TIPO_COMISSAO. Names are upper case
// unless the statement quoted them.
inline constexpr std::string_view kSchemaSeparator = "__";

// True for KOVRA, KOVRA_FIN, KOVRA_VEN, KOVRA_MAT, KOVRA_FIS, KOVRA_PEC, KOVRA_RH and KOVRA_FRO (upper case given).
bool IsKnownSchema(std::string_view upperName);

std::string StoredName(std::string_view schema, std::string_view name);

// The Oracle spelling of a stored name for error texts: "KOVRA_FIN"."TIPO_COMISSAO" (quoted) or
// KOVRA_FIN.TIPO_COMISSAO (plain).
std::string OracleName(std::string_view storedName, bool quoted);

// ASCII upper case: identifiers and keywords only ever use the letters a to z.
std::string UpperAscii(std::string_view text);

}  // namespace vcl::sqlite
