#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>

#include "platform/core/Variant.h"

namespace vcl::sqlite {

// How values cross between Variant and SQLite, by Oracle's rules: an empty text is NULL, a
// TDateTime is the stored date text, numbers come back as double, a Boolean is 1 or 0.
void BindVariant(sqlite3_stmt* statement, int index, const Variant& value);

// A parameter's value as it will be bound, worked out when the value is given: a statement run
// for row after row binds it without looking at a Variant again, and keeps its memory for the next.
struct BoundValue {
  enum class Kind { Null, Integer, Double, Text, Blob };
  Kind kind = Kind::Null;
  sqlite3_int64 integer = 0;
  double number = 0;
  std::string bytes;  // of a text or a blob
};
void SetBoundValue(BoundValue& bound, const Variant& value);
// The same for a value given typed; the bound value keeps its memory for the next row's text.
void SetBoundNull(BoundValue& bound);
void SetBoundInteger(BoundValue& bound, sqlite3_int64 value);
void SetBoundNumber(BoundValue& bound, double value);
void SetBoundText(BoundValue& bound, std::string_view text);
void SetBoundDate(BoundValue& bound, TDateTime value);
void SetBoundBlob(BoundValue& bound, std::string_view bytes);
// With bytesStayPut SQLite reads a text or blob where it is, so it must not change until the
// statement has run; otherwise SQLite copies it.
void BindBoundValue(sqlite3_stmt* statement, int index, const BoundValue& bound, bool bytesStayPut);
void ResultVariant(sqlite3_context* context, const Variant& value);
Variant ValueToVariant(sqlite3_value* value);

// The text of a value as Oracle converts it implicitly (numbers without trailing zeros); empty for NULL.
std::string ValueText(sqlite3_value* value);

}  // namespace vcl::sqlite
