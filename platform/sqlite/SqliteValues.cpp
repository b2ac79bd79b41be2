/*
 * Converts values between Variant and SQLite following Oracle's rules. Every conversion goes
 * through one Deliver switch, which turns a Variant into exactly one of five sink calls: Null,
 * Integer, Double, Text or Blob. Three sinks send those calls to a statement parameter, to a
 * function result, or into a BoundValue that is kept for later. The SetBound functions fill a
 * BoundValue once, and BindBoundValue binds it on each run, letting SQLite read its bytes in place
 * when the caller allows. Reading back, ValueToVariant makes every number a double and empty text
 * NULL, while ValueText gives a value's text.
 */
#include "platform/sqlite/SqliteValues.h"

#include <cmath>

#include "platform/sqlite/OracleDates.h"
#include "platform/sqlite/OracleNumbers.h"

namespace vcl::sqlite {
namespace {

// A whole number goes as an integer, so that a text column stores 5 as '5', as Oracle does.
template <typename Sink>
void DeliverNumber(double v, Sink&& sink) {
  // A whole number within the limit goes as an integer: 5.0 becomes Integer(5), while 2.5 goes as
  // a double. So does 1e16, which fails the magnitude test, and NaN, which fails the trunc
  // comparison. Infinity passes the trunc test but fails the fabs test.
  if (std::trunc(v) == v && std::fabs(v) < 9.0e15) {
    sink.Integer(static_cast<sqlite3_int64>(v));
  } else {
    sink.Double(v);
  }
}

template <typename Sink>
void Deliver(const Variant& value, Sink&& sink) {
  // Empty and Null both bind as NULL, and a Boolean becomes 1 or 0.
  switch (value.VarType()) {
    case TVarType::varEmpty:
    case TVarType::varNull: sink.Null(); break;
    case TVarType::varBoolean: sink.Integer(value.AsBoolean() ? 1 : 0); break;
    case TVarType::varInteger: sink.Integer(value.AsInteger()); break;
    case TVarType::varDouble: DeliverNumber(value.AsFloat(), sink); break;
    case TVarType::varDate: sink.Text(DateToText(value.AsDateTime())); break;
    case TVarType::varString:
      // Only text is turned into NULL when empty. An empty blob still reaches sink.Blob.
      if (value.Bytes().empty()) {
        sink.Null();
      } else {
        sink.Text(value.Bytes());
      }
      break;
    case TVarType::varBlob: sink.Blob(value.Bytes()); break;
  }
}

struct BindSink {
  sqlite3_stmt* statement;
  int index;
  void Null() { sqlite3_bind_null(statement, index); }
  void Integer(sqlite3_int64 v) { sqlite3_bind_int64(statement, index, v); }
  void Double(double v) { sqlite3_bind_double(statement, index, v); }
  // SQLITE_TRANSIENT makes SQLite copy the bytes before returning, so the Variant's storage may
  // change right after the call.
  void Text(std::string_view s) { sqlite3_bind_text64(statement, index, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8); }
  void Blob(std::string_view b) { sqlite3_bind_blob64(statement, index, b.data(), b.size(), SQLITE_TRANSIENT); }
};

struct ResultSink {
  sqlite3_context* context;
  void Null() { sqlite3_result_null(context); }
  void Integer(sqlite3_int64 v) { sqlite3_result_int64(context, v); }
  void Double(double v) { sqlite3_result_double(context, v); }
  void Text(std::string_view s) { sqlite3_result_text64(context, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8); }
  void Blob(std::string_view b) { sqlite3_result_blob64(context, b.data(), b.size(), SQLITE_TRANSIENT); }
};

// Double and Text write their fields directly. Calling SetBoundNumber from Double would recurse,
// because SetBoundNumber comes back here through DeliverNumber. Text stores its bytes as given,
// without SetBoundText's empty-to-NULL rule.
struct BoundSink {
  BoundValue& bound;
  void Null() { SetBoundNull(bound); }
  void Integer(sqlite3_int64 v) { SetBoundInteger(bound, v); }
  void Double(double v) {
    bound.kind = BoundValue::Kind::Double;
    bound.number = v;
  }
  void Text(std::string_view s) {
    bound.kind = BoundValue::Kind::Text;
    bound.bytes.assign(s);
  }
  void Blob(std::string_view b) { SetBoundBlob(bound, b); }
};

}  // namespace

void SetBoundValue(BoundValue& bound, const Variant& value) { Deliver(value, BoundSink{bound}); }

void SetBoundNull(BoundValue& bound) { bound.kind = BoundValue::Kind::Null; }

void SetBoundInteger(BoundValue& bound, sqlite3_int64 value) {
  bound.kind = BoundValue::Kind::Integer;
  bound.integer = value;
}

// Goes through DeliverNumber, so 3.0 is stored as Integer 3 and 3.5 as Double.
void SetBoundNumber(BoundValue& bound, double value) { DeliverNumber(value, BoundSink{bound}); }

void SetBoundText(BoundValue& bound, std::string_view text) {
  if (text.empty()) {
    SetBoundNull(bound);
    return;
  }
  bound.kind = BoundValue::Kind::Text;
  bound.bytes.assign(text);
}

// The date is stored as its text, through BoundSink.Text, so no empty check is applied.
void SetBoundDate(BoundValue& bound, TDateTime value) { BoundSink{bound}.Text(DateToText(value)); }

void SetBoundBlob(BoundValue& bound, std::string_view bytes) {
  bound.kind = BoundValue::Kind::Blob;
  bound.bytes.assign(bytes);
}

void BindBoundValue(sqlite3_stmt* statement, int index, const BoundValue& bound, bool bytesStayPut) {
  // With SQLITE_STATIC, SQLite keeps a pointer into bound.bytes. Rebinding new text into the same
  // BoundValue before the statement has run could move or change those bytes under it.
  const auto keep = bytesStayPut ? SQLITE_STATIC : SQLITE_TRANSIENT;
  switch (bound.kind) {
    case BoundValue::Kind::Null: sqlite3_bind_null(statement, index); break;
    case BoundValue::Kind::Integer: sqlite3_bind_int64(statement, index, bound.integer); break;
    case BoundValue::Kind::Double: sqlite3_bind_double(statement, index, bound.number); break;
    case BoundValue::Kind::Text:
      sqlite3_bind_text64(statement, index, bound.bytes.data(), bound.bytes.size(), keep, SQLITE_UTF8);
      break;
    case BoundValue::Kind::Blob: sqlite3_bind_blob64(statement, index, bound.bytes.data(), bound.bytes.size(), keep); break;
  }
}

// Parameters and function results share Deliver, so both follow the same conversions.
void BindVariant(sqlite3_stmt* statement, int index, const Variant& value) { Deliver(value, BindSink{statement, index}); }

void ResultVariant(sqlite3_context* context, const Variant& value) { Deliver(value, ResultSink{context}); }

Variant ValueToVariant(sqlite3_value* value) {
  switch (sqlite3_value_type(value)) {
    // SQLite integers come back as double, so 7 becomes the double 7.0.
    case SQLITE_INTEGER: return static_cast<double>(sqlite3_value_int64(value));
    case SQLITE_FLOAT: return sqlite3_value_double(value);
    case SQLITE_TEXT: {
      // sqlite3_value_text is called before sqlite3_value_bytes, so the size is that of the UTF-8
      // text just fetched. Zero-length text then becomes NULL.
      const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
      const int size = sqlite3_value_bytes(value);
      if (size == 0) return Variant::Null();
      return std::string(text, static_cast<std::size_t>(size));
    }
    case SQLITE_BLOB: {
      const auto* bytes = static_cast<const char*>(sqlite3_value_blob(value));
      return TBlob{std::string(bytes, static_cast<std::size_t>(sqlite3_value_bytes(value)))};
    }
    // Reached for SQLITE_NULL.
    default: return Variant::Null();
  }
}

std::string ValueText(sqlite3_value* value) {
  switch (sqlite3_value_type(value)) {
    // An integer gives its plain digits, for example 42 gives "42". A float goes through
    // NumberToText, and text or blob are read as text.
    case SQLITE_INTEGER: return std::to_string(sqlite3_value_int64(value));
    case SQLITE_FLOAT: return NumberToText(sqlite3_value_double(value));
    case SQLITE_NULL: return {};
    default: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
      return std::string(text, static_cast<std::size_t>(sqlite3_value_bytes(value)));
    }
  }
}

}  // namespace vcl::sqlite
