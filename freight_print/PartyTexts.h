#pragma once

#include <string>

class TF_Fretes_CTRC;

namespace kovra::freight_print {

class TFreightDocument;

// What a layout prints of the sender or the receiver below the name: the address line, city, state, tax number
// and registration, taken from the party's registered data or, for a rural property, from the property.
struct TPartyTexts {
  std::string Address;
  std::string City;
  std::string State;
  std::string TaxNumber;
  std::string Registration;
  bool Rural = false;
};

// The sender of the document on Q_Fretes' current row. A rural sender re-opens the form's Q_PropriedadeRural.
TPartyTexts SenderTexts(const TFreightDocument& document, TF_Fretes_CTRC& form);
// The receiver, where a delivery address, city or state typed on the document wins, each by itself, over the
// registered one and over the property's. A rural receiver re-opens Q_PropriedadeRural.
TPartyTexts ReceiverTexts(const TFreightDocument& document, TF_Fretes_CTRC& form);

}  // namespace kovra::freight_print
