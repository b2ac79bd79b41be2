#pragma once

#include <ostream>
#include <string>

namespace kovra::host {

// Writes the SOAP registries of the process as the integrators of the host read them: unit by unit, each port type
// with its namespace, SOAP action, style, encoding, address and operations with their XML information, then the
// unit's data types and the item names of its array properties. With a port type, only that one. Returns false
// when no port type of that name is registered.
bool WriteCatalogue(std::ostream& out, const std::string& portType = {});

}  // namespace kovra::host
