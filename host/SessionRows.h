#pragma once

#include <string>
#include <vector>

#include "platform/core/Variant.h"
#include "platform/data/Driver.h"

namespace kovra::host {

// What the host hands over to the module and to the database's routines through kovra.kovra_session, a table
// private to the host's connection. Rows whose name begins with *BDE* become the module's database parameters,
// in the order of their NValue.
struct TSessionRow {
  std::string Name;
  vcl::Variant CValue;
  vcl::Variant NValue;
};

// The rows of a host session: the module's parameters LANGUAGE (only when a language is given), DEFAULT COMPANY
// and USER NAME, and the user the database works for (USUARIO) when one is named.
std::vector<TSessionRow> HostSessionRows(const std::string& language, const std::string& defaultCompany,
                                         const std::string& user);

void WriteSessionRows(vcl::IDriverConnection& connection, const std::vector<TSessionRow>& rows);

// How many rows for the module's database are waiting in the session.
int PendingModuleRows(vcl::IDriverConnection& connection);

}  // namespace kovra::host
