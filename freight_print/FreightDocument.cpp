/*
 * Reads the current freight-document row for the layouts through two caches. One caches fields
 * looked up by name in the host's Q_Fretes, once per column. The other caches queries built once
 * per statement array, keyed by the array's address. All the typed readers go through Field, so a
 * missing column raises the same way for each of them.
 */
#include "freight_print/FreightDocument.h"

#include "host/fretes/FretesCtrc.h"
#include "platform/core/FormatFloat.h"
#include "platform/core/StrUtils.h"

namespace kovra::freight_print {

TFreightDocument::TFreightDocument(TF_Fretes_CTRC& form, const vcl::TFormatSettings& settings)
    : form_(form), settings_(settings) {}

TFreightDocument::~TFreightDocument() = default;

vcl::TQuery& TFreightDocument::Query(std::span<const char* const> lines) const {
  // The key is the array's address, not its text, so the same statement held in two arrays makes
  // two queries.
  std::unique_ptr<vcl::TQuery>& query = queries_[lines.data()];
  // A kept query comes back as it was left, so its parameters and open state carry over to the
  // next document.
  if (query) return *query;
  query = std::make_unique<vcl::TQuery>();
  query->SetDatabaseName("Data_Base");
  for (const char* line : lines) query->SQL().Add(line);
  return *query;
}

const vcl::TField& TFreightDocument::Field(std::string_view column) const {
  // The lookup takes a string_view directly; a std::string key is built only when a field is first
  // stored.
  if (const auto kept = fields_.find(column); kept != fields_.end()) return *kept->second;
  const vcl::TField& field = form_.Q_Fretes->FieldByName(column);
  fields_.emplace(column, &field);
  return field;
}

std::string TFreightDocument::Text(std::string_view column) const { return Field(column).AsString(); }

std::string TFreightDocument::Number(std::string_view column, const std::string& mask) const {
  return vcl::FormatFloat(mask, Field(column).AsFloat(), settings_);
}

double TFreightDocument::Float(std::string_view column) const { return Field(column).AsFloat(); }

std::int64_t TFreightDocument::Integer(std::string_view column) const { return Field(column).AsInteger(); }

bool TFreightDocument::IsNull(std::string_view column) const { return Field(column).IsNull(); }

std::string TFreightDocument::Observation() const { return form_.RetiraQuebrasLinha(vcl::Trim(Text("OBSERVACAO"))); }

std::string Copy(const std::string& text, std::size_t start, std::size_t count) {
  // Position 0 or a position past the end gives an empty text; otherwise substr caps the count at
  // what remains, so Copy("abcde", 4, 10) gives "de".
  if (start < 1 || start > text.size()) return {};
  return text.substr(start - 1, count);
}

}  // namespace kovra::freight_print
