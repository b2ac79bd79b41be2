#pragma once

#include <sqlite3.h>

#include <string>

#include "platform/core/Variant.h"

namespace vcl::sqlite {

// How values cross between Variant and SQLite, by Oracle's rules: an empty text is NULL, a
// TDateTime is the stored date text, numbers come back as double, a Boolean is 1 or 0.
void BindVariant(sqlite3_stmt* statement, int index, const Variant& value);
void ResultVariant(sqlite3_context* context, const Variant& value);
Variant ValueToVariant(sqlite3_value* value);

// The text of a value as Oracle converts it implicitly (numbers without trailing zeros); empty for NULL.
std::string ValueText(sqlite3_value* value);

}  // namespace vcl::sqlite
