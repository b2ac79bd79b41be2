#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/data/Query.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"

namespace kovra {

// One parameter of the list's query as the filter keeps it across its test run: value, name and type.
struct TParametroFiltro {
  vcl::Variant Valor;
  std::string Nome;
  vcl::TFieldType Tipo = vcl::TFieldType::ftUnknown;
};

// The filter dialog of the list forms ("Filtro"): the user builds a selection criterion (SQL condition text) in
// MemoWhere from the field list, the operator buttons and value prompts, or types it, and picks the ordering
// columns. OK test-runs the statement and hands back a complete SELECT around the list's base statement. A fresh
// dialog serves each use; the caller hands in and reads back what it remembers between uses.
class TF_FiltroGlobal : public vcl::TForm {
 public:
  explicit TF_FiltroGlobal(vcl::TComponent* AOwner);
  ~TF_FiltroGlobal() override;
  std::string ClassName() const override { return "TF_FiltroGlobal"; }

  // Takes the query's parameters and fields, then shows the dialog (or, hidden, runs its OK step at once). Returns
  // the statement built on OK, or on Cancel the query's statement unchanged. A criterion the database refuses
  // stops a hidden run with a silent abort, after its message box.
  std::string Filtro(vcl::TQuery*& MainTable, bool Oculto);

  std::string SQLCommand;
  std::string ResultCommand;
  std::vector<TParametroFiltro> ParametersValues;
  int ParametersCount = 0;
  std::string Valor;
  std::string SQL_MAINTABLE;
  std::string CONDICAO_EXTRA;

  vcl::TPanel* ToolBar1 = nullptr;
  vcl::TSpeedButton* B_OK = nullptr;
  vcl::TSpeedButton* B_Cancela = nullptr;
  vcl::TPageControl* PageControl1 = nullptr;
  vcl::TTabSheet* TabSheet1 = nullptr;
  vcl::TListBox* ListFieldWhere = nullptr;
  vcl::TGroupBox* GroupBox1 = nullptr;
  vcl::TSpeedButton* SpeedButton1 = nullptr;  // "&Limpar"
  vcl::TSpeedButton* SpeedButton2 = nullptr;  // "&Restaurar"
  vcl::TMemo* MemoWhere = nullptr;
  vcl::TTabSheet* TabSheet2 = nullptr;
  vcl::TListBox* ListFieldOrder = nullptr;
  vcl::TListBox* ListFieldOrderSelect = nullptr;
  vcl::TButton* B_adiciona = nullptr;
  vcl::TButton* B_Remove = nullptr;
  vcl::TCheckBox* ckDesc = nullptr;
  std::unique_ptr<vcl::TQuery> Query1;

 private:
  void BuildToolBar();
  void BuildCriterionPage();
  void BuildOperators();
  void BuildOrderPage();

  std::string CampoSelecionado() const;
  void Acrescenta(const std::string& texto);
  std::string FormataValor(const std::string& valor) const;
  void Expressao(const std::string& titulo, const std::string& operador);
  void ExpressaoLike(int opcao);
  void Periodo();
  void Adiciona();
  void Remove();
  std::string Ordenacao() const;
  void B_OKClick();

  vcl::TQuery* MTable = nullptr;
  std::string StrWhere;
};

// The comma text of an ordering list with each descending entry written as its quoted name followed by desc.
std::string AjustaOrdemDesc(std::string texto);

}  // namespace kovra
