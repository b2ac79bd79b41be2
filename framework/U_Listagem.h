#pragma once

#include <string>

#include "framework/U_Relatorio_Default.h"
#include "platform/ui/DBGrids.h"

namespace kovra {

// The printed listing of a data grid of the first generation: one column for each visible grid column, with its
// title, width and alignments, over the grid's data set. Created for one print request by the list form's print
// button, which sets QRLabel1 to "Listagem " and its caption, previews it and frees it.
class TF_Listagem : public TF_Relatorio_Default {
 public:
  explicit TF_Listagem(vcl::TComponent* AOwner);
  std::string ClassName() const override { return "TF_Listagem"; }

  void CriaRelatorio(vcl::TDBGrid* Grid);

  vcl::TQRBand* ColumnHeaderBand1 = nullptr;
  vcl::TQRBand* DetailBand1 = nullptr;
};

}  // namespace kovra
