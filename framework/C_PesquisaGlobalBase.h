#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/StringList.h"
#include "platform/core/Variant.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

namespace kovra {

// pgSingle shows only the grid; pgWordSearch also shows the search panel.
enum class pgStyle { pgSingle, pgWordSearch };

// The marker lines by which every rewrite of a search statement finds its place.
inline constexpr const char* kMarcaWhere = "/* Clausula WHERE */";
inline constexpr const char* kMarcaOrderBy = "/* Clausula ORDER BY */";

// The application whose screen cursor shows the work of `componente`: the one that owns it, else the module's.
vcl::TApplication& AplicacaoDe(const vcl::TComponent& componente);

// A column name as an SQL identifier: in double quotes, inner double quotes doubled.
std::string NomeColunaSQL(const std::string& nome);

// Puts `condicao` (a whole "WHERE ..." line) after the last WHERE marker of the statement, in place of the
// condition an earlier search left there; the ORDER BY marker and the ordering after it stay.
void AplicaCondicao(vcl::TStringList& sql, const std::string& condicao);

// Replaces everything from the last ORDER BY marker on with the marker and an ascending ordering by `campo`.
void AplicaOrdenacao(vcl::TStringList& sql, const std::string& campo);

// The comparison that follows the column expression of a search: LIKE for "Contendo", "Iniciado" and
// "Finalizado", the operator itself for "=", "<", "<=", ">", ">=" and "<>". The trimmed value is always a
// literal, so nothing typed can become part of the statement; an unknown operator is refused.
std::string PredicadoPesquisa(const std::string& operador, const std::string& valor);

// What the search dialogs "Pesquisa " share: the white toolbar, the search panel with its column, operator and
// case-mode choices, the read-only grid over the caller's statement wrapped as a derived table, the search that
// rewrites the statement's condition, the re-sort by a clicked title, and the keys and pop-up menus. A dialog
// lives for the module's lifetime; what Open does not reset (search text, case mode) carries over between uses.
class TF_PesquisaGlobalBase : public vcl::TForm {
 public:
  ~TF_PesquisaGlobalBase() override;

  std::string Predicado(const std::string& operador, const std::string& valor) const {
    return PredicadoPesquisa(operador, valor);
  }

  // Kept for the callers that set them; these dialogs take everything through Open and never read them.
  int ResultField = 0;
  bool WordSearch = false;
  vcl::TForm* TableForm = nullptr;

  vcl::TPanel* ToolBar1 = nullptr;
  vcl::TSpeedButton* B_OK = nullptr;
  vcl::TSpeedButton* B_Cancela = nullptr;
  vcl::TSpeedButton* B_Tabela = nullptr;
  vcl::TPanel* Panel1 = nullptr;
  vcl::TEdit* Word_Search = nullptr;
  vcl::TComboBox* ComboBox1 = nullptr;
  vcl::TComboBox* ComboBox2 = nullptr;
  vcl::TRadioButton* RadioMaiuscula = nullptr;
  vcl::TRadioButton* RadioMinuscula = nullptr;
  vcl::TRadioButton* RadioIdentico = nullptr;
  vcl::TDBGrid* DBGrid1 = nullptr;
  vcl::TPopupMenu* PopupMenu1 = nullptr;
  vcl::TPopupMenu* PopupMenu2 = nullptr;
  std::unique_ptr<vcl::TQuery> Query;
  std::unique_ptr<vcl::TDataSource> DataSource1;

 protected:
  // Where the two dialogs differ in their design.
  struct TDesenho {
    std::string NomeForm;
    std::string NomeBotao;  // B_Pesquisa or B_Localiza
    std::string CaptionBotao;
    std::string HintBotao;
    std::vector<std::string> Operadores;
    std::string NomeItemPesquisa;  // the search item of PopupMenu1
    std::string CaptionItemPesquisa;
    std::string NomeItemLocaliza;  // the one item of PopupMenu2
    std::string CaptionItemLocaliza;
    bool EscolheColuna = true;  // ComboBox1, ComboBox2 and the case mode; without them the caller's statement searches
    bool GradeDB = true;        // DBGrid1; without it the dialog brings a grid of its own
  };
  TF_PesquisaGlobalBase(vcl::TComponent* AOwner, const TDesenho& desenho);

  // The design of the dialogs that search with "&Localizar" (the fifth generation).
  static TDesenho DesenhoLocalizar(const std::string& nomeForm);
  // Their search button, enabled only while there is a search text, and the search text's own pop-up menu.
  vcl::TSpeedButton* PreparaLocalizar();
  // What their search does once the query is open again: one row found confirms it; several stop silently on the
  // first, the dialog staying open.
  void ConfirmaLinhaUnica();

  // Wraps the caller's statement (and the ordering line, if any), opens it, prepares the search panel for the
  // style, runs the dialog and returns field ResultField (1-based) of the chosen row, or Null. Query is left closed.
  vcl::Variant AbrePesquisa(const std::string& sql, const std::string& ordenacao, int resultField, int defaultField,
                            int defaultOperator, pgStyle style);

  // Fills ComboBox1 with the query's field names and selects entry defaultField (1-based).
  virtual void PreencheCampos(int defaultField);
  // What the search does once the query is open again with its new condition.
  virtual void AposPesquisa() {}

  // The search of B_Pesquisa or B_Localiza: the condition of the search panel in place of the last one.
  virtual void Pesquisa();
  // The "WHERE ..." line of the search panel's column, operator, case mode and text.
  std::string CondicaoPesquisa() const;

  // Search, then the grid gets the focus, also when the search stopped silently on several rows.
  void PesquisaEFocaGrade();
  virtual void FocaGrade();

  template <class T>
  static T* Novo(vcl::TForm* form, vcl::TWinControl* parent, const std::string& name, int left, int top, int width,
                 int height) {
    T* control = new T(form);
    control->SetName(name);
    control->SetParent(parent);
    control->SetBounds(left, top, width, height);
    return control;
  }

  vcl::TSpeedButton* BotaoPesquisa = nullptr;
  vcl::TMenuItem* ItemPesquisa = nullptr;

 private:
  void BuildToolBar(const TDesenho& desenho);
  void BuildSearchPanel(const TDesenho& desenho);
  void BuildGrid();
  void BuildMenus(const TDesenho& desenho);

  // By value: closing the query frees the grid's columns, the clicked one with them.
  void OrdenaPeloTitulo(std::string campo);
};

}  // namespace kovra
