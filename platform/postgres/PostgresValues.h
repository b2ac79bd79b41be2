#pragma once

#include <libpq-fe.h>

#include <optional>
#include <string>

#include "platform/data/Driver.h"
#include "platform/data/RowStore.h"

namespace vcl::postgres {

// The type ids of orafce's DATE and VARCHAR2, looked up once per connection (an
// extension's ids differ between databases).
struct ExtensionTypes {
  Oid date = 0;
  Oid varchar2 = 0;
};

// A parameter as the server reads it: its text (none for NULL; an empty text is
// NULL, as in Oracle) and its type, 0 to let the server infer it from where it
// stands.
struct ParamValue {
  std::optional<std::string> text;
  Oid type = 0;
};
ParamValue ToParam(const Variant& value);

TFieldType FieldTypeOf(Oid type, const ExtensionTypes& types);
// A result value from its text: numbers as double, dates and timestamps as
// TDateTime, bytea as TBlob, an empty text as Null.
Variant FromResult(const char* text, int length, Oid type, const ExtensionTypes& types);
// The same value written into a row store's cell, without a Variant made for it.
void ResultIntoCell(const char* text, int length, Oid type, const ExtensionTypes& types, TRowCells& cells,
                    int column);

}  // namespace vcl::postgres
