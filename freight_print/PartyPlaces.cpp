/*
 * Places the party's address, city, state, tax number and registration, each at its own form item
 * through Place, so each text follows its item's alignment and font.
 */
#include "freight_print/PartyPlaces.h"

namespace kovra::freight_print {

void PlacePartyTexts(vcl::TRDprint& report, const TPartyPlaces& places, const TPartyTexts& texts) {
  Place(report, places.Address, texts.Address);
  Place(report, places.City, texts.City);
  Place(report, places.State, texts.State);
  Place(report, places.TaxNumber, texts.TaxNumber);
  Place(report, places.Registration, texts.Registration);
}

}  // namespace kovra::freight_print
