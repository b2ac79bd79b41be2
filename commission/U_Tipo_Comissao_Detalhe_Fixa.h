#pragma once

#include <string>

#include "commission/CamposRegra.h"
#include "framework/C_DetailGrid2.h"
#include "platform/data/DataSource.h"

namespace kovra::commission {

// The dialog of one fixed-commission criterion of a commission type: the region, line, price table, product and
// customer it applies to, each a code with its search and description, and the rate. It edits the editor's
// criteria row in place (DS_Comissao_Fixa); a price table that does not exist, or is cancelled, cannot be left.
class TF_Tipo_Comissao_Detalhe_Fixa : public TF_DetailGrid2 {
 public:
  TF_Tipo_Comissao_Detalhe_Fixa(vcl::TComponent* AOwner, vcl::TDataSource* DS_Comissao_Fixa);
  std::string ClassName() const override { return "TF_Tipo_Comissao_Detalhe_Fixa"; }

  void FormShow(vcl::TComponent* Sender) override;

  vcl::TDataSource* DS_Comissao_Fixa = nullptr;
  TCampoRegra Regiao;
  TCampoRegra Linha;
  TCampoRegra TabelaPreco;
  TCampoRegra Produto;
  TCampoRegra Cliente;
  vcl::TDBEdit* DBEdit_Comissao = nullptr;

 private:
  void SaiTabelaPreco();
};

}  // namespace kovra::commission
