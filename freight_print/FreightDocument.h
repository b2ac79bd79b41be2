#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "freight_print/PartyTexts.h"
#include "platform/core/FormatSettings.h"

class TF_Fretes_CTRC;

namespace vcl {
class TField;
class TQuery;
}

namespace kovra::freight_print {

// The document on the host's Q_Fretes current row, read the way both layouts print it. It lives for one walk over
// the selection, which moves the list's row and never re-opens it, so each column's field is looked up by name
// once and kept.
class TFreightDocument {
 public:
  TFreightDocument(TF_Fretes_CTRC& form, const vcl::TFormatSettings& settings);
  ~TFreightDocument();
  TFreightDocument(const TFreightDocument&) = delete;
  TFreightDocument& operator=(const TFreightDocument&) = delete;

  // The list's field of that column; raises the dataset's error when there is none.
  const vcl::TField& Field(std::string_view column) const;

  // The column as the host's dataset writes it (its own date and number formats).
  std::string Text(std::string_view column) const;
  // The column read as a number (a null reads 0) and formatted by `mask` with the module's decimal separator.
  std::string Number(std::string_view column, const std::string& mask) const;
  double Float(std::string_view column) const;
  std::int64_t Integer(std::string_view column) const;
  bool IsNull(std::string_view column) const;
  // OBSERVACAO trimmed, its line breaks made blanks by the host, so that it prints on one line.
  std::string Observation() const;

  // A query on "Data_Base" of the statement in `lines` (an array that lives as long as the program, which names
  // it), made at its first use and kept until the walk ends, so that a statement run for every document is
  // prepared once.
  vcl::TQuery& Query(std::span<const char* const> lines) const;

  TPartyTexts Sender() const { return SenderTexts(*this, form_); }
  TPartyTexts Receiver() const { return ReceiverTexts(*this, form_); }

 private:
  struct TColumnHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view column) const { return std::hash<std::string_view>{}(column); }
  };

  TF_Fretes_CTRC& form_;
  const vcl::TFormatSettings& settings_;
  mutable std::unordered_map<std::string, const vcl::TField*, TColumnHash, std::equal_to<>> fields_;
  mutable std::map<const char* const*, std::unique_ptr<vcl::TQuery>> queries_;
};

// Up to `count` characters of `text` from the 1-based position `start`; nothing past its end.
std::string Copy(const std::string& text, std::size_t start, std::size_t count);

}  // namespace kovra::freight_print
