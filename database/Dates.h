#pragma once

#include "platform/core/Variant.h"

namespace kovra::database {

// The day `day`/`month`/`year` (proleptic Gregorian) at midnight.
vcl::TDateTime DateOf(int year, int month, int day);

// Today's date on this machine's clock, at midnight: the server date of the embedded database.
vcl::TDateTime Today();

}  // namespace kovra::database
