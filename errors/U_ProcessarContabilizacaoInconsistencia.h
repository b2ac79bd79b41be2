#pragma once

#include <string>

#include "framework/C_Single_Form5.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/report/QuickRep.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/cxGrid.h"

namespace kovra {

// The inconsistencies that the online accounting check recorded for the operation that failed, as the server wrote
// them into KOVRA_FIS.INCONSISTENCIA_CONTABILIZACAO: a grid with the first 250 characters of each description and
// a printed report with the whole of it. Opened only by the error form's accounting path.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
 public:
  explicit TF_ProcessarContabilizacaoInconsistencia(vcl::TComponent* AOwner);
  ~TF_ProcessarContabilizacaoInconsistencia() override;
  std::string ClassName() const override { return "TF_ProcessarContabilizacaoInconsistencia"; }

  vcl::TToolButton* ToolButton1 = nullptr;
  vcl::TSpeedButton* B_Imprime = nullptr;
  vcl::TcxGrid* cxGrid1 = nullptr;
  vcl::TcxGridDBTableView* cxGrid1DBTableView1 = nullptr;
  vcl::TQuery Q_Inconsistencia;
  vcl::TDataSource DS_Inconsistencia;
  vcl::TQuickRep* Relatorio = nullptr;
  vcl::TQRLabel* pplbEmpresa = nullptr;
  vcl::TQRLabel* pplbPeriodo = nullptr;
  // The company and the period printed in the report's header, fixed when the form was created.
  std::string sEmpresaContabil;
  std::string sPeriodoContabil;

  void FormCreate(vcl::TComponent* Sender);
  void B_ImprimeClick(vcl::TComponent* Sender);
  void RelatorioBeforePrint();

 private:
  void BuildToolBar();
  void BuildGrid();
  void BuildReport();
};

}  // namespace kovra
