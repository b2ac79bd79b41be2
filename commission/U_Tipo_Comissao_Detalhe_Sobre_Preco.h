#pragma once

#include <string>

#include "commission/CamposRegra.h"
#include "framework/C_DetailGrid2.h"
#include "platform/data/DataSource.h"

namespace kovra::commission {

// The dialog of one on-price premium of a commission type: the product line and the payment condition it applies
// to, each a code with its search and description, and the premium. It edits the editor's row in place
// (DS_Criterio_Sobre_Preco).
class TF_Tipo_Comissao_Detalhe_Sobre_Preco : public TF_DetailGrid2 {
 public:
  TF_Tipo_Comissao_Detalhe_Sobre_Preco(vcl::TComponent* AOwner, vcl::TDataSource* DS_Criterio_Sobre_Preco);
  std::string ClassName() const override { return "TF_Tipo_Comissao_Detalhe_Sobre_Preco"; }

  void FormShow(vcl::TComponent* Sender) override;

  vcl::TDataSource* DS_Criterio_Sobre_Preco = nullptr;
  TCampoRegra Linha;
  TCampoRegra Condicao;
  vcl::TDBEdit* DBEdit_Premio = nullptr;
};

}  // namespace kovra::commission
