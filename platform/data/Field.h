#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/FormatSettings.h"
#include "platform/core/Variant.h"
#include "platform/data/Driver.h"

namespace vcl {

class TDataSet;

// One column of a dataset. Reads show the current record (the edit buffer while editing or
// inserting); writes are accepted only while the dataset edits or inserts. A Null reads as the
// empty text, 0 or date 0, as the platform's fields always did.
class TField {
 public:
  TField(TDataSet& dataSet, const TColumnInfo& column, int index);
  virtual ~TField() = default;
  TField(const TField&) = delete;
  TField& operator=(const TField&) = delete;

  // Builds the field class that matches the column's declared type.
  static std::unique_ptr<TField> Create(TDataSet& dataSet, const TColumnInfo& column, int index);

  virtual std::string ClassName() const = 0;

  TDataSet& DataSet() const { return dataSet_; }
  const std::string& FieldName() const { return fieldName_; }
  TFieldType DataType() const { return dataType_; }
  int Size() const { return size_; }
  int Index() const { return index_; }

  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool value) { readOnly_ = value; }
  bool Required() const { return required_; }
  void SetRequired(bool value) { required_ = value; }
  const std::string& DisplayFormat() const { return displayFormat_; }
  void SetDisplayFormat(std::string value) { displayFormat_ = std::move(value); }

  // The value of the current record: the edit buffer while editing or inserting.
  // (Defined in DataSet.h.)
  inline Variant Value() const;
  void SetValue(const Variant& value);
  // The value as read from the database, before any cached change (Null for an inserted record).
  Variant OldValue() const;
  // The value the record will be written with.
  Variant NewValue() const { return Value(); }

  bool IsNull() const;
  void Clear() { SetValue(Variant::Null()); }
  // True once a value was written into the record being edited or inserted.
  bool Modified() const;

  Variant AsVariant() const { return Value(); }
  void SetAsVariant(const Variant& value) { SetValue(value); }
  // Numbers and dates as text by the format settings of the dataset.
  std::string AsString() const;
  void SetAsString(const std::string& value);
  double AsFloat() const;
  void SetAsFloat(double value);
  std::int64_t AsInteger() const;
  void SetAsInteger(std::int64_t value) { SetValue(Variant(value)); }
  TDateTime AsDateTime() const;
  void SetAsDateTime(TDateTime value) { SetValue(Variant(value)); }

  // Text for a grid or a label; the DisplayFormat is applied where the class knows one.
  std::string DisplayText() const { return DisplayTextOf(Value()); }
  // The same text for any value of this field, so that a grid can show rows other than the current one.
  virtual std::string DisplayTextOf(const Variant& value) const;

  // Brings a value into the form this field stores (a number for a float field, and so on);
  // raises EConvertError when it cannot be.
  virtual Variant Normalize(const Variant& value) const;

 protected:
  // The text of a value that is not Null.
  virtual std::string TextOf(const Variant& value) const;
  virtual Variant FromText(const std::string& text) const { return Variant(text); }
  // What SetAsString and SetAsFloat store: the Normalize of what FromText or the number gives.
  // A class that knows its form writes it into the record straight, without a Variant (a form is
  // filled field after field, cached inserts field after field of row after row). A text that is
  // no value of the field fails before the dataset's state is looked at, a number after.
  virtual void StoreText(const std::string& text);
  virtual void StoreNumber(double value);
  // Write a value already in this field's form into the record being edited or inserted.
  void StoreNormal(Variant&& value);
  void StoreNormalText(std::string_view text);  // the empty text is Null
  void StoreNormalNumber(double value);
  const TFormatSettings& FormatSettings() const;

 private:
  TDataSet& dataSet_;
  std::string fieldName_;
  TFieldType dataType_;
  int size_;
  int index_;
  bool readOnly_ = false;
  bool required_ = false;
  std::string displayFormat_;
};

// Text. The empty text is stored as Null, as the Oracle database does.
class TStringField : public TField {
 public:
  using TField::TField;
  std::string ClassName() const override { return "TStringField"; }
  Variant Normalize(const Variant& value) const override;

 protected:
  void StoreText(const std::string& text) override;
};

// Every number, since the connection runs with integers and BCD off.
class TFloatField : public TField {
 public:
  using TField::TField;
  std::string ClassName() const override { return "TFloatField"; }
  // FormatFloat by DisplayFormat when there is one.
  std::string DisplayTextOf(const Variant& value) const override;
  Variant Normalize(const Variant& value) const override;

 protected:
  std::string TextOf(const Variant& value) const override;
  Variant FromText(const std::string& text) const override;
  void StoreText(const std::string& text) override;
  void StoreNumber(double value) override;
};

class TDateTimeField : public TField {
 public:
  using TField::TField;
  std::string ClassName() const override { return "TDateTimeField"; }
  // FormatDateTime by DisplayFormat when there is one.
  std::string DisplayTextOf(const Variant& value) const override;
  Variant Normalize(const Variant& value) const override;

 protected:
  std::string TextOf(const Variant& value) const override;
  Variant FromText(const std::string& text) const override;
};

// Raw bytes (an image, for instance).
class TBlobField : public TField {
 public:
  using TField::TField;
  std::string ClassName() const override { return "TBlobField"; }
  std::string DisplayTextOf(const Variant& value) const override;
  Variant Normalize(const Variant& value) const override;

 protected:
  std::string TextOf(const Variant& value) const override;
};

// Long text.
class TMemoField : public TBlobField {
 public:
  using TBlobField::TBlobField;
  std::string ClassName() const override { return "TMemoField"; }
  std::string DisplayTextOf(const Variant& value) const override;
  Variant Normalize(const Variant& value) const override;
};

}  // namespace vcl
