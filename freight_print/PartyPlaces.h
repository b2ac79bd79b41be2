#pragma once

#include "freight_print/FormItem.h"
#include "freight_print/PartyTexts.h"

namespace kovra::freight_print {

// Where a layout's form takes the texts of the sender or the receiver, below the name.
struct TPartyPlaces {
  TFormItem Address;
  TFormItem City;
  TFormItem State;
  TFormItem TaxNumber;
  TFormItem Registration;
};

// Places the party's texts at their places. The name goes first, by itself: the texts may have to read the rural
// property, and a page that stops there already shows the name.
void PlacePartyTexts(vcl::TRDprint& report, const TPartyPlaces& places, const TPartyTexts& texts);

}  // namespace kovra::freight_print
