/*
 * Prints a second-generation grid: either a plain data grid, or a table view or a banded view.
 * Each source column becomes a printed column whose title and data share one alignment, chosen by
 * the field's type. TF_Listagem5::AdicionaColuna passes each column to the shared
 * listagem::AdicionaColuna together with this report's bands and its moving footer items.
 */
#include "framework/U_Listagem5.h"

#include <initializer_list>

#include "framework/ListagemColunas.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"

namespace kovra {

namespace {

using vcl::TFieldType;

// Numbers print right-justified; from a view of the grid pack texts and dates too.
vcl::TAlignment AlinhamentoPorTipo(const vcl::TField* field, std::initializer_list<TFieldType> aDireita) {
  // A column whose field name the data set does not have prints left-justified.
  if (!field) return vcl::TAlignment::taLeftJustify;
  for (TFieldType type : aDireita)
    if (field->DataType() == type) return vcl::TAlignment::taRightJustify;
  return vcl::TAlignment::taLeftJustify;
}

constexpr std::initializer_list<TFieldType> kNumericos = {TFieldType::ftFloat};
// Example: a string field prints left-justified from a data grid but right-justified from a view.
constexpr std::initializer_list<TFieldType> kDaVisao = {TFieldType::ftFloat, TFieldType::ftString,
                                                         TFieldType::ftDateTime};

}  // namespace

TF_Listagem5::TF_Listagem5(vcl::TComponent* AOwner) : TF_Relatorio_Default5(AOwner) {
  SetName("F_Listagem5");
  ColumnHeaderBand1 = new vcl::TQRBand(this, vcl::TQRBandType::rbColumnHeader);
  ColumnHeaderBand1->SetName("ColumnHeaderBand1");
  ColumnHeaderBand1->SetColor(listagem::kPrataCabecalho);
  ColumnHeaderBand1->SetHeight(20);
  DetailBand1 = new vcl::TQRBand(this, vcl::TQRBandType::rbDetail);
  DetailBand1->SetName("DetailBand1");
  DetailBand1->SetColor(vcl::clWhite);
  DetailBand1->SetHeight(17);
  QRShape2->SetVisible(false);
  ShapeRodape->SetVisible(false);
}

void TF_Listagem5::AdicionaColuna(vcl::TDataSet* dataSet, const std::string& titulo, int largura,
                                  const std::string& campo, vcl::TAlignment alinhamento) {
  const listagem::TBandasListagem bandas{*this, *ColumnHeaderBand1, *DetailBand1,
                                         {QRLabel5, QRSysData1, QRLabel6, QRSysData2}};
  // The result is dropped here too. A column too wide even for a landscape page is left out, and
  // the next column takes its place.
  listagem::AdicionaColuna(bandas, dataSet, {titulo, largura, campo, alinhamento, alinhamento});
}

void TF_Listagem5::CriaRelatorio(vcl::TDBGrid* Grid) {
  vcl::TDataSet* dataSet = Grid->DataSource() ? Grid->DataSource()->DataSet() : nullptr;
  SetDataSet(dataSet);
  if (!dataSet) return;
  // Unlike the first generation, this also prints hidden grid columns.
  for (int i = 0; i < Grid->ColumnCount(); ++i) {
    const vcl::TColumn& column = Grid->Columns(i);
    AdicionaColuna(dataSet, column.TitleCaption(), column.Width(), column.FieldName(),
                   AlinhamentoPorTipo(dataSet->FindField(column.FieldName()), kNumericos));
  }
}

void TF_Listagem5::CriaRelatorioDaVisao(vcl::TcxGridDBTableView& visao, bool somenteVisiveis) {
  vcl::TDataSet* dataSet = visao.DataSource() ? visao.DataSource()->DataSet() : nullptr;
  SetDataSet(dataSet);
  if (!dataSet) return;
  for (int i = 0; i < visao.ColumnCount(); ++i) {
    const vcl::TcxGridDBColumn& column = visao.Columns(i);
    if (somenteVisiveis && !column.Visible()) continue;
    AdicionaColuna(dataSet, column.Caption(), column.Width(), column.FieldName(),
                   AlinhamentoPorTipo(dataSet->FindField(column.FieldName()), kDaVisao));
  }
}

// A table view prints all of its columns, hidden ones included, while a banded view prints only
// the visible ones.
void TF_Listagem5::CriaRelatorio(vcl::TcxGridDBTableView* cxGridTV) { CriaRelatorioDaVisao(*cxGridTV, false); }

void TF_Listagem5::CriaRelatorio(vcl::TcxGridDBBandedTableView* cxGridBDTV) { CriaRelatorioDaVisao(*cxGridBDTV, true); }

}  // namespace kovra
