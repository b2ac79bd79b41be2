/*
 * Drives a list window over a main query. The constructor builds a white toolbar of speed buttons
 * with dividers, and a popup menu whose items repeat them. The show handler reads the permissions,
 * records the filter query's starting statement and opens the main query. Filtering re-opens the
 * filter query with the statement and parameters the filter dialog returns, keeping the last
 * criterion, ordering and extra condition for the next run. A title click toggles a grid query's
 * ordering, and AtualizaValueFields re-reads one row into the cache.
 */
#include "framework/C_EntryGrid2.h"

#include <memory>
#include <vector>

#include "framework/C_FiltroGlobal.h"
#include "framework/C_PesquisaGlobalBase.h"
#include "framework/NovoControle.h"
#include "framework/Permissoes.h"
#include "framework/RepeteBotao.h"
#include "framework/U_Listagem.h"
#include "framework/U_Listagem5.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StrUtils.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Application.h"

namespace kovra {
namespace {

// The database name the refresh query in AtualizaValueFields is opened on.
constexpr const char* kDataBase = "Data_Base";
// The trailing comments make the text findable: a title click looks for ORDER BY, the column and
// kAscendente to choose the next direction.
constexpr const char* kAscendente = " ASC /* ORDER ASC */";
constexpr const char* kDescendente = " DESC /* ORDER DESC */";
// Sets a column to its own value, so applying an edit through it changes no data.
constexpr const char* kModificaNada = "UPDATE DUAL SET DUMMY = DUMMY";

void Branco(vcl::TPanel* panel) {
  panel->SetColor(vcl::clWhite);
  panel->SetBevelOuter(vcl::TBevelCut::bvNone);
}

// What the filter dialog hands back before it is freed.
struct TResultadoFiltro {
  std::string Comando;
  std::vector<TParametroFiltro> Parametros;
  std::string Criterio;
  std::string Ordem;
  std::string CondicaoExtra;
};

// A listing of `grade` owned by the application, titled, previewed and freed, also when building or the preview fails.
template <class TListagem, class TGrade>
void MostraListagem(vcl::TApplication& aplicacao, TGrade* grade, const std::string& titulo) {
  auto listagem = std::make_unique<TListagem>(&aplicacao);
  listagem->CriaRelatorio(grade);
  listagem->QRLabel1->SetCaption(titulo);
  listagem->Preview();
}

// The line break that ends the query's text is no part of the statement: a filter that builds the statement the
// query already runs changes nothing, whatever the letter case.
bool MesmoComando(const std::string& a, const std::string& b) {
  // Example: a statement and the same statement in capitals with a trailing line break compare
  // equal; leading spaces still count.
  return vcl::LowerCase(vcl::TrimRight(a)) == vcl::LowerCase(vcl::TrimRight(b));
}

// A refresh that failed half-way leaves the row as it was read before, with no pending change.
void DesfazAtualizacao(vcl::TQuery& tabela) {
  try {
    // Cancel drops the edit not yet posted; RevertRecord then undoes a change already in the
    // cache.
    if (tabela.State() == vcl::TDataSetState::dsEdit) tabela.Cancel();
    if (tabela.UpdatesPending()) tabela.RevertRecord();
  } catch (...) {
    // The failure of the refresh is the one the user must see.
  }
}

}  // namespace

TF_EntryGrid2::TF_EntryGrid2(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {
  SetName("F_EntryGrid2");
  SetCaption("F_EntryGrid2");
  SetClientWidth(630);
  SetClientHeight(341);
  SetPosition(vcl::TPosition::poScreenCenter);
  SetKeyPreview(true);
  BuildToolBar();
  BuildMenu();
  OnShow = [this](vcl::TComponent* Sender) { FormShow(Sender); };
  OnKeyPress = [this](vcl::TComponent*, char& key) { FormKeyPress(key); };
}

TF_EntryGrid2::~TF_EntryGrid2() { DestroyComponents(); }

void TF_EntryGrid2::BuildToolBar() {
  Panel_ToolBar = NovoControle<vcl::TPanel>(this, this, "Panel_ToolBar", vcl::TAlign::alTop, 37);
  Branco(Panel_ToolBar);
  Panel_TopToolBar = NovoControle<vcl::TPanel>(this, Panel_ToolBar, "Panel_TopToolBar", vcl::TAlign::alTop, 5);
  Branco(Panel_TopToolBar);
  Bevel_Panel = NovoControle<vcl::TBevel>(this, Panel_ToolBar, "Bevel_Panel", vcl::TAlign::alBottom, 3);
  Bevel_Panel->SetShape(vcl::TBevelShape::bsBottomLine);
  ToolBar1 = NovoControle<vcl::TToolBar>(this, Panel_ToolBar, "ToolBar1", vcl::TAlign::alClient, 26);
  ToolBar1->SetColor(vcl::clWhite);
  ToolBar1->SetButtonWidth(67);
  ToolBar1->SetButtonHeight(26);
  ToolBar1->SetShowCaptions(true);

  B_Novo = NovoBotao("B_Novo", "&Novo", "Cria um novo registro");
  B_Altera = NovoBotao("B_Altera", "&Altera", "Altera o registro corrente");
  B_Altera->OnClick = [this](vcl::TComponent* Sender) { B_AlteraClick(Sender); };
  B_Exclui = NovoBotao("B_Exclui", "&Exclui", "Exclui o registro corrente");
  B_Exclui->OnClick = [this](vcl::TComponent* Sender) { B_ExcluiClick(Sender); };
  ToolButton5 = NovoDivisor("ToolButton5");
  B_Filtro = NovoBotao("B_Filtro", "&Filtro", "Filtra os dados");
  B_Filtro->OnClick = [this](vcl::TComponent* Sender) { B_FiltroClick(Sender); };
  B_Print = NovoBotao("B_Print", "&Imprime", "Imprime relatório de conferência");
  B_Print->SetEnabled(false);
  B_Print->OnClick = [this](vcl::TComponent* Sender) { B_PrintClick(Sender); };
  ToolButton6 = NovoDivisor("ToolButton6");
  B_Sair = NovoBotao("B_Sair", "&Sair", "Fechar a tela");
  B_Sair->OnClick = [this](vcl::TComponent* Sender) { B_SairClick(Sender); };
}

vcl::TSpeedButton* TF_EntryGrid2::NovoBotao(const std::string& name, const std::string& caption,
                                            const std::string& hint) {
  auto* button = new vcl::TSpeedButton(this);
  button->SetName(name);
  button->SetParent(ToolBar1);
  button->SetBounds(0, 0, 67, 26);
  button->SetCaption(caption);
  button->SetHint(hint);
  button->SetShowHint(true);
  button->SetFlat(true);
  vcl::TFont font = button->Font();
  font.Color = vcl::clNavy;
  font.Style |= vcl::fsBold;
  button->SetFont(font);
  return button;
}

vcl::TToolButton* TF_EntryGrid2::NovoDivisor(const std::string& name) {
  auto* divider = new vcl::TToolButton(this);
  divider->SetName(name);
  divider->SetParent(ToolBar1);
  divider->SetBounds(0, 0, 8, 26);
  divider->SetStyle(vcl::TToolButtonStyle::tbsDivider);
  return divider;
}

void TF_EntryGrid2::BuildMenu() {
  PopupMenu1 = new vcl::TPopupMenu(this);
  PopupMenu1->SetName("PopupMenu1");
  vcl::TMenuItem& items = PopupMenu1->Items();
  Novo1 = vcl::AddMenuItem(this, items, "Novo1", "&Novo", vcl::ShortCut(vcl::VK_INSERT, vcl::ssNone),
                           RepeteBotao(B_Novo));
  Altera1 = vcl::AddMenuItem(this, items, "Altera1", "&Altera", vcl::ShortCut(vcl::VK_RETURN, vcl::ssAlt),
                             RepeteBotao(B_Altera));
  Exclui1 = vcl::AddMenuItem(this, items, "Exclui1", "&Exclui", vcl::ShortCut(vcl::VK_DELETE, vcl::ssCtrl),
                             RepeteBotao(B_Exclui));
  N1 = vcl::AddMenuItem(this, items, "N1", "-");
  Filtro1 = vcl::AddMenuItem(this, items, "Filtro1", "&Filtro", vcl::ShortCut('F', vcl::ssCtrl), RepeteBotao(B_Filtro));
  Imprime1 = vcl::AddMenuItem(this, items, "Imprime1", "&Imprime", vcl::ShortCut('P', vcl::ssCtrl),
                              RepeteBotao(B_Print));
  N2 = vcl::AddMenuItem(this, items, "N2", "-");
  Sair1 = vcl::AddMenuItem(this, items, "Sair1", "&Sair", vcl::ShortCut(vcl::VK_F4, vcl::ssAlt), RepeteBotao(B_Sair));
  N3 = vcl::AddMenuItem(this, items, "N3", "-");
  Permisses1 = vcl::AddMenuItem(this, items, "Permisses1", "Permissões");
  SetPopupMenu(PopupMenu1);
}

void TF_EntryGrid2::FormShow(vcl::TComponent*) {
  // Without a separate filter query, filtering works on the main query.
  if (!MainTableFiltro) MainTableFiltro = MainTable;
  // Read at each showing, before any filter runs here; it is the base statement the filter dialog
  // starts from and the refresh wraps.
  SQL_INICIAL_Filtro = TabelaFiltro().SQL().Text();
  AplicacaoDe(*this).ProcessMessages();
  const TPermissoes permissoes = LePermissoes();
  NO_Insert = permissoes.NO_Insert;
  NO_Update = permissoes.NO_Update;
  NO_Delete = permissoes.NO_Delete;
  B_Novo->SetEnabled(!NO_Insert);
  // Without change permission, the button stays enabled but becomes a view button.
  B_Altera->SetCaption(NO_Update ? "&Visualiza" : "&Altera");
  B_Exclui->SetEnabled(!NO_Delete);
  // The menu items copy the buttons' states, so both ways of acting agree.
  Novo1->SetEnabled(B_Novo->Enabled());
  Altera1->SetEnabled(B_Altera->Enabled());
  Exclui1->SetEnabled(B_Exclui->Enabled());
  // TabelaFiltro above fails only when both queries are missing; a filter query without MainTable
  // stops here.
  if (!MainTable) throw vcl::Exception("Nenhuma tabela principal foi informada à lista \"" + Name() + "\"");
  MainTable->Open();
}

void TF_EntryGrid2::FormDestroy() {
  if (MainTable) MainTable->Close();
}

void TF_EntryGrid2::FormKeyPress(char& Key) {
  if (Key != '\r') return;
  // Unlike AvancaComEnter, any control, grids and memos included, turns Enter into a move to the
  // next control.
  Key = 0;
  SelectNext(ActiveControl(), true, true);
}

void TF_EntryGrid2::B_AlteraClick(vcl::TComponent*) {}

void TF_EntryGrid2::B_ExcluiClick(vcl::TComponent*) {}

// The visible filter reuses the extra condition left by the last hidden one.
void TF_EntryGrid2::B_FiltroClick(vcl::TComponent*) { Filtra(false, ULTIMA_CONDICAO_EXTRA); }

// A hidden run with the caller's condition; only this path stores the extra condition the dialog
// returns.
void TF_EntryGrid2::AplicaFiltro(const std::string& Condicao) { Filtra(true, Condicao); }

void TF_EntryGrid2::B_PrintClick(vcl::TComponent*) {
  vcl::TApplication& aplicacao = AplicacaoDe(*this);
  const std::string titulo = "Listagem " + Caption();
  // Only the first grid that is set is listed: Grid, then cxGridTV, then cxGridBandTV.
  if (Grid)
    MostraListagem<TF_Listagem>(aplicacao, Grid, titulo);
  else if (cxGridTV)
    MostraListagem<TF_Listagem5>(aplicacao, cxGridTV, titulo);
  else if (cxGridBandTV)
    MostraListagem<TF_Listagem5>(aplicacao, cxGridBandTV, titulo);
}

void TF_EntryGrid2::B_SairClick(vcl::TComponent*) { Close(); }

vcl::TQuery& TF_EntryGrid2::TabelaFiltro() const {
  // MainTableFiltro wins when set, as in FormShow.
  vcl::TQuery* tabela = MainTableFiltro ? MainTableFiltro : MainTable;
  if (!tabela) throw vcl::Exception("Nenhuma tabela principal foi informada à lista \"" + Name() + "\"");
  return *tabela;
}

// A statement that did not change leaves the query open as it was and stores nothing. Once it changed, the new
// criterion is kept even when the new statement fails to open.
void TF_EntryGrid2::Filtra(bool oculto, const std::string& condicaoExtra) {
  vcl::TQuery& tabela = TabelaFiltro();
  const std::string atual = tabela.SQL().Text();
  TResultadoFiltro resultado;
  {
    auto dialogo = std::make_unique<TF_FiltroGlobal>(&AplicacaoDe(*this));
    dialogo->SQL_MAINTABLE = SQL_INICIAL_Filtro;
    // The last criterion and ordering are handed back, so the dialog opens as the user left it.
    dialogo->MemoWhere->SetText(ULTIMO_CRITERIO_Filtro);
    dialogo->CONDICAO_EXTRA = condicaoExtra;
    dialogo->ListFieldOrderSelect->Items().SetCommaText(ULTIMO_ORDER_BY_Filtro);
    vcl::TQuery* consulta = &tabela;
    resultado.Comando = dialogo->Filtro(consulta, oculto);
    // The parameters are moved out and the dialog's count is zeroed, so the dialog keeps none of
    // them.
    resultado.Parametros = std::exchange(dialogo->ParametersValues, {});
    dialogo->ParametersCount = 0;
    resultado.Criterio = dialogo->MemoWhere->Text();
    resultado.Ordem = dialogo->ListFieldOrderSelect->Items().CommaText();
    resultado.CondicaoExtra = dialogo->CONDICAO_EXTRA;
  }
  // Example: if the dialog returned the running statement, differing only in case or a trailing
  // line break, the query is not re-opened and the last criterion stays as it was.
  if (MesmoComando(resultado.Comando, atual)) return;

  ULTIMO_CRITERIO_Filtro = resultado.Criterio;
  ULTIMO_ORDER_BY_Filtro = resultado.Ordem;
  // A visible run does not overwrite the extra condition, so the hidden one stays for the next
  // Filtro click.
  if (oculto) ULTIMA_CONDICAO_EXTRA = resultado.CondicaoExtra;
  vcl::TCursorGuard espera(AplicacaoDe(*this), vcl::crHourGlass);
  tabela.Close();
  tabela.SQL().Clear();
  // The new statement replaces the old one whole; SQL_INICIAL_Filtro keeps the starting statement
  // for the next run.
  tabela.SQL().Add(resultado.Comando);
  for (const TParametroFiltro& parametro : resultado.Parametros) {
    vcl::TParam* param = tabela.Params().FindParam(parametro.Nome);
    // A returned parameter the new statement lacks is skipped.
    if (!param) continue;
    param->SetDataType(parametro.Tipo);
    param->SetValue(parametro.Valor);
  }
  tabela.Open();
}

void TF_EntryGrid2::OnCliqueTitulo(vcl::TColumn* Column) {
  // A title without a field, or a field not on a query, leaves the grid as it is.
  vcl::TField* field = Column ? Column->Field() : nullptr;
  auto* query = field ? dynamic_cast<vcl::TQuery*>(&field->DataSet()) : nullptr;
  if (!query) return;
  // Taken before the query closes: closing it rebuilds the grid's columns, the clicked one with them.
  const std::string campo = NomeColunaSQL(field->FieldName());
  vcl::TCursorGuard espera(AplicacaoDe(*this), vcl::crHourGlass);
  std::string texto = query->SQL().Text();
  const std::string sufixo =
      texto.find("ORDER BY " + campo + kAscendente) != std::string::npos ? kDescendente : kAscendente;
  const std::size_t marca = texto.find(kMarcaOrderBy);
  // Without the marker, the statement is wrapped as a subquery aliased X so that an ORDER BY can
  // follow it. With the marker, the marker and the old ordering are cut off.
  texto = marca != std::string::npos ? texto.substr(0, marca) : "SELECT * FROM (" + texto + ") X";
  query->Close();
  query->SQL().SetText(texto);
  query->SQL().Add(kMarcaOrderBy);
  query->SQL().Add("ORDER BY " + campo + sufixo);
  query->Open();
  // Only a click on the filter query's grid changes the ordering the filter dialog is given next
  // time.
  if (query == MainTableFiltro) ULTIMO_ORDER_BY_Filtro = campo;
}

// The row is written back with a statement that changes nothing, so that applying the edit only clears it. Any
// other cached change would be swallowed by that statement, so the refresh refuses to run while there is one.
void TF_EntryGrid2::AtualizaValueFields(const std::string& pChaveUnica) {
  if (!MainTable) throw vcl::Exception("Nenhuma tabela principal foi informada à lista \"" + Name() + "\"");
  vcl::TQuery& tabela = *MainTable;
  vcl::TUpdateSQL* atualizacao = tabela.UpdateObject();
  if (!atualizacao) throw vcl::Exception("A tabela principal da lista não tem instruções de atualização");
  if (tabela.UpdatesPending() || tabela.State() == vcl::TDataSetState::dsEdit ||
      tabela.State() == vcl::TDataSetState::dsInsert)
    throw vcl::Exception("Há alterações não gravadas na lista; grave-as ou cancele-as antes de atualizar o registro.");

  vcl::TCursorGuard espera(AplicacaoDe(*this), vcl::crSQLWait);
  const std::string modificacao = atualizacao->ModifySQL().Text();
  vcl::TQuery consulta;
  consulta.SetDatabaseName(kDataBase);
  // The starting statement is wrapped and filtered on the key column; pChaveUnica names both that
  // column and the main query's field holding the key.
  consulta.SQL().Add("SELECT * FROM ( " + SQL_INICIAL_Filtro + " )");
  consulta.SQL().Add(" WHERE " + pChaveUnica + " = :pChaveUnica");
  try {
    vcl::TParams& params = consulta.Params();
    // The key parameter comes after the starting statement's own. Those are copied by position
    // from the main query's parameters, so both statements must list them in the same order.
    for (int i = 0; i < params.Count(); ++i) {
      vcl::TParam& param = params.Items(i);
      if (param.Name() == "pChaveUnica") {
        const vcl::TField& chave = tabela.FieldByName(pChaveUnica);
        param.SetDataType(chave.DataType());
        param.SetValue(chave.Value());
      } else {
        const vcl::TParam& original = tabela.Params().Items(i);
        param.SetDataType(original.DataType());
        param.SetValue(original.Value());
      }
    }
    consulta.Open();
    // When no row matches the key, the cached row stays as it was and nothing is applied.
    if (!consulta.IsEmpty()) {
      atualizacao->ModifySQL().SetText(kModificaNada);
      tabela.Edit();
      // Fields are copied by position, so the refresh statement's columns must come in the main
      // query's order.
      for (int i = 0; i < consulta.FieldCount(); ++i) tabela.Fields(i).SetValue(consulta.Fields(i).Value());
      tabela.ApplyUpdates();
      // CommitUpdates empties the cache, so the refreshed row shows as unchanged.
      tabela.CommitUpdates();
    }
  } catch (...) {
    // The real update statement is put back before the row is reverted and the failure passed on.
    atualizacao->ModifySQL().SetText(modificacao);
    DesfazAtualizacao(tabela);
    throw;
  }
  atualizacao->ModifySQL().SetText(modificacao);
}

}  // namespace kovra
