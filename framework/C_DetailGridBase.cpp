/*
 * Builds and runs the modal dialog shared by both detail generations. The constructor lays out the
 * toolbar, two popup menus and the translation table from a TDesenho, then wires the show,
 * activate, close and key handlers. NovoRegistro, AlteraRegistro and ConsultaRegistro set
 * MainTable, put the row in insert or edit mode and show the dialog. Saving and deleting run
 * inside ComTransacao, which calls an undo step on failure. A view-only opening locks buttons,
 * menu items and grids at first activation; the next opening unlocks them from the saved table.
 */
#include "framework/C_DetailGridBase.h"

#include "framework/NovoControle.h"
#include "framework/Permissoes.h"
#include "framework/RepeteBotao.h"
#include "platform/core/Exceptions.h"
#include "platform/data/Database.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"
#include "session/ModuleState.h"
#include "session/SharedRoutines.h"
#include "session/U_Datamodule_Library.h"

namespace kovra {
namespace {

// Turns a null query into an exception before a caller dereferences it.
vcl::TQuery& Tabela(vcl::TQuery* query) {
  if (!query) throw vcl::Exception("Nenhuma tabela foi informada ao formulário de edição");
  return *query;
}

vcl::TDatabase& BancoDe(vcl::TQuery& query) {
  vcl::TDatabase* database = query.Database();
  if (!database) throw vcl::EDatabaseError("Database " + query.DatabaseName() + " not found");
  return *database;
}

// Only a row in insert or edit mode has typed text that UpdateRecord can still write into it.
bool Editando(const vcl::TQuery& query) {
  return query.State() == vcl::TDataSetState::dsInsert || query.State() == vcl::TDataSetState::dsEdit;
}

}  // namespace

// Example for a grid of three columns: with column 2 selected, proxima is 3, which is not below 3,
// so the selection wraps to 0. The key stays '\r' in grids and memos, so the control still
// receives it; elsewhere it is cleared.
void AvancaComEnter(vcl::TForm& form, char& key) {
  if (key != '\r') return;
  vcl::TWinControl* control = form.ActiveControl();
  if (auto* grid = dynamic_cast<vcl::TDBGrid*>(control)) {
    const int proxima = grid->SelectedIndex() + 1;
    // A grid with no columns keeps its selection as it is.
    if (grid->ColumnCount() > 0) grid->SetSelectedIndex(proxima < grid->ColumnCount() ? proxima : 0);
    return;
  }
  if (dynamic_cast<vcl::TMemo*>(control) || dynamic_cast<vcl::TDBMemo*>(control)) return;
  key = 0;
  form.SelectNext(control, true, true);
}

TF_DetailGridBase::TF_DetailGridBase(vcl::TComponent* AOwner, const TDesenho& desenho) : vcl::TForm(AOwner) {
  SetName(desenho.NomeForm);
  SetKeyPreview(true);
  SetPosition(vcl::TPosition::poScreenCenter);
  SetClientWidth(480);
  SetClientHeight(320);
  BuildToolBar(desenho);
  BuildMenus(desenho);
  BuildTranslation(desenho);
  // The handlers call virtual members, so a descendant's overrides run when the events fire.
  OnShow = [this](vcl::TComponent* Sender) { FormShow(Sender); };
  OnActivate = [this](vcl::TComponent*) { FormActivate(); };
  OnClose = [this](vcl::TComponent*, vcl::TCloseAction& action) { FormClose(action); };
  OnKeyPress = [this](vcl::TComponent*, char& key) { AvancaComEnter(*this, key); };
}

TF_DetailGridBase::~TF_DetailGridBase() { DestroyComponents(); }

void TF_DetailGridBase::BuildToolBar(const TDesenho& desenho) {
  Panel_ToolBar = NovoControle<vcl::TPanel>(this, this, "Panel_ToolBar", vcl::TAlign::alTop, 37);
  Panel_ToolBar->SetColor(vcl::clWhite);
  Panel_ToolBar->SetBevelOuter(vcl::TBevelCut::bvNone);
  Panel_TopToolBar = NovoControle<vcl::TPanel>(this, Panel_ToolBar, "Panel_TopToolBar", vcl::TAlign::alTop, 5);
  Panel_TopToolBar->SetColor(vcl::clWhite);
  Panel_TopToolBar->SetBevelOuter(vcl::TBevelCut::bvNone);
  Bevel_Panel = NovoControle<vcl::TBevel>(this, Panel_ToolBar, "Bevel_Panel", vcl::TAlign::alBottom, 2);
  Bevel_Panel->SetShape(vcl::TBevelShape::bsBottomLine);
  ToolBar1 = NovoControle<vcl::TPanel>(this, Panel_ToolBar, "ToolBar1", vcl::TAlign::alClient, 26);
  ToolBar1->SetColor(vcl::clWhite);
  ToolBar1->SetBevelOuter(vcl::TBevelCut::bvNone);
  // Buttons sit at 0, one and two button widths: 0, 76 and 152 for the first generation.
  B_Novo = NovoBotao("B_Novo", "&Novo", desenho.HintNovo, 0, desenho);
  B_Novo->OnClick = [this](vcl::TComponent* Sender) { B_NovoClick(Sender); };
  B_Grava = NovoBotao("B_Grava", "&Grava", desenho.HintGrava, desenho.LarguraBotao, desenho);
  B_Grava->OnClick = [this](vcl::TComponent*) { B_GravaClick(); };
  B_Sair = NovoBotao("B_Sair", "&Sair", desenho.HintSair, 2 * desenho.LarguraBotao, desenho);
  B_Sair->OnClick = [this](vcl::TComponent*) { Close(); };
}

vcl::TSpeedButton* TF_DetailGridBase::NovoBotao(const std::string& name, const std::string& caption,
                                                const std::string& hint, int left, const TDesenho& desenho) {
  auto* button = new vcl::TSpeedButton(this);
  button->SetName(name);
  button->SetParent(ToolBar1);
  button->SetBounds(left, 0, desenho.LarguraBotao, 26);
  button->SetCaption(caption);
  button->SetHint(hint);
  button->SetShowHint(true);
  button->SetFlat(true);
  button->SetLayout(desenho.Disposicao);
  vcl::TFont font = button->Font();
  font.Color = vcl::clNavy;
  font.Style |= vcl::fsBold;
  button->SetFont(font);
  return button;
}

void TF_DetailGridBase::BuildMenus(const TDesenho& desenho) {
  PopupMenu1 = new vcl::TPopupMenu(this);
  PopupMenu1->SetName("PopupMenu1");
  Novo1 = vcl::AddMenuItem(this, PopupMenu1->Items(), "Novo1", "&Novo", vcl::ShortCut(vcl::VK_INSERT, vcl::ssNone),
                           RepeteBotao(B_Novo));
  Grava1 = vcl::AddMenuItem(this, PopupMenu1->Items(), "Grava1", "&Grava", vcl::ShortCut('S', vcl::ssCtrl),
                            RepeteBotao(B_Grava));
  N1 = vcl::AddMenuItem(this, PopupMenu1->Items(), "N1", "-", vcl::scNone, {});
  Sair1 = vcl::AddMenuItem(this, PopupMenu1->Items(), "Sair1", "&Sair", vcl::ShortCut(vcl::VK_ESCAPE, vcl::ssNone),
                           RepeteBotao(B_Sair));
  SetPopupMenu(PopupMenu1);

  PopupMenu2 = new vcl::TPopupMenu(this);
  PopupMenu2->SetName("PopupMenu2");
  // The second menu's items get no action here, only shortcuts; the change item's shortcut comes
  // from the design.
  Adiciona1 = vcl::AddMenuItem(this, PopupMenu2->Items(), "Adiciona1", "&Adiciona",
                               vcl::ShortCut(vcl::VK_INSERT, vcl::ssNone), {});
  Modifica1 = vcl::AddMenuItem(this, PopupMenu2->Items(), "Modifica1", "&Modifica", desenho.AtalhoModifica, {});
  Exclui1 =
      vcl::AddMenuItem(this, PopupMenu2->Items(), "Exclui1", "&Exclui", vcl::ShortCut(vcl::VK_DELETE, vcl::ssCtrl), {});
}

void TF_DetailGridBase::BuildTranslation(const TDesenho& desenho) {
  siLang = new vcl::TsiLang(this);
  siLang->SetName(desenho.NomeTraducao);
  // Each list holds the Portuguese, Spanish and English text; the save and change items get no
  // entries here.
  siLang->AddCaption("Novo1", {"&Novo", "&Nuevo", "&New"});
  siLang->AddCaption("Sair1", {"&Sair", "&Salir", "E&xit"});
  siLang->AddCaption("Adiciona1", {"&Adiciona", "&Añade", "&Adds"});
  siLang->AddCaption("Exclui1", {"&Exclui", "&Borra", "&Delete"});
}

void TF_DetailGridBase::LigaTraducao() {
  // Without the library data module, the table is left unlinked.
  if (DataModule_Library) siLang->SetLangDispatcher(DataModule_Library->siLangDispatcher_Main);
}

vcl::TApplication& TF_DetailGridBase::Aplicacao() const {
  if (vcl::TApplication* application = vcl::FindApplication(this)) return *application;
  return Application();
}

void TF_DetailGridBase::LePermissoes() {
  const TPermissoes permissoes = kovra::LePermissoes();
  NO_Insert = permissoes.NO_Insert;
  NO_Update = permissoes.NO_Update;
  NO_Delete = permissoes.NO_Delete;
}

void TF_DetailGridBase::NovoRegistro(vcl::TQuery* MTable) {
  MainTable = &Tabela(MTable);
  LePermissoes();
  DestravaSomenteLeitura();
  // A new row is not shown view-only, even without change permission.
  SaveObjectsNow = false;
  Novo();
  MostraEFinaliza();
}

void TF_DetailGridBase::AlteraRegistro(vcl::TQuery* MTable) {
  MainTable = &Tabela(MTable);
  LePermissoes();
  DestravaSomenteLeitura();
  // The lock itself waits for FormActivate, once the dialog is on screen.
  SaveObjectsNow = NO_Update;
  Altera();
  MostraEFinaliza();
}

void TF_DetailGridBase::MostraEFinaliza() {
  try {
    // Cancel runs on both paths, so an unsaved insert or edit does not outlive the dialog.
    ShowModal();
  } catch (...) {
    MainTable->Cancel();
    throw;
  }
  MainTable->Cancel();
}

void TF_DetailGridBase::ConsultaRegistro(vcl::TQuery* MTable) {
  MainTable = &Tabela(MTable);
  // The order is B_Grava, B_Novo, Grava1, Novo1, the order both RestauraAposConsulta overrides
  // read.
  const std::array<bool, 4> antes{B_Grava->Enabled(), B_Novo->Enabled(), Grava1->Enabled(), Novo1->Enabled()};
  B_Grava->SetEnabled(false);
  B_Novo->SetEnabled(false);
  Grava1->SetEnabled(false);
  Novo1->SetEnabled(false);
  try {
    ShowModal();
  } catch (...) {
    RestauraAposConsulta(antes);
    throw;
  }
  RestauraAposConsulta(antes);
}

void TF_DetailGridBase::Novo() { Tabela(MainTable).Insert(); }

void TF_DetailGridBase::Altera() { Tabela(MainTable).Edit(); }

void TF_DetailGridBase::Cancela() { Tabela(MainTable).CancelUpdates(); }

void TF_DetailGridBase::Grava() {
  vcl::TQuery& tabela = Tabela(MainTable);
  // Post writes the row into the cache and ApplyUpdates sends it. OnCommit runs before the commit,
  // so its own statements share the transaction.
  ComTransacao(
      [this, &tabela] {
        tabela.Post();
        tabela.ApplyUpdates();
        if (OnCommit) OnCommit(false);
      },
      [this] { Altera(); });
}

void TF_DetailGridBase::ExcluiConfirmado(vcl::TQuery* MTable) {
  MainTable = &Tabela(MTable);
  // The refused row comes back where the user left it, not wherever the discarded changes put the cursor.
  const vcl::TBookmark linha = MainTable->GetBookmark();
  ComTransacao(
      [this] {
        MainTable->Delete();
        MainTable->ApplyUpdates();
        if (OnCommit) OnCommit(true);
      },
      [this, linha] {
        Cancela();
        // The bookmark may point at a row the cancel removed, so it is checked before use.
        if (MainTable->BookmarkValid(linha)) MainTable->GotoBookmark(linha);
      });
}

// The database's single transaction is opened here when none is open, and ended here in every case.
void TF_DetailGridBase::ComTransacao(const std::function<void()>& trabalho, const std::function<void()>& desfaz) {
  // MainTable must already be set; both callers set it through Tabela first.
  vcl::TDatabase& database = BancoDe(*MainTable);
  if (!database.InTransaction()) database.StartTransaction();
  try {
    trabalho();
    if (database.InTransaction()) database.Commit();
  } catch (...) {
    if (database.InTransaction()) database.Rollback();
    try {
      desfaz();
    } catch (...) {
      // The failure of the work is the one the user must see; putting the row back is only a convenience.
    }
    throw;
  }
  // Reached only when the work and the commit succeeded, so the cache is emptied only once the
  // database holds the changes.
  MainTable->CommitUpdates();
}

void TF_DetailGridBase::ExecutaOnExit() {
  vcl::TWinControl* control = ActiveControl();
  if (!control) return;
  auto* edit = dynamic_cast<vcl::TDBEdit*>(control);
  // The first generation takes the focus only from a data edit box, the second from any control. A
  // control other than a data edit box has no handler run here.
  const bool tiraFoco = TiraFocoAoSair(control);
  vcl::TNotifyEvent handler;
  // The handler is detached so that taking the focus away below cannot fire it; it then runs at
  // most once, called directly.
  if (edit) handler = std::exchange(edit->OnExit, nullptr);
  auto devolve = [&] {
    if (edit) edit->OnExit = handler;
    // The focus only goes back when it was taken and the control can still take it.
    if (tiraFoco && control->CanFocus()) control->SetFocus();
  };
  try {
    // The control loses the focus before its handler runs, as on a real exit.
    if (tiraFoco) SetActiveControl(nullptr);
    if (handler) handler(control);
  } catch (...) {
    devolve();
    throw;
  }
  devolve();
}

void TF_DetailGridBase::FormActivate() {
  // Only the first activation after an AlteraRegistro without change permission locks; later
  // activations find the flag cleared.
  if (!SaveObjectsNow) return;
  TravaSomenteLeitura();
  SaveObjectsNow = false;
}

void TF_DetailGridBase::TravaSomenteLeitura() {
  SavedObjects.clear();
  TSavedObject formulario;
  // Entry 0 keeps the show handler, which is taken off so that neither a later show nor
  // B_NovoClick runs it while locked.
  formulario.OnShow = std::exchange(OnShow, nullptr);
  SavedObjects.push_back(std::move(formulario));
  for (int i = 0; i < ComponentCount(); ++i) {
    vcl::TComponent* component = Components(i);
    TSavedObject saved;
    saved.SavedObject = component;
    saved.SavedClass = component->ClassName();
    // B_Sair and Sair1 stay enabled so that the locked dialog can still be closed.
    if (saved.SavedClass == "TSpeedButton" && component != B_Sair) {
      auto* button = static_cast<vcl::TSpeedButton*>(component);
      saved.Enabled = button->Enabled();
      button->SetEnabled(false);
    } else if (saved.SavedClass == "TMenuItem" && component != Sair1) {
      auto* item = static_cast<vcl::TMenuItem*>(component);
      saved.Enabled = item->Enabled();
      item->SetEnabled(false);
    } else if (saved.SavedClass == "TDBGrid") {
      auto* grid = static_cast<vcl::TDBGrid*>(component);
      saved.ReadOnly = grid->ReadOnly();
      grid->SetReadOnly(true);
    } else {
      // Other components are not recorded, so the table holds only what must be restored.
      continue;
    }
    SavedObjects.push_back(std::move(saved));
  }
  // The count, not the vector, tells DestravaSomenteLeitura whether a lock is in place.
  SavedObjectsCount = static_cast<int>(SavedObjects.size());
}

void TF_DetailGridBase::DestravaSomenteLeitura() {
  if (SavedObjectsCount == 0) return;
  OnShow = SavedObjects[0].OnShow;
  for (int i = 1; i < SavedObjectsCount; ++i) {
    const TSavedObject& saved = SavedObjects[i];
    // Anything recorded that is neither a button nor a menu item is a grid, since
    // TravaSomenteLeitura records no other class.
    if (saved.SavedClass == "TSpeedButton")
      static_cast<vcl::TSpeedButton*>(saved.SavedObject)->SetEnabled(saved.Enabled);
    else if (saved.SavedClass == "TMenuItem")
      static_cast<vcl::TMenuItem*>(saved.SavedObject)->SetEnabled(saved.Enabled);
    else
      static_cast<vcl::TDBGrid*>(saved.SavedObject)->SetReadOnly(saved.ReadOnly);
  }
  SavedObjects.clear();
  SavedObjectsCount = 0;
}

// A new row is always asked about, whatever the change permission: only a record opened to be looked at closes
// without a question. The focused edit box's text is written into its field first, so that it counts as a change.
void TF_DetailGridBase::FormClose(vcl::TCloseAction& action) {
  if (!MainTable || !MainTable->CachedUpdates()) return;
  if (NO_Update && MainTable->State() != vcl::TDataSetState::dsInsert) return;
  if (Editando(*MainTable)) {
    AntesDeGravar();
    MainTable->UpdateRecord();
  }
  // Example: a record opened for change where the user typed nothing has no pending update. Unless
  // RegistroAlterado reports a change, it closes at once.
  if (!MainTable->UpdatesPending() && !RegistroAlterado(MainTable)) return;
  switch (vcl::MessageDlg(Mensagem("IDS_1"), vcl::TMsgDlgType::mtConfirmation, vcl::mbYesNoCancel)) {
    case vcl::mrYes:
      Grava();
      break;
    case vcl::mrNo:
      Cancela();
      break;
    default:
      // Cancel, or closing the message box, keeps the dialog open with the row still under edit.
      action = vcl::TCloseAction::caNone;
  }
}

void TF_DetailGridBase::B_NovoClick(vcl::TComponent* Sender) {
  AntesDeGravar();
  Grava();
  Novo();
  // The show handler runs again so that the first field takes the focus for the new row.
  if (OnShow) OnShow(Sender);
}

void TF_DetailGridBase::B_GravaClick() {
  AntesDeGravar();
  Grava();
  Close();
}

}  // namespace kovra
