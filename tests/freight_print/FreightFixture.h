#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "freight_print/FreightPrintJob.h"
#include "host/fretes/HostFretesForm.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/Variant.h"
#include "platform/data/Database.h"
#include "platform/ui/CellDocument.h"
#include "platform/ui/ScriptedWindowSystem.h"
#include "tests/support/TestDatabase.h"

namespace kovra::freight_print::testing {

using TColumnValues = std::map<std::string, vcl::Variant>;

// The columns of one freight document that differ from the fixture's ordinary document.
struct TFrete {
  int Numero = 1;
  TColumnValues Columns;
};

// A database of its own per test with just the rows the freight documents need: one company, a few parties
// (plain, rural with and without a CNPJ of its own, a consignee, a driver), a carrier, the cargo nature, two
// invoices (the transported one, 900, and the freight's own, 901) and the collection kinds "AV", "BL" and "CH".
// The host's list form runs on it as the host's would, with the comma as decimal separator.
class FreightTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void Exec(const std::string& sql, const TColumnValues& params = {});
  void InsertFrete(const TFrete& frete);
  // A receivable of the collection kind `especieCobranca` (1 "AV", 2 "BL", 3 "CH") linked to invoice `nota`.
  void InsertReceivable(int titulo, int especieCobranca, int nota = 901);

  // Refreshes the host's list and selects the documents of these numbers, clicked in this order.
  void Select(const std::vector<int>& numeros);
  // Runs the job with the layout and returns the previewed document; a failure of the job propagates after
  // the preview was captured.
  vcl::TCellDocument Print(const TFreightLayout& layout);

  vcl::TFormatSettings settings_;
  // "Data_Base" is the module's database.
  vcl::test::TestDatabase database_{"freight", vcl::test::TestContents::Schema};
  vcl::TDatabase hostDatabase_;
  std::unique_ptr<host::THostFretesForm> form_;
  vcl::TScriptedWindowSystem* windows_ = nullptr;
};

// The text placed at that line and column of a page, if any (the last one placed there).
std::optional<std::string> TextAt(const vcl::TCellPage& page, int line, int column);

}  // namespace kovra::freight_print::testing
