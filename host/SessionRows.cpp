/*
 * Builds the rows the host hands over through KOVRA.KOVRA_SESSION, inserts them on the host's
 * connection, and counts the module rows still in the table.
 */
#include "host/SessionRows.h"

namespace kovra::host {

std::vector<TSessionRow> HostSessionRows(const std::string& language, const std::string& defaultCompany,
                                         const std::string& user) {
  std::vector<TSessionRow> rows;
  const auto addModuleRow = [&rows](const std::string& name, const std::string& value) {
    // NValue numbers module rows 1, 2, 3 in push order. With a language, LANGUAGE is 1, DEFAULT
    // COMPANY 2 and USER NAME 3. Without one, DEFAULT COMPANY is 1.
    rows.push_back({"*BDE*" + name, value, static_cast<int>(rows.size()) + 1});
  };
  if (!language.empty()) addModuleRow("LANGUAGE", language);
  addModuleRow("DEFAULT COMPANY", defaultCompany);
  if (!user.empty()) {
    addModuleRow("USER NAME", user);
    // USUARIO has no *BDE* prefix, so it is not a module parameter, and its NValue is Null.
    rows.push_back({"USUARIO", user, vcl::Variant::Null()});
  }
  return rows;
}

void WriteSessionRows(vcl::IDriverConnection& connection, const std::vector<TSessionRow>& rows) {
  // Prepared once and rebound for each row.
  auto insert = connection.Prepare("INSERT INTO KOVRA.KOVRA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:name, :c_value, :n_value)");
  for (const TSessionRow& row : rows) {
    insert->Bind("name", row.Name);
    insert->Bind("c_value", row.CValue);
    insert->Bind("n_value", row.NValue);
    insert->Execute();
  }
}

int PendingModuleRows(vcl::IDriverConnection& connection) {
  // In LIKE only '%' is a wildcard and '*' is literal, so this counts names that begin with *BDE*.
  auto count = connection.Prepare("SELECT COUNT(*) FROM KOVRA.KOVRA_SESSION WHERE NAME LIKE '*BDE*%'");
  count->Execute();
  count->Fetch();
  return static_cast<int>(count->Value(0).AsInteger());
}

}  // namespace kovra::host
