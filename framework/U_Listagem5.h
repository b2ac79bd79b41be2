#pragma once

#include <string>

#include "framework/U_Relatorio_Default5.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/cxGrid.h"

namespace kovra {

// The printed listing of the second generation, over a data grid (all its columns) or a view of the grid pack (a
// table view prints its hidden columns too, a banded view only the visible ones). Numbers are right-justified, and
// from a view also texts and dates.
class TF_Listagem5 : public TF_Relatorio_Default5 {
 public:
  explicit TF_Listagem5(vcl::TComponent* AOwner);
  std::string ClassName() const override { return "TF_Listagem5"; }

  void CriaRelatorio(vcl::TDBGrid* Grid);
  void CriaRelatorio(vcl::TcxGridDBTableView* cxGridTV);
  void CriaRelatorio(vcl::TcxGridDBBandedTableView* cxGridBDTV);

  vcl::TQRBand* ColumnHeaderBand1 = nullptr;
  vcl::TQRBand* DetailBand1 = nullptr;

 private:
  void CriaRelatorioDaVisao(vcl::TcxGridDBTableView& visao, bool somenteVisiveis);
  void AdicionaColuna(vcl::TDataSet* dataSet, const std::string& titulo, int largura, const std::string& campo,
                      vcl::TAlignment alinhamento);
};

}  // namespace kovra
