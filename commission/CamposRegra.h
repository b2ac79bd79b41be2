#pragma once

#include <string>
#include <vector>

#include "commission/PesquisaCodigo.h"
#include "platform/core/Variant.h"
#include "platform/data/DataSource.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"

// What the rule dialogs of a commission type share: a code box with its search button and the description of what
// the code stands for, the search of a code through the shared search dialog, and the look-up of the description
// when the box is left.
namespace kovra::commission {

// A labelled code box bound to the row's code column, its search button and the description, read-only, to the right.
struct TCampoRegra {
  vcl::TLabel* Rotulo = nullptr;
  vcl::TDBEdit* Codigo = nullptr;
  vcl::TSpeedButton* Pesquisa = nullptr;
  vcl::TDBText* Descricao = nullptr;
};

// Where a code field and its parts go on the dialog: the label's column, the box's and the description's.
struct TPosicaoCampo {
  int Top = 0;
  int LeftRotulo = 8;
  int LeftCodigo = 120;
  int LarguraCodigo = 80;
  int LarguraDescricao = 300;
};

// Creates the parts of a code field named after `nome` ("Label_", "DBEdit_", "b_"/given button name, "DBText_").
TCampoRegra NovoCampoRegra(vcl::TForm* form, vcl::TDataSource* fonte, const std::string& nome,
                           const std::string& botao, const std::string& rotulo, const std::string& campoCodigo,
                           const std::string& campoDescricao, const TPosicaoCampo& posicao);

// A labelled data-aware box of the kind given, bound to a column of the row.
template <class TEdit>
TEdit* NovoEditRegra(vcl::TForm* form, vcl::TDataSource* fonte, const std::string& nome, const std::string& campo,
                     int left, int top, int width) {
  auto* edit = new TEdit(form);
  edit->SetName(nome);
  edit->SetParent(form);
  edit->SetBounds(left, top, width, 21);
  edit->SetTabStop(true);
  edit->SetDataSource(fonte);
  edit->SetDataField(campo);
  return edit;
}

vcl::TLabel* NovoRotuloRegra(vcl::TForm* form, vcl::TWinControl* parent, const std::string& nome,
                             const std::string& texto, int left, int top, int width = 100);

// The look-up of a description by the code of the row: the code read as text or as a number, BuscaValorCampo on
// the table, its result written into the description column (cleared for Null).
struct TBuscaDescricao {
  std::string Tabela;
  std::string Resultado;
  std::string Chave;
  std::string Condicao;
  bool ChaveNumerica = false;
  std::string CampoCodigo;
  std::string CampoDescricao;
};

// The description of the code now in the row; Null when there is none.
vcl::Variant BuscaDescricao(vcl::TDataSet& linha, const TBuscaDescricao& busca);
// Writes a description (Null clears it) into the row when the row is being edited; a row only looked at keeps its.
void EscreveDescricao(vcl::TDataSet& linha, const std::string& campo, const vcl::Variant& descricao);

// The row's search: focus to the code box, the search, the code written, then the box's exit handler with the button
// as sender. A search given up changes nothing and looks nothing up.
void PesquisaCampo(const TCampoRegra& campo, const TPesquisaCodigo& pesquisa);

// Leaving the code box looks its description up and writes it into the row.
void LigaDescricao(const TCampoRegra& campo, vcl::TDataSource* fonte, const TBuscaDescricao& busca);

// F3 (key 114) in the code box runs its search; with `soHabilitado`, only while the search button is enabled.
void LigaPesquisa(const TCampoRegra& campo, const TPesquisaCodigo& pesquisa, bool soHabilitado);

}  // namespace kovra::commission
