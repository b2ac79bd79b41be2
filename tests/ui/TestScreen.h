/*
 * Builds two modal forms in code: a commission-type editor and the small search dialog it opens on
 * F3. The editor binds three data-aware edits through DSQ_Tipo_Comissao to a cached-update query.
 * Its edits reach the database only in Grava: Post, then ApplyUpdates through Upd_Tipo_Comissao,
 * then a commit, then CommitUpdates. Saving and closing share one gate. B_GravaClick sets mrOk
 * after Grava returns, and FormCloseQuery then lets the close through without asking. Any other
 * close with pending changes asks whether to save, discard or stay.
 */
#pragma once

#include <string>

#include "platform/data/DataSource.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/data/Session.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Translation.h"
#include "platform/ui/WindowSystem.h"

namespace vcl::test {

// A search dialog: a list box of codes, confirmed with Enter or "&OK".
class TF_PesquisaTeste : public TForm {
 public:
  explicit TF_PesquisaTeste(TComponent* owner) : TForm(owner) {
    SetName("F_PesquisaTeste");
    SetCaption("Pesquisa ");
    SetKeyPreview(true);
    ListBox1 = new TListBox(this);
    ListBox1->SetName("ListBox1");
    ListBox1->SetParent(this);
    // The codes on offer are fixed, and the selected item's text is what PesquisaEmpresa stores in
    // CODIGO_EMPRESA.
    ListBox1->Items().Assign({"1", "2"});
    B_OK = new TSpeedButton(this);
    B_OK->SetName("B_OK");
    B_OK->SetParent(this);
    B_OK->SetCaption("&OK");
    // Ending ShowModal with mrOk is what PesquisaEmpresa requires before it reads the selection.
    B_OK->OnClick = [this](TComponent*) { SetModalResult(mrOk); };
    PopupMenu1 = new TPopupMenu(this);
    auto* ok = new TMenuItem(this);
    ok->SetName("OK1");
    ok->SetShortCut(13);
    // The menu item's shortcut lets Enter pressed in the list reach B_OK's click; the tests
    // confirm a choice with VK_RETURN.
    ok->OnClick = [this](TComponent*) { B_OK->Click(); };
    PopupMenu1->Items().Add(ok);
    ListBox1->SetPopupMenu(PopupMenu1);
    DoCreate();
  }
  TListBox* ListBox1;
  TSpeedButton* B_OK;
  TPopupMenu* PopupMenu1;
};

// A dialog built only to prove the pieces together: a toolbar and a pop-up menu with shortcuts, data-aware edits
// over a query of commission types, Enter moving the focus, a code field whose F3 opens a search dialog, a rate
// field whose exit handler refuses values outside 0 to 100 with a message and the silent abort, and a save that
// shows the SQL-wait cursor.
class TF_TesteComissao : public TForm {
 public:
  // Parts are wired in dependency order: the query and update object, the data source the edits
  // bind to, the controls, the menu that clicks the buttons, and last the translation table that
  // renames them by component name.
  TF_TesteComissao(TComponent* owner, TsiLangDispatcher& dispatcher) : TForm(owner) {
    SetName("F_TesteComissao");
    SetCaption("Detalhes Tipo Comissão");
    SetKeyPreview(true);
    SetClientWidth(578);
    SetClientHeight(221);

    Q_Tipo_Comissao.SetName("Q_Tipo_Comissao");
    Q_Tipo_Comissao.SetDatabaseName("Data_Base");
    // Ordered by key, so the record current after Open is the row with ID 1, which the tests read
    // back.
    Q_Tipo_Comissao.SQL().Add("SELECT * FROM KOVRA_FIN.TIPO_COMISSAO ORDER BY ID_TIPO_COMISSAO");
    // With cached updates Post keeps the change in the query, and only ApplyUpdates in Grava sends
    // it through Upd_Tipo_Comissao.
    Q_Tipo_Comissao.SetCachedUpdates(true);
    // The WHERE clause binds the key as it was read, while the SET parameters take the edited
    // values.
    Upd_Tipo_Comissao.ModifySQL().Add(
        "UPDATE KOVRA_FIN.TIPO_COMISSAO SET DESCRICAO = :DESCRICAO, FATURAMENTO = :FATURAMENTO, "
        "CODIGO_EMPRESA = :CODIGO_EMPRESA WHERE ID_TIPO_COMISSAO = :OLD_ID_TIPO_COMISSAO");
    Q_Tipo_Comissao.SetUpdateObject(&Upd_Tipo_Comissao);
    DSQ_Tipo_Comissao.SetDataSet(&Q_Tipo_Comissao);

    Panel_ToolBar = Make<TPanel>("Panel_ToolBar", this);
    Panel_ToolBar->SetAlign(TAlign::alTop);
    Panel_ToolBar->SetColor(clWhite);
    ToolBar1 = Make<TToolBar>("ToolBar1", Panel_ToolBar);
    B_Grava = Make<TSpeedButton>("B_Grava", ToolBar1);
    B_Grava->SetCaption("&Grava");
    B_Grava->SetHint("Grava e fecha a tela");
    B_Grava->OnClick = [this](TComponent*) { B_GravaClick(); };
    Make<TToolButton>("ToolButton1", ToolBar1)->SetStyle(TToolButtonStyle::tbsDivider);
    B_Sair = Make<TSpeedButton>("B_Sair", ToolBar1);
    B_Sair->SetCaption("&Sair");
    B_Sair->OnClick = [this](TComponent*) { Close(); };

    DBEdit1 = Make<TDBEdit>("DBEdit1", this);
    Bind(DBEdit1, "CODIGO_EMPRESA");
    DBEdit1->OnKeyDown = [this](TComponent*, Word& key, TShiftState) {
      if (key == VK_F3) PesquisaEmpresa();
    };
    DBEdit2 = Make<TDBEdit>("DBEdit2", this);
    Bind(DBEdit2, "DESCRICAO");
    DBEdit5 = Make<TDBEdit>("DBEdit5", this);
    Bind(DBEdit5, "FATURAMENTO");
    // The rate is checked each time the focus leaves DBEdit5, including when B_GravaClick takes it
    // away.
    DBEdit5->OnExit = [this](TComponent*) { DBEdit5Exit(); };

    PopupMenu1 = new TPopupMenu(this);
    SetPopupMenu(PopupMenu1);
    // Both items click the toolbar buttons, so the shortcuts and the buttons run the same
    // handlers.
    Grava1 = AddItem("Grava1", "&Grava", 16467, [this] { B_Grava->Click(); });
    // An empty action leaves OnClick unset, so choosing N1 does nothing.
    AddItem("N1", "-", 0, {});
    Sair1 = AddItem("Sair1", "&Sair", 27, [this] { B_Sair->Click(); });

    // Captions are keyed by component name, with one text per language; IDS_1 is the question
    // FormCloseQuery asks.
    siLang = new TsiLang(this);
    siLang->AddCaption("B_Sair", {"&Sair", "&Salir", "E&xit"});
    siLang->AddCaption("Sair1", {"&Sair", "&Salir", "E&xit"});
    siLang->AddMessage("IDS_1", {"Dados alterados. Deseja gravar o registro?", "Desea gravar el registro?",
                                 "Do you save record?"});
    // The table is linked after it is filled, because linking applies the dispatcher's active
    // language at once.
    siLang->SetLangDispatcher(&dispatcher);

    // KeyPreview brings keys here before the focused control. Enter is zeroed so the control never
    // sees it. Focus then moves to the next tab stop, which fires the exit handler of the field
    // being left.
    OnKeyPress = [this](TComponent*, char& key) {
      if (key != '\r') return;
      key = 0;
      SelectNext(ActiveControl(), true, true);
    };
    OnCloseQuery = [this](TComponent*, bool& canClose) { FormCloseQuery(canClose); };
    SetActiveControl(DBEdit2);
    DoCreate();
  }
  // The controls go before the query and the data source they are bound to.
  ~TF_TesteComissao() override { DestroyComponents(); }

