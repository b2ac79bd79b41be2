#pragma once

#include <string>

#include "commission/CamposRegra.h"
#include "framework/C_DetailGrid5.h"
#include "platform/data/DataSource.h"
#include "platform/ui/DBCtrls.h"

namespace kovra::commission {

// The dialog of one volume band of a commission type: the sales indicator it may be tied to (a code with its
// search and description), the base the volume is measured on, the band's limits and its rate. It edits the
// editor's row in place (dsrComissaoVarVolume) and is created for one use. FBaseCalculo, set by the caller before
// the dialog opens, chooses the bases offered: 0 weight or value sold, 1 only the quantity sold, which the band
// then takes.
class TF_Tipo_Comissao_Detalhe_VarVolume : public TF_DetailGrid5 {
 public:
  TF_Tipo_Comissao_Detalhe_VarVolume(vcl::TComponent* AOwner, vcl::TDataSource* dsrComissaoVarVolume);
  std::string ClassName() const override { return "TF_Tipo_Comissao_Detalhe_VarVolume"; }

  void FormShow(vcl::TComponent* Sender) override;

  int FBaseCalculo = 0;
  vcl::TDataSource* dsrComissaoVarVolume = nullptr;
  vcl::TDBText* DBText_Codigo = nullptr;
  TCampoRegra Indicador;
  vcl::TRxDBComboBox* cmbBaseCalculo = nullptr;
  vcl::TRxDBCalcEdit* edtFaixaInicial = nullptr;
  vcl::TRxDBCalcEdit* edtFaixaFinal = nullptr;
  vcl::TRxDBCalcEdit* edtAliquota = nullptr;

 private:
  vcl::TRxDBCalcEdit* Numero(const std::string& nome, const std::string& rotulo, const std::string& campo,
                             const std::string& formato, int top);
  void PesquisaIndicador();
  void SaiIndicador();
  void SaiAliquota();
  // A box titled "Atenção" with the error icon and an OK button.
  void Atencao(const std::string& texto);
};

}  // namespace kovra::commission
