#include "freight_print/FreightDocument.h"

#include "host/fretes/FretesCtrc.h"
#include "platform/core/FormatFloat.h"
#include "platform/core/StrUtils.h"

namespace kovra::freight_print {

std::string TFreightDocument::Text(std::string_view column) const {
  return form_.Q_Fretes->FieldByName(column).AsString();
}

std::string TFreightDocument::Number(std::string_view column, const std::string& mask) const {
  return vcl::FormatFloat(mask, form_.Q_Fretes->FieldByName(column).AsFloat(), settings_);
}

double TFreightDocument::Float(std::string_view column) const {
  return form_.Q_Fretes->FieldByName(column).AsFloat();
}

std::int64_t TFreightDocument::Integer(std::string_view column) const {
  return form_.Q_Fretes->FieldByName(column).AsInteger();
}

bool TFreightDocument::IsNull(std::string_view column) const { return form_.Q_Fretes->FieldByName(column).IsNull(); }

std::string TFreightDocument::Observation() const { return form_.RetiraQuebrasLinha(vcl::Trim(Text("OBSERVACAO"))); }

std::string Copy(const std::string& text, std::size_t start, std::size_t count) {
  if (start < 1 || start > text.size()) return {};
  return text.substr(start - 1, count);
}

}  // namespace kovra::freight_print
