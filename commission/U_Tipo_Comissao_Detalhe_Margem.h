#pragma once

#include <string>

#include "framework/C_DetailGrid2.h"
#include "platform/data/DataSource.h"
#include "platform/ui/DBCtrls.h"

namespace kovra::commission {

// The dialog of one margin band of a commission type: the margins and the days to due date it spans, and its rate,
// in numeric boxes grouped by thousands. It edits the editor's row in place (ds_criterio_comissao_margem).
class TF_Tipo_Comissao_Detalhe_Margem : public TF_DetailGrid2 {
 public:
  TF_Tipo_Comissao_Detalhe_Margem(vcl::TComponent* AOwner, vcl::TDataSource* ds_criterio_comissao_margem);
  std::string ClassName() const override { return "TF_Tipo_Comissao_Detalhe_Margem"; }

  void FormShow(vcl::TComponent* Sender) override;

  vcl::TDataSource* ds_criterio_comissao_margem = nullptr;
  vcl::TDBNumEdit* DBNumEdit_Margem_Inicial = nullptr;
  vcl::TDBNumEdit* DBNumEdit_Margem_Final = nullptr;
  vcl::TDBNumEdit* DBNumEdit_Vencimento_Inicial = nullptr;
  vcl::TDBNumEdit* DBNumEdit_Vencimento_Final = nullptr;
  vcl::TDBNumEdit* DBNumEdit_Aliquota = nullptr;

 private:
  vcl::TDBNumEdit* Numero(const std::string& nome, const std::string& rotulo, const std::string& campo, int decimais,
                          const std::string& unidade, int left, int top);
};

}  // namespace kovra::commission
