/*
 * Builds a rule list of the editor from its design: a button panel on the right with three speed
 * buttons stacked, a read-only grid filling the rest, and, when the design gives captions, a
 * context menu whose entries click those buttons. NovaListaRegra creates the buttons before the
 * menu, since Menu reads them from the list being built; every component is owned by the form.
 */
#include "commission/ListaRegra.h"

#include "framework/C_PesquisaGlobal.h"
#include "platform/ui/Keyboard.h"

namespace kovra::commission {
namespace {

constexpr int kLarguraBotoes = 92;

// A button's action as the context menu and the double click run it: only while the button is enabled.
vcl::TNotifyEvent SeHabilitado(vcl::TSpeedButton* botao) {
  // Click runs the button's own OnClick, so menu entries and double clicks share the button's
  // action.
  return [botao](vcl::TComponent*) {
    if (botao->Enabled()) botao->Click();
  };
}

vcl::TPopupMenu* Menu(vcl::TForm* form, const TDesenhoLista& desenho, const TListaRegra& lista) {
  auto* menu = new vcl::TPopupMenu(form);
  menu->SetName("PopupMenu_" + desenho.Nome);
  // Each entry pairs a button with its shortcut, in the order of desenho.Menu and `nomes`: Ins,
  // Enter, Ctrl+Del.
  const std::pair<vcl::TSpeedButton*, vcl::TShortCut> itens[] = {
      {lista.B_Adiciona, vcl::ShortCut(vcl::VK_INSERT, vcl::ssNone)},
      {lista.B_Modifica, vcl::ShortCut(vcl::VK_RETURN, vcl::ssNone)},
      {lista.B_Exclui, vcl::ShortCut(vcl::VK_DELETE, vcl::ssCtrl)},
  };
  const char* nomes[] = {"Adiciona_", "Modifica_", "Exclui_"};
  // Example: Nome "Volume" names the items Adiciona_Volume1, Modifica_Volume1 and Exclui_Volume1.
  for (std::size_t i = 0; i < 3; ++i)
    vcl::AddMenuItem(form, menu->Items(), nomes[i] + desenho.Nome + "1", desenho.Menu[i], itens[i].second,
                     SeHabilitado(itens[i].first));
  return menu;
}

}  // namespace

vcl::TPanel* NovoPainelBotoes(vcl::TForm* form, vcl::TWinControl* parent, const std::string& nome) {
  auto* botoes = new vcl::TPanel(form);
  botoes->SetName("Panel_Botoes_" + nome);
  botoes->SetParent(parent);
  botoes->SetAlign(vcl::TAlign::alRight);
  botoes->SetWidth(kLarguraBotoes);
  botoes->SetBevelOuter(vcl::TBevelCut::bvNone);
  return botoes;
}

vcl::TSpeedButton* NovoBotaoLista(vcl::TForm* form, vcl::TPanel* painel, const std::string& name,
                                  const std::string& caption, int ordem, const vcl::TNotifyEvent& acao) {
  auto* botao = new vcl::TSpeedButton(form);
  botao->SetName(name);
  botao->SetParent(painel);
  // Buttons are 80 wide and 26 high, their tops 32 apart: ordem 2 puts the top at 72, leaving 6
  // between buttons.
  botao->SetBounds(8, 8 + 32 * ordem, kLarguraBotoes - 12, 26);
  botao->SetCaption(caption);
  vcl::TFont font = botao->Font();
  font.Color = vcl::clNavy;
  font.Style |= vcl::fsBold;
  botao->SetFont(font);
  botao->OnClick = acao;
  return botao;
}

void TListaRegra::HabilitaMenu(bool habilitar) const {
  if (!Menu) return;
  for (int i = 0; i < Menu->Items().Count(); ++i) Menu->Items().Items(i)->SetEnabled(habilitar);
}

TListaRegra NovaListaRegra(vcl::TForm* form, vcl::TWinControl* parent, vcl::TDataSource* fonte,
                           const TDesenhoLista& desenho, const TAcoesLista& acoes) {
  TListaRegra lista;
  vcl::TPanel* botoes = NovoPainelBotoes(form, parent, desenho.Nome);
  lista.B_Adiciona = NovoBotaoLista(form, botoes, "B_Adiciona_" + desenho.Nome, desenho.Botoes[0], 0, acoes.Adiciona);
  lista.B_Modifica = NovoBotaoLista(form, botoes, "B_Modifica_" + desenho.Nome, desenho.Botoes[1], 1, acoes.Modifica);
  lista.B_Exclui = NovoBotaoLista(form, botoes, "B_Exclui_" + desenho.Nome, desenho.Botoes[2], 2, acoes.Exclui);

  lista.Grid = new vcl::TDBGrid(form);
  lista.Grid->SetName("DBGrid_" + desenho.Nome);
  lista.Grid->SetParent(parent);
  lista.Grid->SetAlign(vcl::TAlign::alClient);
  lista.Grid->SetTabStop(true);
  lista.Grid->SetReadOnly(true);
  for (const TColunaLista& coluna : desenho.Colunas) {
    vcl::TColumn& column = lista.Grid->AddColumn();
    column.SetFieldName(coluna.Campo);
    column.SetTitleCaption(coluna.Titulo);
    column.SetWidth(coluna.Largura);
    column.SetVisible(coluna.Visivel);
  }
  lista.Grid->SetDataSource(fonte);
  // The handlers capture the button and grid pointers, not `lista`, which is returned by value, so
  // a captured reference to it would dangle.
  vcl::TSpeedButton* modifica = lista.B_Modifica;
  lista.Grid->OnDblClick = desenho.DuploCliqueSoHabilitado
                               ? SeHabilitado(modifica)
                               : vcl::TNotifyEvent([modifica](vcl::TComponent*) { modifica->Click(); });
  if (desenho.OrdenaPeloTitulo) {
    vcl::TDBGrid* grid = lista.Grid;
    grid->OnTitleClick = [grid](vcl::TColumn* column) { OrdenaGridPelaColuna(grid, column); };
  }
  // Only the first caption is tested: a null there means the list gets no menu.
  if (desenho.Menu[0]) {
    lista.Menu = Menu(form, desenho, lista);
    lista.Grid->SetPopupMenu(lista.Menu);
  }
  return lista;
}

}  // namespace kovra::commission