  TQuery Q_Tipo_Comissao;
  TUpdateSQL Upd_Tipo_Comissao;
  TDataSource DSQ_Tipo_Comissao;
  TPanel* Panel_ToolBar;
  TToolBar* ToolBar1;
  TSpeedButton* B_Grava;
  TSpeedButton* B_Sair;
  TDBEdit* DBEdit1;
  TDBEdit* DBEdit2;
  TDBEdit* DBEdit5;
  TPopupMenu* PopupMenu1;
  TMenuItem* Grava1;
  TMenuItem* Sair1;
  TsiLang* siLang;

 private:
  // Each control is owned by the form whatever its parent, so DestroyComponents frees it; the
  // parent only decides where it sits.
  template <class T>
  T* Make(const char* name, TWinControl* parent) {
    auto* control = new T(this);
    control->SetName(name);
    control->SetParent(parent);
    return control;
  }

  void Bind(TDBEdit* edit, const char* field) {
    edit->SetDataSource(&DSQ_Tipo_Comissao);
    edit->SetDataField(field);
  }

  TMenuItem* AddItem(const char* name, const char* caption, TShortCut shortCut, std::function<void()> action) {
    auto* item = new TMenuItem(this);
    item->SetName(name);
    item->SetCaption(caption);
    item->SetShortCut(shortCut);
    if (action) item->OnClick = [action](TComponent*) { action(); };
    PopupMenu1->Items().Add(item);
    return item;
  }

