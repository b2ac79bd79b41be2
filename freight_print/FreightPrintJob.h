#pragma once

#include <functional>
#include <vector>

#include "freight_print/FormItem.h"
#include "freight_print/FreightDocument.h"
#include "platform/print/RDprint.h"

class TF_Fretes_CTRC;

namespace kovra::freight_print {

// What distinguishes one client's pre-printed form: its number of lines, the places of its items and how one
// document is placed on them.
struct TFreightLayout {
  int Lines = 0;
  std::vector<TFormItem> Items;
  std::function<void(vcl::TRDprint& report, const TFreightDocument& document)> PlaceDocument;
};

// The form the host's variable refers to; raises vcl::Exception when there is none.
TF_Fretes_CTRC& HostForm(TF_Fretes_CTRC** FormRef);

// The geometry every freight form shares.
inline constexpr int kFormColumns = 140;

// Sets the report to the layout's geometry and gives it the outline of the layout's form.
void SetGeometry(vcl::TRDprint& report, const TFreightLayout& layout);

// Prints every document selected in the host's grid, in the dataset's order, one page each, named after the
// document for the preview, with the host's RDprint1 set to the layout's geometry (left so afterwards). Printed
// without the preview, each page goes to the port as the next document starts, and a cancelled progress ends the
// walk. Whatever happens the report is closed (previewed or printed, with the pages placed so far) and the host's
// list refreshed; then the first failure propagates.
void PrintFreightDocuments(TF_Fretes_CTRC& form, const TFreightLayout& layout, const vcl::TFormatSettings& settings);

}  // namespace kovra::freight_print
