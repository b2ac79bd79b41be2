/*
 * Writes all demo data in one InTransaction call: reference rows first, as later parts use their
 * keys, then commission and freight, sharing one constant-seeded DemoRandom.
 */
#include "database/DemoData.h"

#include "database/Database.h"
#include "database/Sql.h"

namespace kovra::database {

void FillDemoData(vcl::IDriverConnection& connection, const DemoScale& scale) {
  demo::DemoRandom random(20250630);
  InTransaction(connection, [&] {
    demo::WriteReferenceData(connection, random);
    demo::WriteCommissionTypes(connection, random, scale.CommissionTypes);
    demo::WriteFreight(connection, random, scale.FreightDocuments);
  });
}

}  // namespace kovra::database
