#pragma once

#include <string>

#include "commission/CamposRegra.h"
#include "framework/C_DetailGrid2.h"
#include "platform/data/DataSource.h"
#include "platform/ui/DBCtrls.h"

namespace kovra::commission {

// The dialog of one variable band of a commission type: the product line, the kind of result it rewards (whose
// text becomes the band's description while the band is new), the band's limits, the premium and how its value is
// paid, and the commission species it is booked under. It edits the editor's row in place
// (DSQ_Tipo_Comissao_Variavel); the species code and name are that query's columns "Código" and "Espécie".
class TF_Tipo_Comissao_Detalhe_Variavel : public TF_DetailGrid2 {
 public:
  TF_Tipo_Comissao_Detalhe_Variavel(vcl::TComponent* AOwner, vcl::TDataSource* DSQ_Tipo_Comissao_Variavel);
  std::string ClassName() const override { return "TF_Tipo_Comissao_Detalhe_Variavel"; }

  void FormShow(vcl::TComponent* Sender) override;

  vcl::TDataSource* DSQ_Tipo_Comissao_Variavel = nullptr;
  TCampoRegra Linha;
  vcl::TDBRadioGroup* DBRadioGroup_Tipo = nullptr;
  vcl::TDBEdit* DBEdit_Descricao = nullptr;
  vcl::TDBEdit* DBEdit_Faixa_Inicial = nullptr;
  vcl::TDBEdit* DBEdit_Faixa_Final = nullptr;
  vcl::TDBRadioGroup* DBRadioGroup_Tipo_Premio = nullptr;
  vcl::TDBEdit* DBEdit_Premio = nullptr;
  vcl::TDBRadioGroup* DBRadioGroup_Tipo_Valor_Premio = nullptr;
  vcl::TDBEdit* DBEdit_Valor_Premio = nullptr;
  TCampoRegra Especie;

 private:
  vcl::TDBRadioGroup* Grupo(const std::string& nome, const std::string& titulo, const std::string& campo,
                            const std::vector<std::pair<std::string, std::string>>& itens, int left, int top,
                            int width, int height);
  void EscolheTipo();
  static void Seleciona(vcl::TDBEdit* edit);
};

}  // namespace kovra::commission
