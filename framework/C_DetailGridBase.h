#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/data/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Translation.h"

namespace kovra {

// What the view-only lock keeps of one component: entry 0 of the table holds the form's show handler, the others
// a locked speed button, menu item or data grid with the state it had before.
struct TSavedObject {
  vcl::TComponent* SavedObject = nullptr;
  std::string SavedClass;
  bool Enabled = false;
  bool ReadOnly = false;
  vcl::TNotifyEvent OnShow;
};

// Enter on a form moves on as Tab does, except in a multi-line text box (where it breaks the line) and in a data
// grid (where it moves the selected column one to the right, back to the first after the last, and goes on to the
// grid).
void AvancaComEnter(vcl::TForm& form, char& key);

// What both generations of the detail editing dialogs share: a modal dialog that inserts, changes, shows or deletes
// one row of the caller's query (with cached updates) and saves it in a transaction of its own. The dialog never
// owns the query; its data-aware controls are bound by the descendant to a data source of the query's owner.
class TF_DetailGridBase : public vcl::TForm {
 public:
  ~TF_DetailGridBase() override;

  using TCommitEvent = std::function<void(bool exclusao)>;

  // Where the two generations' designs differ.
  struct TDesenho {
    std::string NomeForm;
    std::string NomeTraducao;
    int LarguraBotao = 0;
    vcl::TButtonLayout Disposicao = vcl::TButtonLayout::blGlyphLeft;
    std::string HintNovo;
    std::string HintGrava;
    std::string HintSair;
    vcl::TShortCut AtalhoModifica = vcl::scNone;
  };

  // New record: reads the permissions, undoes a view-only lock, inserts a row and shows the dialog; a row still
  // being edited when the dialog closes is cancelled.
  void NovoRegistro(vcl::TQuery* MTable);
  // Changes the current record, or shows it view-only when the user may not change records. A lock left by an
  // earlier view-only opening is undone first, so that its locked states are never recorded as the ones to restore.
  void AlteraRegistro(vcl::TQuery* MTable);
  // Shows the current record with the save and new-record actions disabled; the query's mode stays as it is.
  void ConsultaRegistro(vcl::TQuery* MTable);

  virtual void Novo();
  void Altera();
  // Posts the row, applies the cache, calls OnCommit(false) and commits; a failure rolls back, leaves the row
  // in edit mode with what the user typed, and goes on.
  virtual void Grava();
  // Discards every cached change of MainTable, the row being edited included.
  void Cancela();
  // Runs the exit handler of the focused control once, after its text has reached the field.
  void ExecutaOnExit();

  vcl::TQuery* MainTable = nullptr;
  vcl::TWinControl* FirstTabField = nullptr;
  bool NO_Insert = false;
  bool NO_Update = false;
  bool NO_Delete = false;
  // Called inside the saving (false) or deleting (true) transaction, after the cache was applied.
  TCommitEvent OnCommit;

  vcl::TPanel* Panel_ToolBar = nullptr;
  vcl::TPanel* Panel_TopToolBar = nullptr;
  vcl::TBevel* Bevel_Panel = nullptr;
  vcl::TPanel* ToolBar1 = nullptr;
  vcl::TSpeedButton* B_Novo = nullptr;
  vcl::TSpeedButton* B_Grava = nullptr;
  vcl::TSpeedButton* B_Sair = nullptr;
  vcl::TPopupMenu* PopupMenu1 = nullptr;
  vcl::TMenuItem* Novo1 = nullptr;
  vcl::TMenuItem* Grava1 = nullptr;
  vcl::TMenuItem* N1 = nullptr;
  vcl::TMenuItem* Sair1 = nullptr;
  vcl::TPopupMenu* PopupMenu2 = nullptr;
  vcl::TMenuItem* Adiciona1 = nullptr;
  vcl::TMenuItem* Modifica1 = nullptr;
  vcl::TMenuItem* Exclui1 = nullptr;
  vcl::TsiLang* siLang = nullptr;

  // The show handler of the base form; a descendant's own show handler calls it.
  virtual void FormShow(vcl::TComponent* Sender) = 0;

 protected:
  TF_DetailGridBase(vcl::TComponent* AOwner, const TDesenho& desenho);

  // Deletes the current row in a transaction of its own: delete, apply, OnCommit(true), commit, cache cleared.
  // A failure rolls back, discards the query's cached changes (the row reappears) and goes on.
  void ExcluiConfirmado(vcl::TQuery* MTable);
  // The two messages of the base, by their keys IDS_0 and IDS_1.
  virtual std::string Mensagem(const std::string& chave) const = 0;
  // Whether ExecutaOnExit takes the focus from the control (and gives it back).
  virtual bool TiraFocoAoSair(vcl::TWinControl* control) const = 0;
  // Runs before a button or the close question saves; the generation that leaves the field exit to Grava does
  // nothing here.
  virtual void AntesDeGravar() {}
  // Puts the four save and new-record actions back after a ConsultaRegistro, given their states before it.
  virtual void RestauraAposConsulta(const std::array<bool, 4>& antes) = 0;
  // The application that owns the dialog, else the module's.
  vcl::TApplication& Aplicacao() const;
  // Links the translation table, once complete, to the module's language dispatcher.
  void LigaTraducao();

 private:
  void BuildToolBar(const TDesenho& desenho);
  void BuildMenus(const TDesenho& desenho);
  void BuildTranslation(const TDesenho& desenho);
  vcl::TSpeedButton* NovoBotao(const std::string& name, const std::string& caption, const std::string& hint,
                               int left, const TDesenho& desenho);

  void LePermissoes();
  void MostraEFinaliza();
  void ComTransacao(const std::function<void()>& trabalho, const std::function<void()>& desfaz);
  void TravaSomenteLeitura();
  void DestravaSomenteLeitura();
  void FormActivate();
  void FormClose(vcl::TCloseAction& action);
  void B_NovoClick(vcl::TComponent* Sender);
  void B_GravaClick();

  std::vector<TSavedObject> SavedObjects;
  int SavedObjectsCount = 0;
  bool SaveObjectsNow = false;
};

}  // namespace kovra
