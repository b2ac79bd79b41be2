#pragma once

#include <string>

#include "platform/data/Query.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/cxGrid.h"

namespace kovra {

// The base of the list screens: the rows of one main query in a grid, with New, Change, Delete, Filter, Print and
// Exit on a white toolbar and in the form's pop-up menu. The base reads the user's permissions and opens the main
// table when the form is shown, filters it through the filter dialog, sorts it by a clicked column title, prints the
// grid as a listing and reloads one row from the database.
//
// A descendant, in its constructor: sets MainTable (and calls SetMaintableFiltro when another query is filtered),
// binds B_Novo's click, overrides B_AlteraClick and B_ExcluiClick (calling the base first) to open its detail form
// on the current row, binds its grid's double click to B_AlteraClick and its title click to OnCliqueTitulo, and to
// print enables B_Print and sets Grid (or cxGridTV, cxGridBandTV); last it calls DoCreate(). Its destructor calls
// FormDestroy() while its main table still lives.
class TF_EntryGrid2 : public vcl::TForm {
 public:
  explicit TF_EntryGrid2(vcl::TComponent* AOwner);
  ~TF_EntryGrid2() override;
  std::string ClassName() const override { return "TF_EntryGrid2"; }

  std::string SQL_INICIAL_Filtro;
  std::string ULTIMO_CRITERIO_Filtro;
  // Comma-separated order columns of the filter dialog; a title click leaves its quoted column name here.
  std::string ULTIMO_ORDER_BY_Filtro;
  std::string ULTIMA_CONDICAO_EXTRA;
  bool NO_Insert = false;
  bool NO_Update = false;
  bool NO_Delete = false;
  // The query that the filter and the title sort rewrite; MainTable unless a descendant says otherwise.
  vcl::TQuery* MainTableFiltro = nullptr;
  // The grid that is printed: the first of the three that is set.
  vcl::TDBGrid* Grid = nullptr;
  vcl::TcxGridDBTableView* cxGridTV = nullptr;
  vcl::TcxGridDBBandedTableView* cxGridBandTV = nullptr;
  vcl::TQuery* MainTable = nullptr;

  void SetMaintableFiltro(vcl::TQuery* Query) { MainTableFiltro = Query; }
  std::string GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }
  std::string GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }
  // The stored criterion and ordering with an extra condition, built by the filter dialog without showing it.
  void AplicaFiltro(const std::string& Condicao);
  // Reloads the current row of MainTable from the database, found by the column pChaveUnica among the rows of
  // SQL_INICIAL_Filtro (whose columns MainTable has, in the same order); the row carries no pending change after it.
  void AtualizaValueFields(const std::string& pChaveUnica);
  // Sorts the clicked column's query by that column: ascending, descending on the next click on it.
  void OnCliqueTitulo(vcl::TColumn* Column);

  vcl::TPanel* Panel_ToolBar = nullptr;
  vcl::TPanel* Panel_TopToolBar = nullptr;
  vcl::TToolBar* ToolBar1 = nullptr;
  vcl::TBevel* Bevel_Panel = nullptr;
  vcl::TSpeedButton* B_Novo = nullptr;
  vcl::TSpeedButton* B_Altera = nullptr;
  vcl::TSpeedButton* B_Exclui = nullptr;
  vcl::TToolButton* ToolButton5 = nullptr;
  vcl::TSpeedButton* B_Filtro = nullptr;
  vcl::TSpeedButton* B_Print = nullptr;
  vcl::TToolButton* ToolButton6 = nullptr;
  vcl::TSpeedButton* B_Sair = nullptr;
  vcl::TPopupMenu* PopupMenu1 = nullptr;
  vcl::TMenuItem* Novo1 = nullptr;
  vcl::TMenuItem* Altera1 = nullptr;
  vcl::TMenuItem* Exclui1 = nullptr;
  vcl::TMenuItem* N1 = nullptr;
  vcl::TMenuItem* Filtro1 = nullptr;
  vcl::TMenuItem* Imprime1 = nullptr;
  vcl::TMenuItem* N2 = nullptr;
  vcl::TMenuItem* Sair1 = nullptr;
  vcl::TMenuItem* N3 = nullptr;
  vcl::TMenuItem* Permisses1 = nullptr;

  // Reads the permissions, sets the buttons and items by them, takes the filter's base statement and opens MainTable.
  virtual void FormShow(vcl::TComponent* Sender);
  // Closes MainTable.
  void FormDestroy();
  // Change and Delete do nothing in the base; a descendant opens its detail form after calling them.
  virtual void B_AlteraClick(vcl::TComponent* Sender);
  virtual void B_ExcluiClick(vcl::TComponent* Sender);
  void B_FiltroClick(vcl::TComponent* Sender);
  // Previews the listing of the grid set in Grid, cxGridTV or cxGridBandTV; nothing when none is set.
  virtual void B_PrintClick(vcl::TComponent* Sender);
  void B_SairClick(vcl::TComponent* Sender);

 protected:
  // Enter moves to the next control in tab order, whatever control has the focus.
  void FormKeyPress(char& Key);

 private:
  void BuildToolBar();
  void BuildMenu();
  vcl::TSpeedButton* NovoBotao(const std::string& name, const std::string& caption, const std::string& hint);
  vcl::TToolButton* NovoDivisor(const std::string& name);

  // The filter dialog over MainTableFiltro: shown, or hidden with `condicaoExtra` as its extra condition.
  void Filtra(bool oculto, const std::string& condicaoExtra);
  vcl::TQuery& TabelaFiltro() const;
};

}  // namespace kovra
