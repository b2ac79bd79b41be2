#pragma once

#include <array>
#include <string>

#include "platform/data/DataSet.h"
#include "platform/report/QuickRep.h"

// How a listing of either generation turns one grid column into a printed column.
namespace kovra::listagem {

constexpr vcl::TColor kPrataCabecalho = 0xC0C0C0;  // silver, behind the column titles
constexpr int kEspacoEntreColunas = 10;
// How far the footer's emission and page items move when the listing turns to landscape: the band's growth.
constexpr int kDeslocamentoPaisagem = 328;

struct TColuna {
  std::string Titulo;
  int Largura = 0;
  std::string Campo;
  vcl::TAlignment AlinhamentoTitulo = vcl::TAlignment::taLeftJustify;
  vcl::TAlignment Alinhamento = vcl::TAlignment::taLeftJustify;
};

// Where a listing prints its columns and the footer items that move with a landscape page.
struct TBandasListagem {
  vcl::TQuickRep& Relatorio;
  vcl::TQRBand& Cabecalho;
  vcl::TQRBand& Detalhe;
  std::array<vcl::TQRPrintable*, 4> ItensRodapeMoveis;
};

// Adds the column's title to the column header, 10 units right of the rightmost title already there (the first at
// the band's left edge), bold, and its data text under it in the detail band. A column that passes the band's right
// edge turns a portrait page to landscape (the footer items moving 328 units right) and, when it still does not fit,
// is taken out again: the next column takes its place. Returns whether the column is printed.
bool AdicionaColuna(const TBandasListagem& bandas, vcl::TDataSet* dataSet, const TColuna& coluna);

}  // namespace kovra::listagem
