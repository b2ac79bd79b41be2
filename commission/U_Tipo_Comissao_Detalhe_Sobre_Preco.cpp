/*
 * Builds the on-price premium dialog from shared rule-field helpers. NovoCampoRegra makes each
 * code row, LigaPesquisa attaches its search list, and LigaDescricao attaches the lookup that
 * fills the row's description field from the code. The product line and payment condition rows
 * follow that same three-step pattern, and the premium is a plain bound box below them. FormShow
 * makes the line code the first tab stop.
 */
#include "commission/U_Tipo_Comissao_Detalhe_Sobre_Preco.h"

namespace kovra::commission {
namespace {

// Only Top varies between the two code rows: 64 and 96, 32 apart. The code box at 136 is 80 wide,
// and the description is 400 wide.
TPosicaoCampo NaLinha(int top) {
  TPosicaoCampo posicao;
  posicao.Top = top;
  posicao.LeftCodigo = 136;
  posicao.LarguraCodigo = 80;
  posicao.LarguraDescricao = 400;
  return posicao;
}

}  // namespace

TF_Tipo_Comissao_Detalhe_Sobre_Preco::TF_Tipo_Comissao_Detalhe_Sobre_Preco(vcl::TComponent* AOwner,
                                                                           vcl::TDataSource* fonte)
    : TF_DetailGrid2(AOwner), DS_Criterio_Sobre_Preco(fonte) {
  SetName("F_Tipo_Comissao_Detalhe_Sobre_Preco");
  SetCaption("Detalhes Critério Comissão Sobre Preço");
  SetClientWidth(682);
  SetClientHeight(278);
  Linha = NovoCampoRegra(this, fonte, "Linha", "b_linha", "Linha", "CODIGO_LINHA", "DESCRICAO_LINHA", NaLinha(64));
  // The search query comes in three parts and filters descriptions through the :wordsearch
  // parameter. Its columns list the description before the code.
  LigaPesquisa(Linha,
               {{"SELECT descricao \"Descrição\", codigo_linha \"Código\"", "FROM KOVRA_VEN.linha",
                 "WHERE descricao like :wordsearch"},
                2, true, TEscritaCodigo::Texto},
               true);
  LigaDescricao(Linha, fonte,
                {"KOVRA_VEN.linha", "Descricao", "Codigo_Linha", "", false, "CODIGO_LINHA", "descricao_linha"});

  Condicao = NovoCampoRegra(this, fonte, "Condicao", "b_condicao", "Condição Pagamento", "CODIGO_CONDICAO_PAGAMENTO",
                            "DESCRICAO_CONDICAO_PAGAMENTO", NaLinha(96));
  LigaPesquisa(Condicao,
               {{"SELECT descricao \"Descrição\", codigo_condicao_pagamento \"Código\"",
                 "FROM KOVRA_VEN.condicao_pagamento", "WHERE descricao like :wordsearch"},
                2, true, TEscritaCodigo::Texto},
               true);
  LigaDescricao(Condicao, fonte,
                {"KOVRA_VEN.condicao_pagamento", "Descricao", "codigo_condicao_pagamento", "", false,
                 "CODIGO_CONDICAO_PAGAMENTO", "descricao_condicao_pagamento"});

  // The premium row keeps the 32-pixel spacing (128), and its box lines up with the code boxes at
  // 136.
  auto* rotulo = NovoRotuloRegra(this, this, "Label_Premio", "Prêmio", 8, 128);
  DBEdit_Premio = NovoEditRegra<vcl::TDBEdit>(this, fonte, "DBEdit_Premio", "PREMIO", 136, 128, 80);
  rotulo->SetFocusControl(DBEdit_Premio);
  DoCreate();
}

void TF_Tipo_Comissao_Detalhe_Sobre_Preco::FormShow(vcl::TComponent* Sender) {
  FirstTabField = Linha.Codigo;
  TF_DetailGrid2::FormShow(Sender);
}

}  // namespace kovra::commission
