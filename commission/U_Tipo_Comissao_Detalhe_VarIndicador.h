#pragma once

#include <memory>
#include <string>

#include "framework/C_DetailGrid5.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/cxGrid.h"

namespace kovra::commission {

// The award bands of one sales indicator for a commission type, in a grid: each band's limits and colour as the
// indicator defines them, and its rate and kind ("Fixo" or "Variável"), which the user changes in place. It works
// on the editor's award query (dsrComissaoVarIndicador) and shows the indicator's name from the editor's indicator
// list (dsrMetas); it is created for one use. Opening it shows the stored bands: the row the new-record operation
// inserted is discarded again, and an indicator without bands says so.
class TF_Tipo_Comissao_Detalhe_VarIndicador : public TF_DetailGrid5 {
 public:
  TF_Tipo_Comissao_Detalhe_VarIndicador(vcl::TComponent* AOwner, vcl::TDataSource* dsrComissaoVarIndicador,
                                        vcl::TDataSource* dsrMetas);
  std::string ClassName() const override { return "TF_Tipo_Comissao_Detalhe_VarIndicador"; }

  void FormShow(vcl::TComponent* Sender) override;

  vcl::TDataSource* dsrComissaoVarIndicador = nullptr;
  vcl::TDataSource* dsrMetas = nullptr;
  vcl::TPanel* pnlIndicador = nullptr;
  vcl::TDBText* dbtIndicador = nullptr;
  vcl::TLabel* lblMensagem = nullptr;
  vcl::TcxGrid* cxGrid1 = nullptr;
  vcl::TcxGridDBTableView* cxGrid1DBTableView1 = nullptr;
  vcl::TcxGridDBColumn* cxColFaixaInicial = nullptr;
  vcl::TcxGridDBColumn* cxColFaixaFinal = nullptr;
  vcl::TcxGridDBColumn* cxColAliquota = nullptr;
  vcl::TcxGridDBColumn* cxColTipo = nullptr;
  vcl::TcxGridDBColumn* cxColCor = nullptr;
  // The kinds of award the "Tipo" column offers.
  std::unique_ptr<vcl::TQuery> qryTipoComissao;

 private:
  void BuildCabecalho();
  void BuildGrade();
  vcl::TcxGridDBColumn* Coluna(const std::string& nome, const std::string& titulo, const std::string& campo,
                               vcl::TcxEditProperties propriedades, bool editavel, int largura);
  void ReleTipos();
};

}  // namespace kovra::commission
