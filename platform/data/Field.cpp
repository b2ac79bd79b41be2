/*
 * Builds typed fields from driver columns and converts values between their stored form, text and
 * numbers. A write passes through Normalize, which puts the value into the field's form (Empty and
 * empty text become Null), then through the dataset's CheckFieldWritable and StoreField methods
 * into the edit buffer. Subclasses override StoreText and StoreNumber to reach the dataset's
 * direct text and number stores without building a Variant. A read takes the current record's
 * stored value from the dataset and converts it with TextOf, and DisplayTextOf adds the field's
 * DisplayFormat and the dataset's format settings.
 */
#include "platform/data/Field.h"

#include "platform/core/DateUtils.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatFloat.h"
#include "platform/core/StrToNumber.h"
#include "platform/core/StrUtils.h"
#include "platform/data/DataSet.h"

namespace vcl {

TField::TField(TDataSet& dataSet, const TColumnInfo& column, int index)
    : dataSet_(dataSet), fieldName_(column.Name), dataType_(column.DataType), size_(column.Size), index_(index) {}

// Each known column type gets its own field class; the dataset's field index is kept as given.
std::unique_ptr<TField> TField::Create(TDataSet& dataSet, const TColumnInfo& column, int index) {
  switch (column.DataType) {
    case TFieldType::ftFloat: return std::make_unique<TFloatField>(dataSet, column, index);
    case TFieldType::ftDateTime: return std::make_unique<TDateTimeField>(dataSet, column, index);
    case TFieldType::ftBlob: return std::make_unique<TBlobField>(dataSet, column, index);
    case TFieldType::ftMemo: return std::make_unique<TMemoField>(dataSet, column, index);
    case TFieldType::ftString: return std::make_unique<TStringField>(dataSet, column, index);
    case TFieldType::ftUnknown: break;
  }
  // A column with nothing to tell its type by (an expression that is always Null) reads as text.
  TColumnInfo text = column;
  text.DataType = TFieldType::ftString;
  return std::make_unique<TStringField>(dataSet, text, index);
}

void TField::SetValue(const Variant& value) { dataSet_.SetFieldValue(*this, value); }

// Dispatches to the virtual StoreText: a float field parses the text, a string field hands it over
// unparsed.
void TField::SetAsString(const std::string& value) { StoreText(value); }

void TField::SetAsFloat(double value) { StoreNumber(value); }

// The base path, which TDateTimeField uses, parses with FromText and then normalizes; StoreNormal
// checks writability before storing.
void TField::StoreText(const std::string& text) { StoreNormal(Normalize(FromText(text))); }

void TField::StoreNumber(double value) {
  // Checked before the conversion, so a field that may not be written raises before any work is
  // done.
  dataSet_.CheckFieldWritable(*this);
  StoreNormal(Normalize(Variant(value)));
}

void TField::StoreNormal(Variant&& value) {
  dataSet_.CheckFieldWritable(*this);
  dataSet_.StoreFieldValue(*this, std::move(value));
}

void TField::StoreNormalText(std::string_view text) {
  dataSet_.CheckFieldWritable(*this);
  // The dataset stores the text as given, with the empty text as Null, so this path needs no
  // Normalize.
  dataSet_.StoreFieldText(*this, text);
}

void TField::StoreNormalNumber(double value) {
  dataSet_.CheckFieldWritable(*this);
  dataSet_.StoreFieldNumber(*this, value);
}

Variant TField::OldValue() const { return dataSet_.OldFieldValue(index_); }

bool TField::Modified() const { return dataSet_.FieldModified(index_); }

// The readers below take the value straight from the row store where they can, since walking a
// large result reads every field of every row.

bool TField::IsNull() const { return dataSet_.CurrentStoredValue(index_).IsNullOrEmpty(); }

std::string TField::AsString() const {
  const TStoredValue stored = dataSet_.CurrentStoredValue(index_);
  // Null or Empty reads as the empty text for every field type.
  if (stored.IsNullOrEmpty()) return {};
  // A text field shows its text as it is (only TStringField has the type ftString).
  if (stored.Type() == TVarType::varString && dataType_ == TFieldType::ftString) return std::string(stored.Bytes());
  return TextOf(stored.ToVariant());
}

std::string TField::TextOf(const Variant& value) const { return value.AsString(); }

double TField::AsFloat() const {
  const TStoredValue stored = dataSet_.CurrentStoredValue(index_);
  // A double is tested first, so walking a numeric column takes one comparison per value. Null
  // reads as 0.0.
  if (stored.Type() == TVarType::varDouble) return stored.Number();
  if (stored.IsNullOrEmpty()) return 0.0;
  return stored.ToVariant().AsFloat();
}

std::int64_t TField::AsInteger() const {
  // These two build a Variant; Null reads as 0 or as a zero TDateTime.
  const Variant value = Value();
  return value.IsNullOrEmpty() ? 0 : value.AsInteger();
}

TDateTime TField::AsDateTime() const {
  const Variant value = Value();
  return value.IsNullOrEmpty() ? TDateTime{} : value.AsDateTime();
}

std::string TField::DisplayTextOf(const Variant& value) const {
  return value.IsNullOrEmpty() ? std::string() : TextOf(value);
}

const TFormatSettings& TField::FormatSettings() const { return dataSet_.FormatSettings(); }

// Empty becomes Null; any other value is kept unchanged.
Variant TField::Normalize(const Variant& value) const { return value.IsEmpty() ? Variant::Null() : value; }

void TStringField::StoreText(const std::string& text) { StoreNormalText(text); }

Variant TStringField::Normalize(const Variant& value) const {
  if (value.IsNullOrEmpty()) return Variant::Null();
  std::string text = value.AsString();
  // A string field never holds the empty text: Variant("") and Null both store as Null.
  return text.empty() ? Variant::Null() : Variant(std::move(text));
}

Variant TFloatField::Normalize(const Variant& value) const {
  if (value.IsNullOrEmpty()) return Variant::Null();
  // Text is parsed with the dataset's format settings, as typed text would be; other values go
  // through AsFloat.
  if (value.VarType() == TVarType::varString) return FromText(value.AsString());
  return Variant(value.AsFloat());
}

// FromText already yields Null or a double, so Normalize is skipped.
void TFloatField::StoreText(const std::string& text) { StoreNormal(FromText(text)); }

void TFloatField::StoreNumber(double value) { StoreNormalNumber(value); }

Variant TFloatField::FromText(const std::string& text) const {
  // Blank or whitespace-only text becomes Null rather than a parse error: "  " stores Null.
  if (Trim(text).empty()) return Variant::Null();
  return Variant(StrToFloat(text, FormatSettings()));
}

std::string TFloatField::TextOf(const Variant& value) const { return FloatToStr(value.AsFloat(), FormatSettings()); }

std::string TFloatField::DisplayTextOf(const Variant& value) const {
  if (value.IsNullOrEmpty()) return {};
  // Without a DisplayFormat the field displays the same text that AsString gives.
  if (DisplayFormat().empty()) return TextOf(value);
  return FormatFloat(DisplayFormat(), value.AsFloat(), FormatSettings());
}

Variant TDateTimeField::Normalize(const Variant& value) const {
  if (value.IsNullOrEmpty()) return Variant::Null();
  if (value.VarType() == TVarType::varString) return FromText(value.AsString());
  return Variant(value.AsDateTime());
}

Variant TDateTimeField::FromText(const std::string& text) const {
  if (Trim(text).empty()) return Variant::Null();
  return Variant(StrToDateTime(text, FormatSettings()));
}

std::string TDateTimeField::TextOf(const Variant& value) const {
  return DateTimeToStr(value.AsDateTime(), FormatSettings());
}

std::string TDateTimeField::DisplayTextOf(const Variant& value) const {
  if (value.IsNullOrEmpty()) return {};
  if (DisplayFormat().empty()) return TextOf(value);
  return FormatDateTime(DisplayFormat(), value.AsDateTime(), FormatSettings());
}

std::string TBlobField::TextOf(const Variant& value) const { return value.AsBlob().bytes; }

std::string TBlobField::DisplayTextOf(const Variant& value) const {
  // Only a marker is shown, in lower case for a Null blob and in upper case when the blob holds
  // data.
  return value.IsNullOrEmpty() ? "(blob)" : "(BLOB)";
}

Variant TBlobField::Normalize(const Variant& value) const {
  if (value.IsNullOrEmpty()) return Variant::Null();
  // Any other value is turned into a blob through AsBlob.
  return Variant(value.AsBlob());
}

std::string TMemoField::DisplayTextOf(const Variant& value) const {
  return value.IsNullOrEmpty() ? "(memo)" : "(MEMO)";
}

Variant TMemoField::Normalize(const Variant& value) const {
  if (value.IsNullOrEmpty()) return Variant::Null();
  std::string text = value.AsString();
  // Same rule as a string field: the empty text becomes Null.
  return text.empty() ? Variant::Null() : Variant(std::move(text));
}

}  // namespace vcl
