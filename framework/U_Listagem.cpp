/*
 * Prints a first-generation data grid. The constructor adds a silver column header band and a
 * white 14-high detail band, and hides two inherited shapes. CriaRelatorio then adds one printed
 * column for each visible grid column through listagem::AdicionaColuna.
 */
#include "framework/U_Listagem.h"

#include "framework/ListagemColunas.h"
#include "platform/data/DataSource.h"

namespace kovra {

TF_Listagem::TF_Listagem(vcl::TComponent* AOwner) : TF_Relatorio_Default(AOwner) {
  SetName("F_Listagem");
  ColumnHeaderBand1 = new vcl::TQRBand(this, vcl::TQRBandType::rbColumnHeader);
  ColumnHeaderBand1->SetName("ColumnHeaderBand1");
  ColumnHeaderBand1->SetColor(listagem::kPrataCabecalho);
  ColumnHeaderBand1->SetHeight(18);
  DetailBand1 = new vcl::TQRBand(this, vcl::TQRBandType::rbDetail);
  DetailBand1->SetName("DetailBand1");
  DetailBand1->SetColor(vcl::clWhite);
  DetailBand1->SetHeight(14);
  DetailBand1->SetFont(vcl::TFont{"Arial", 9, 0, vcl::clBlack});  // 12 pixels
  QRShape1->SetVisible(false);
  QRShape2->SetVisible(false);
}

void TF_Listagem::CriaRelatorio(vcl::TDBGrid* Grid) {
  vcl::TDataSet* dataSet = Grid->DataSource() ? Grid->DataSource()->DataSet() : nullptr;
  SetDataSet(dataSet);
  // A grid without a data source leaves the report with no data set and no columns.
  if (!dataSet) return;
  const listagem::TBandasListagem bandas{*this, *ColumnHeaderBand1, *DetailBand1,
                                         {QRLabel5, QRSysData1, QRLabel6, QRSysData2}};
  for (int i = 0; i < Grid->ColumnCount(); ++i) {
    const vcl::TColumn& column = Grid->Columns(i);
    if (!column.Visible()) continue;
    // The result is ignored. A column that does not fit is dropped, and the next visible column
    // tries the same position.
    listagem::AdicionaColuna(bandas, dataSet,
                             {column.TitleCaption(), column.Width(), column.FieldName(), column.TitleAlignment(),
                              column.Alignment()});
  }
}

}  // namespace kovra
