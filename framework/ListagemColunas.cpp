/*
 * Places printed columns one at a time. The titles in the header band decide where the next column
 * starts. The width of the detail band decides whether the column fits, and a portrait report
 * turns to landscape once before a column is given up.
 */
#include "framework/ListagemColunas.h"

#include <algorithm>

namespace kovra::listagem {

namespace {

// Only labels count, and with none yet the column starts at 0. Example: titles ending at 80 and
// 170 put the next column at 180.
int ProximaPosicao(const vcl::TQRBand& cabecalho) {
  int direita = -1;
  for (const vcl::TQRPrintable* item : cabecalho.Printables())
    if (dynamic_cast<const vcl::TQRLabel*>(item)) direita = std::max(direita, item->Left() + item->Width());
  return direita < 0 ? 0 : direita + kEspacoEntreColunas;
}

bool PassaDaBanda(const vcl::TQRPrintable& texto, const vcl::TQRBand& detalhe) {
  return texto.Left() + texto.Width() > detalhe.Width();
}

}  // namespace

bool AdicionaColuna(const TBandasListagem& bandas, vcl::TDataSet* dataSet, const TColuna& coluna) {
  const int esquerda = ProximaPosicao(bandas.Cabecalho);
  auto* titulo = new vcl::TQRLabel(&bandas.Cabecalho);
  titulo->SetAutoSize(false);
  titulo->SetCaption(coluna.Titulo);
  titulo->SetBounds(esquerda, 2, coluna.Largura, 14);
  vcl::TFont fonte = titulo->Font();
  fonte.Style |= vcl::fsBold;
  titulo->SetFont(fonte);
  titulo->SetTransparent(true);
  titulo->SetAlignment(coluna.AlinhamentoTitulo);

  auto* texto = new vcl::TQRDBText(&bandas.Detalhe);
  texto->SetAutoSize(false);
  texto->SetDataSet(dataSet);
  texto->SetDataField(coluna.Campo);
  texto->SetBounds(esquerda, 1, coluna.Largura, 13);
  texto->SetAlignment(coluna.Alinhamento);

  // The turn to landscape happens only once, because later columns find the report already
  // landscape. The second check reads the band's width again after the turn.
  if (PassaDaBanda(*texto, bandas.Detalhe) && bandas.Relatorio.Orientation() == vcl::TPrinterOrientation::poPortrait) {
    bandas.Relatorio.SetOrientation(vcl::TPrinterOrientation::poLandscape);
    for (vcl::TQRPrintable* item : bandas.ItensRodapeMoveis) item->SetLeft(item->Left() + kDeslocamentoPaisagem);
  }
  if (PassaDaBanda(*texto, bandas.Detalhe)) {
    delete texto;
    delete titulo;
    return false;
  }
  return true;
}

}  // namespace kovra::listagem
