/*
 * Converts between Oracle's SCHEMA.NAME and the stored form SCHEMA__NAME, and upper-cases
 * identifiers. OracleName splits at the first separator only when the text before it is a known
 * schema.
 */
#include "platform/sqlite/SchemaNames.h"

#include <algorithm>
#include <array>

namespace vcl::sqlite {

bool IsKnownSchema(std::string_view upperName) {
  static constexpr std::array<std::string_view, 8> schemas{"KOVRA",     "KOVRA_FIN", "KOVRA_VEN", "KOVRA_MAT",
                                                           "KOVRA_FIS", "KOVRA_PEC", "KOVRA_RH",  "KOVRA_FRO"};
  // The comparison is case-sensitive, so "kovra" is not a known schema.
  return std::find(schemas.begin(), schemas.end(), upperName) != schemas.end();
}

std::string StoredName(std::string_view schema, std::string_view name) {
  std::string stored(schema);
  stored += kSchemaSeparator;
  stored += name;
  return stored;
}

std::string OracleName(std::string_view storedName, bool quoted) {
  const auto cut = storedName.find(kSchemaSeparator);
  // "KOVRA_FIN__TIPO" gives KOVRA_FIN.TIPO; "ABC__X" has no known schema before the separator and
  // stays ABC__X.
  const bool qualified = cut != std::string_view::npos && IsKnownSchema(storedName.substr(0, cut));
  const auto part = [quoted](std::string_view s) { return quoted ? "\"" + std::string(s) + "\"" : std::string(s); };
  if (!qualified) return part(storedName);
  return part(storedName.substr(0, cut)) + "." + part(storedName.substr(cut + kSchemaSeparator.size()));
}

std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    // Every byte outside a to z is left as it is, including bytes of multibyte UTF-8 characters.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

}  // namespace vcl::sqlite
