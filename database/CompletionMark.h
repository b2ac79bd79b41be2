#pragma once

#include "platform/data/Driver.h"

namespace kovra::database {

// The mark of a finished creation: written last, in a table of its own, so that a database whose creation stopped
// half-way has none.
void MarkComplete(vcl::IDriverConnection& connection);
bool IsComplete(vcl::IDriverConnection& connection);

}  // namespace kovra::database
