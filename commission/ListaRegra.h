#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/data/DataSource.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"

namespace kovra::commission {

// A column of a rule list: the field, its title and its width; a hidden column only carries the row's key.
struct TColunaLista {
  const char* Campo;
  const char* Titulo;
  int Largura;
  bool Visivel = true;
};

// How one rule list of the editor looks and answers the user. Its components are named after `Nome`:
// DBGrid_<Nome>, Panel_Botoes_<Nome>, B_Adiciona_<Nome>, B_Modifica_<Nome>, B_Exclui_<Nome>, PopupMenu_<Nome> and its
// items Adiciona_<Nome>1, Modifica_<Nome>1, Exclui_<Nome>1.
struct TDesenhoLista {
  std::string Nome;
  std::array<const char*, 3> Botoes;  // the captions of "Adiciona", "Modifica" and "Exclui"
  std::array<const char*, 3> Menu;    // the context menu's captions; null: the list has no context menu
  std::vector<TColunaLista> Colunas;
  bool OrdenaPeloTitulo = false;
  // A double click opens the row only while "Modifica" is enabled; otherwise it always does.
  bool DuploCliqueSoHabilitado = false;
};

// What the list's three actions do; each button runs its own.
struct TAcoesLista {
  vcl::TNotifyEvent Adiciona;
  vcl::TNotifyEvent Modifica;
  vcl::TNotifyEvent Exclui;
};

// The controls of one rule list, owned by the form that shows it.
struct TListaRegra {
  vcl::TDBGrid* Grid = nullptr;
  vcl::TSpeedButton* B_Adiciona = nullptr;
  vcl::TSpeedButton* B_Modifica = nullptr;
  vcl::TSpeedButton* B_Exclui = nullptr;
  vcl::TPopupMenu* Menu = nullptr;  // null when the list has none
  // Enables or disables the context menu's entries, the buttons staying as they are.
  void HabilitaMenu(bool habilitar) const;
};

// The column of buttons on the right of a list's page, named Panel_Botoes_<nome>.
vcl::TPanel* NovoPainelBotoes(vcl::TForm* form, vcl::TWinControl* parent, const std::string& nome);
// A button of that column as every list shows it, the `ordem`-th from the top (from 0).
vcl::TSpeedButton* NovoBotaoLista(vcl::TForm* form, vcl::TPanel* painel, const std::string& name,
                                  const std::string& caption, int ordem, const vcl::TNotifyEvent& acao);

// Builds a read-only grid over `fonte` filling `parent` but for a column of buttons on its right. A double click
// runs "Modifica"; the context menu's entries (Ins, Enter, Ctrl+Del) each run their button while it is enabled;
// a click on a column title sorts the list by that column when the design asks for it.
TListaRegra NovaListaRegra(vcl::TForm* form, vcl::TWinControl* parent, vcl::TDataSource* fonte,
                           const TDesenhoLista& desenho, const TAcoesLista& acoes);

}  // namespace kovra::commission