  // Reads the value already in the field, not the edit's text. The bounds are inclusive, so 0 and
  // 100 pass. For 120, or a NaN that fails both comparisons, it shows the message, pulls the focus
  // back and throws EAbort. That stops the move or the save that caused the exit without reaching
  // the application's exception hook.
  void DBEdit5Exit() {
    const double rate = Q_Tipo_Comissao.FieldByName("FATURAMENTO").AsFloat();
    if (rate >= 0 && rate <= 100) return;
    CurrentWindowSystem().MessageBox("Operação não Permitida! \rPercentual deve estar entre a faixa de 0 a 100+ ",
                                     "Atenção", MB_OK | MB_ICONERROR);
    DBEdit5->SetFocus();
    throw EAbort();
  }

  // The dialog lives on the stack and goes on return. Nothing changes if the dialog is cancelled
  // or nothing is selected (ItemIndex -1). Otherwise a browsing record is put into edit mode and
  // gets the chosen text, e.g. choosing "1" sets CODIGO_EMPRESA to 1.
  void PesquisaEmpresa() {
    TF_PesquisaTeste pesquisa(this);
    if (pesquisa.ShowModal() != mrOk || pesquisa.ListBox1->ItemIndex() < 0) return;
    if (Q_Tipo_Comissao.State() == dsBrowse) Q_Tipo_Comissao.Edit();
    Q_Tipo_Comissao.FieldByName("CODIGO_EMPRESA").SetAsString(pesquisa.ListBox1->Items()[pesquisa.ListBox1->ItemIndex()]);
  }

  // Runs the exit handling of the focused field first, so that a refused value stops the save.
  void B_GravaClick() {
    TWinControl* focused = ActiveControl();
    SetActiveControl(nullptr);
    // The field that had the focus gets it back, when it still can take it.
    if (focused && focused->CanFocus()) focused->SetFocus();
    Grava();
    // mrOk is set only after Grava returns, so a throwing save keeps the dialog open.
    // FormCloseQuery then sees mrOk and closes without asking.
    SetModalResult(mrOk);
  }

  void Grava() {
    // The guard shows the SQL-wait cursor for the whole save and restores it on any exit, a throw
    // included; the tests see crSQLWait, then crDefault.
    TCursorGuard wait(*FindApplication(this), crSQLWait);
    TDatabase& database = *Q_Tipo_Comissao.Database();
    // A transaction that is already open is used as it is, and is then committed or rolled back
    // here too.
    if (!database.InTransaction()) database.StartTransaction();
    try {
      Q_Tipo_Comissao.Post();
      Q_Tipo_Comissao.ApplyUpdates();
      database.Commit();
    } catch (...) {
      if (database.InTransaction()) database.Rollback();
      // If the record is browsing after the failure, it is reopened for editing so the user can
      // correct it and retry, and the error goes on to the caller.
      if (Q_Tipo_Comissao.State() == dsBrowse) Q_Tipo_Comissao.Edit();
      throw;
    }
    // The cache is cleared only after a successful commit, so a failed save keeps the cached
    // changes for another try.
    Q_Tipo_Comissao.CommitUpdates();
  }

  void FormCloseQuery(bool& canClose) {
    const bool editing = Q_Tipo_Comissao.State() == dsEdit || Q_Tipo_Comissao.State() == dsInsert;
    // Copies what the edits hold into the fields, so text still being typed counts as a change.
    if (editing) Q_Tipo_Comissao.UpdateRecord();
    const bool changed = Q_Tipo_Comissao.UpdatesPending() || (editing && Q_Tipo_Comissao.Modified());
    // A close after a successful save, or with nothing changed, needs no question.
    if (ModalResult() == mrOk || !changed) return;
    // Yes saves, No drops every cached change, and Cancel or any other answer keeps the dialog
    // open.
    switch (CurrentWindowSystem().MessageBox(siLang->GetText("IDS_1"), "Atenção", MB_YESNOCANCEL | MB_ICONQUESTION)) {
      case IDYES: Grava(); break;
      case IDNO: Q_Tipo_Comissao.CancelUpdates(); break;
      default: canClose = false;
    }
  }
};

}  // namespace vcl::test
