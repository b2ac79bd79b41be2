#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "freight_print/PartyTexts.h"
#include "platform/core/FormatSettings.h"

class TF_Fretes_CTRC;

namespace kovra::freight_print {

// The document on the host's Q_Fretes current row, read the way both layouts print it.
class TFreightDocument {
 public:
  TFreightDocument(TF_Fretes_CTRC& form, const vcl::TFormatSettings& settings) : form_(form), settings_(settings) {}

  // The column as the host's dataset writes it (its own date and number formats).
  std::string Text(std::string_view column) const;
  // The column read as a number (a null reads 0) and formatted by `mask` with the module's decimal separator.
  std::string Number(std::string_view column, const std::string& mask) const;
  double Float(std::string_view column) const;
  std::int64_t Integer(std::string_view column) const;
  bool IsNull(std::string_view column) const;
  // OBSERVACAO trimmed, its line breaks made blanks by the host, so that it prints on one line.
  std::string Observation() const;

  TPartyTexts Sender() const { return SenderTexts(form_); }
  TPartyTexts Receiver() const { return ReceiverTexts(form_); }

 private:
  TF_Fretes_CTRC& form_;
  const vcl::TFormatSettings& settings_;
};

// Up to `count` characters of `text` from the 1-based position `start`; nothing past its end.
std::string Copy(const std::string& text, std::size_t start, std::size_t count);

}  // namespace kovra::freight_print
