#include "FreightFixture.h"
#include "freight_print/layouts/U_Impressao_Frete_CTRC_Tolvesk.h"

namespace kovra::freight_print::testing {
namespace {

using vcl::TCellFont;
using vcl::TCellPlacement;

class TolveskLayoutTest : public FreightTest {};

TEST_F(TolveskLayoutTest, PlacesEveryItemOfAnOrdinaryDocument) {
  InsertFrete({1, {}});
  Select({1});
  const vcl::TCellDocument document = Print(TolveskLayout());
  ASSERT_EQ(document.Pages.size(), 1u);
  for (const auto& p : document.Pages[0].Placements)
    std::cout << p.Line << "\t" << p.Column << "\t" << static_cast<int>(p.Font) << "\t" << p.Text << "\n";
}

}  // namespace
}  // namespace kovra::freight_print::testing
