#pragma once

#include <memory>
#include <string>

#include "framework/C_PesquisaGlobalBase.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/cxGrid.h"

namespace kovra {

// What a caller of TF_PesquisaGlobal5Report fills before each Open; Open puts it back to these defaults.
struct TParametrosPesquisa {
  std::string Sql;                        // the caller's SELECT statement
  vcl::Variant ResultField = 1;           // 1-based data column whose value is returned
  vcl::Variant DefaultField = 2;          // 1-based entry of the column list chosen at start
  vcl::Variant DefaultOperator = 3;       // 1-based entry of the operator list chosen at start ("Contendo")
  std::string nomeCampoAtivo;             // upper-case name of the active-flag column (1 active, 0 inactive)
  pgStyle Style = pgStyle::pgWordSearch;  // carried only: the dialog always opens with its search panel
  bool utilizaMultiplasSelecao = false;   // the user may mark several rows
};

// The search dialog that returns a list of values: one chosen row, or in multiple selection every row marked in
// the SEL column (marks that stay in the query's cache and are never written). With an active-flag column the list
// is filtered by "Ativos"/"Inativos" and inactive rows are drawn in red.
class TF_PesquisaGlobal5Report : public TF_PesquisaGlobalBase {
 public:
  explicit TF_PesquisaGlobal5Report(vcl::TComponent* AOwner);
  ~TF_PesquisaGlobal5Report() override;
  std::string ClassName() const override { return "TF_PesquisaGlobal5Report"; }

  // The text of column ResultField of each chosen row, or nullptr when the user cancels or the list cannot be
  // shown (its error goes to the application). Never raises; parametrosPesquisa is back at its defaults.
  std::unique_ptr<vcl::TStringList> Open();

  void LimpaParametros();
  // Query opened on the caller's statement wrapped as a derived table T, with the marker lines and no condition.
  void MontaSqlBase();

  TParametrosPesquisa parametrosPesquisa;

  vcl::TSpeedButton* B_Localiza = nullptr;
  vcl::TPanel* pnlAtivo = nullptr;
  vcl::TCheckBox* chkAtivos = nullptr;
  vcl::TCheckBox* chkInativos = nullptr;
  vcl::TPanel* pnlMultiplasSelecao = nullptr;
  vcl::TSpeedButton* b_SelecionarTodos = nullptr;
  vcl::TSpeedButton* b_DesmarcarTodos = nullptr;
  vcl::TSpeedButton* b_InverterSelecao = nullptr;
  vcl::TcxGrid* cxGrid1 = nullptr;
  vcl::TcxGridDBTableView* cxGrid1DBTableView1 = nullptr;
  vcl::TcxGridDBColumn* grdColunSelecionado = nullptr;
  vcl::TcxGridDBColumn* grdAtivo = nullptr;
  std::unique_ptr<vcl::TUpdateSQL> UPD_Query;

 protected:
  // The search rebuilds the statement from Sql, so only one condition is ever in force, and adds the situation.
  void Pesquisa() override;
  // One row found confirms it; several stop silently on the first, the dialog staying open.
  void AposPesquisa() override;
  void FocaGrade() override;

 private:
  static TDesenho DesenhoReport();
  void BuildSituacao();
  void BuildMarcacao();
  void BuildGrade();
  vcl::TSpeedButton* NovoBotaoMarca(const std::string& name, const std::string& hint, int left, int (*novo)(int));

  void EscreveSqlBase();
  // Binds the grid's columns to the fields and fills the column list (what Open does once the query is open).
  void PreparaGrade();
  std::string CondicaoSituacao() const;
  std::unique_ptr<vcl::TStringList> Escolhidos();
  void AoMostrar();
  void MarcaTodos(int (*novo)(int));
  void MarcaEConfirma();
  void PintaCelula(vcl::TcxGridDBColumn& column, int row, vcl::TcxCellStyle& style) const;
  bool MultiplaSelecao() const { return parametrosPesquisa.utilizaMultiplasSelecao; }

  int indiceAtivo_ = -1;
  int indiceSel_ = -1;
  bool ajustandoSituacao_ = false;
};

}  // namespace kovra
