/*
 * Runs one typed suite against both generations of the detail dialog, TF_DetailGrid2 and
 * TF_DetailGrid5, each derived as TDialogo over a list of commission types prepared by
 * PreparaDataSet. Each test queues the scripted user's steps with ExpectForm and the answers to
 * message boxes with ExpectMessage. It then calls NovoRegistro, AlteraRegistro, ExcluiRegistro or
 * ConsultaRegistro, which show the dialog modally and run the script, and VerifyDone checks that
 * every queued step ran. The fixture records application exceptions in errors_, so a test can tell
 * an error from a silent refusal, and reads the table through Count. Generation-specific tests and
 * OrdenaPorCampo follow the shared ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "commission/ComissaoDataSet.h"
#include "framework/C_DetailGrid2.h"
#include "framework/C_DetailGrid5.h"
#include "platform/core/Exceptions.h"
#include "platform/data/DataSource.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ScriptedWindowSystem.h"
#include "tests/module/RoutineFixture.h"

// Both generations of the detail editing dialog on the commission type list's query, with a scripted user.
namespace kovra::test {
namespace {

// The question asked when the dialog is closed with unsaved changes.
constexpr const char* kPergunta = "Dados alterados. Deseja gravar o registro?";
// The description that RefuseBeforePost rejects.
constexpr const char* kRecusada = "Recusada";

// A commission type dialog as a screen derives it: two edits and a grid bound to the list's data source, the
// description as the first field.
template <class TBase>
class TDialogo : public TBase {
 public:
  // The first field is handed over per generation. TF_DetailGrid2 reads FirstTabField in its show
  // handler, so it is set in OnShow before FormShow runs. TF_DetailGrid5 takes the active control
  // and gets grid title clicks wired to CliqueTitulo. `this->` is needed on base members because
  // TBase is a dependent base.
  TDialogo(vcl::TComponent* owner, vcl::TDataSource* fonte) : TBase(owner) {
    Descricao = Edit("DBEdit_Descricao", "DESCRICAO", fonte, 50);
    Comissao = Edit("DBEdit_Comissao", "COMISSAO_FIXA", fonte, 80);
    Grade = new vcl::TDBGrid(this);
    Grade->SetName("DBGrid1");
    Grade->SetParent(this);
    Grade->SetBounds(8, 110, 400, 150);
    Grade->SetTabStop(true);
    Grade->SetDataSource(fonte);
    if constexpr (std::is_same_v<TBase, TF_DetailGrid2>) {
      this->OnShow = [this](vcl::TComponent* Sender) {
        this->FirstTabField = Descricao;
        this->FormShow(Sender);
      };
    } else {
      this->SetActiveControl(Descricao);
      Grade->OnTitleClick = [this](vcl::TColumn* column) { this->CliqueTitulo(column); };
    }
    // DoCreate comes after the controls and handlers are in place.
    this->DoCreate();
  }

  vcl::TDBEdit* Descricao = nullptr;
  vcl::TDBEdit* Comissao = nullptr;
  vcl::TDBGrid* Grade = nullptr;

 private:
  // A data-aware edit on `field` of the list's data source, placed at `top`.
  vcl::TDBEdit* Edit(const std::string& name, const std::string& field, vcl::TDataSource* fonte, int top) {
    auto* edit = new vcl::TDBEdit(this);
    edit->SetName(name);
    edit->SetParent(this);
    edit->SetBounds(8, top, 200, 21);
    edit->SetTabStop(true);
    edit->SetDataSource(fonte);
    edit->SetDataField(field);
    return edit;
  }
};

template <class TBase>
class DetailGridTest : public RoutineFixture {
 protected:
  // Seeds company 1, the user CONSULTA and the session's program 4746, which the permission rows
  // of SessionUser refer to. The script is installed before the dialog is created, and the list
  // opens on an empty table.
  DetailGridTest() {
    database_.AddCompany(1, "Frigorífico Teste");
    database_.Exec("INSERT INTO KOVRA.USUARIO (USUARIO, NOME) VALUES ('CONSULTA', 'Consulta')");
    database_.Exec("INSERT INTO KOVRA.KOVRA_SESSION (NAME, N_VALUE) VALUES ('PROGRAMA', 4746)");
    script_ = &vcl::TScriptedWindowSystem::Install();
    commission::PreparaDataSet(list_, update_, commission::TipoComissao());
    list_.Open();
    fonte_.SetDataSet(&list_);
    // Exceptions that reach the application are recorded in errors_; an EAbort refusal leaves it
    // empty in the tests below.
    application_.OnException = [this](vcl::TComponent*, const vcl::Exception& e) { errors_.push_back(e.Message()); };
    dialog_ = new TDialogo<TBase>(&application_, &fonte_);
  }
  // The dialog is deleted before the window system is reset.
  ~DetailGridTest() override {
    delete dialog_;
    vcl::SetWindowSystem(nullptr);
  }

  std::string FormName() const { return dialog_->Name(); }

  // The session works for CONSULTA, who may change records exactly when `podeAlterar`.
  void SessionUser(bool podeAlterar) {
    // NO_UPDATE is 1 exactly when !podeAlterar, while inserts and deletes stay allowed. The
    // session's USUARIO row is replaced, not added.
    database_.Exec("DELETE FROM KOVRA.PERMISSAO_PROGRAMA");
    database_.Exec(
        "INSERT INTO KOVRA.PERMISSAO_PROGRAMA (USUARIO, PROGRAMA, NO_INSERT, NO_UPDATE, NO_DELETE)"
        " VALUES ('CONSULTA', 4746, 0, :u, 0)",
        {{"u", podeAlterar ? 0 : 1}});
    database_.Exec("DELETE FROM KOVRA.KOVRA_SESSION WHERE NAME = 'USUARIO'");
    database_.Exec("INSERT INTO KOVRA.KOVRA_SESSION (NAME, C_VALUE) VALUES ('USUARIO', 'CONSULTA')");
  }

  // A saved commission type, current in the list.
  void SavedType(const std::string& descricao) {
    list_.Insert();
    list_.FieldByName("DESCRICAO").SetAsString(descricao);
    list_.Post();
    // Applying leaves the list in browse mode on this row, ready for AlteraRegistro or
    // ExcluiRegistro.
    commission::AplicaAtualizacoes(list_);
  }

  // The owner's before-post check: a description "Recusada" is refused with the silent abort.
  void RefuseBeforePost() {
    list_.BeforePost = [](vcl::TDataSet& dataSet) {
      // Because this is an EAbort, the tests below expect errors_ to stay empty and the row to
      // stay as typed.
      if (dataSet.FieldByName("DESCRICAO").AsString() == kRecusada) throw vcl::EAbort();
    };
  }

  double Count(const std::string& where = "1 = 1") {
    return database_.Value("SELECT COUNT(*) FROM KOVRA_FIN.TIPO_COMISSAO WHERE " + where).AsFloat();
  }

  // True while the list holds an unsaved insert or edit.
  bool Editing() const {
    return list_.State() == vcl::TDataSetState::dsInsert || list_.State() == vcl::TDataSetState::dsEdit;
  }

  // Declared, and so built, before fonte_ and the dialog that point at them.
  vcl::TQuery list_;
  vcl::TUpdateSQL update_;
  vcl::TDataSource fonte_;
  vcl::TApplication application_;
  vcl::TScriptedWindowSystem* script_ = nullptr;
  // Created in the constructor and deleted in the destructor.
  TDialogo<TBase>* dialog_ = nullptr;
  std::vector<std::string> errors_;
};

using Geracoes = ::testing::Types<TF_DetailGrid2, TF_DetailGrid5>;
// Every TYPED_TEST below runs once for each generation.
TYPED_TEST_SUITE(DetailGridTest, Geracoes);

TYPED_TEST(DetailGridTest, ANewRecordIsSavedAndTheDialogCloses) {
  // On showing, the description has the focus, so TypeText goes there. Saving commits, clears the
  // cache, returns to browse mode and closes.
  this->script_->ExpectForm(this->FormName(), [this](vcl::TScriptedUser& user) {
    EXPECT_EQ(user.Form().ActiveControl(), this->dialog_->Descricao);
    user.TypeText("Comissão padrão");
    user.Click("B_Grava");
    EXPECT_TRUE(user.Closed());
  });
  this->dialog_->NovoRegistro(&this->list_);
  this->script_->VerifyDone();
  EXPECT_EQ(this->Count("DESCRICAO = 'Comissão padrão'"), 1);
  EXPECT_FALSE(this->list_.UpdatesPending());
  EXPECT_FALSE(this->dataBase_.InTransaction());
  EXPECT_EQ(this->list_.State(), vcl::TDataSetState::dsBrowse);
  EXPECT_TRUE(this->errors_.empty());
}

TYPED_TEST(DetailGridTest, NovoSavesTheRowAndStartsTheNextOneInTheFirstField) {
  // VK_INSERT saves the typed row and starts a new insert without closing, with the focus back in
  // the description; Ctrl+S then stores the second row.
  this->script_->ExpectForm(this->FormName(), [this](vcl::TScriptedUser& user) {
    user.TypeText("Primeiro");
    user.Press(vcl::VK_INSERT);
    EXPECT_FALSE(user.Closed());
    EXPECT_EQ(this->list_.State(), vcl::TDataSetState::dsInsert);
    EXPECT_EQ(user.Form().ActiveControl(), this->dialog_->Descricao);
    user.TypeText("Segundo");
    user.Press('S', vcl::ssCtrl);
  });
  this->dialog_->NovoRegistro(&this->list_);
  this->script_->VerifyDone();
  EXPECT_EQ(this->Count("DESCRICAO IN ('Primeiro', 'Segundo')"), 2);
}

TYPED_TEST(DetailGridTest, AChangeIsSaved) {
  // Editing a saved type updates it in place, leaving one row with the new description.
  this->SavedType("Antiga");
  this->script_->ExpectForm(this->FormName(), [](vcl::TScriptedUser& user) {
    user.Type("DBEdit_Descricao", "Nova");
    user.Click("B_Grava");
  });
  this->dialog_->AlteraRegistro(&this->list_);
  this->script_->VerifyDone();
  EXPECT_EQ(this->Count("DESCRICAO = 'Nova'"), 1);
  EXPECT_EQ(this->Count(), 1);
}

TYPED_TEST(DetailGridTest, AFailedSaveRollsBackAndKeepsWhatWasTyped) {
  // The first save fails in the database and records one error. No transaction is left, nothing is
  // stored, and the row stays in editing with the 3 typed. Completing it and saving again stores
  // one row with both values.
  this->script_->ExpectForm(this->FormName(), [this](vcl::TScriptedUser& user) {
    user.Type("DBEdit_Comissao", "3");
    user.Click("B_Grava");  // the table requires a description
    ASSERT_EQ(this->errors_.size(), 1u);
    EXPECT_FALSE(user.Closed());
    EXPECT_FALSE(this->dataBase_.InTransaction());
    EXPECT_EQ(this->Count(), 0);
    EXPECT_TRUE(this->Editing());
    EXPECT_EQ(this->list_.FieldByName("COMISSAO_FIXA").AsFloat(), 3);
    user.Type("DBEdit_Descricao", "Corrigida");
    user.Click("B_Grava");
  });
  this->dialog_->NovoRegistro(&this->list_);
  this->script_->VerifyDone();
  EXPECT_EQ(this->Count("DESCRICAO = 'Corrigida' AND COMISSAO_FIXA = 3"), 1);
}

TYPED_TEST(DetailGridTest, ARefusalBeforeThePostRollsBackAndKeepsTheRowAsTypedWithoutAnErrorForm) {
  // A refusal by EAbort before Post records no error and leaves no transaction. The insert and
  // both typed values are kept, with the edit still showing "7", and the same row is saved once it
  // is accepted.
  this->RefuseBeforePost();
  this->script_->ExpectForm(this->FormName(), [this](vcl::TScriptedUser& user) {
    user.TypeText(kRecusada);
    user.Type("DBEdit_Comissao", "7");
    user.Click("B_Grava");
    EXPECT_FALSE(user.Closed());
    EXPECT_TRUE(this->errors_.empty());
    EXPECT_FALSE(this->dataBase_.InTransaction());
    EXPECT_EQ(this->list_.State(), vcl::TDataSetState::dsInsert);
    EXPECT_EQ(this->list_.FieldByName("DESCRICAO").AsString(), kRecusada);
    EXPECT_EQ(this->list_.FieldByName("COMISSAO_FIXA").AsFloat(), 7);
    EXPECT_EQ(this->dialog_->Comissao->Text(), "7");
    EXPECT_EQ(this->Count(), 0);
    user.Type("DBEdit_Descricao", "Aceita");
    user.Click("B_Grava");
    EXPECT_TRUE(user.Closed());
  });
  this->dialog_->NovoRegistro(&this->list_);
  this->script_->VerifyDone();
  EXPECT_EQ(this->Count("DESCRICAO = 'Aceita' AND COMISSAO_FIXA = 7"), 1);
}

TYPED_TEST(DetailGridTest, ARefusalBeforeThePostOfAChangedRowKeepsItInEditing) {
  // A refused change stays in dsEdit while the table keeps "Original"; Esc then asks, and No
  // discards the change.
  this->SavedType("Original");
  this->RefuseBeforePost();
  this->script_->ExpectForm(this->FormName(), [this](vcl::TScriptedUser& user) {
    user.Type("DBEdit_Descricao", kRecusada);
    user.Click("B_Grava");
    EXPECT_FALSE(user.Closed());
    EXPECT_TRUE(this->errors_.empty());
    EXPECT_EQ(this->list_.State(), vcl::TDataSetState::dsEdit);
    EXPECT_EQ(this->list_.FieldByName("DESCRICAO").AsString(), kRecusada);
    EXPECT_EQ(this->Count("DESCRICAO = 'Original'"), 1);
    user.Press(vcl::VK_ESCAPE);
  });
  this->script_->ExpectMessage(kPergunta, vcl::IDNO);
  this->dialog_->AlteraRegistro(&this->list_);
  this->script_->VerifyDone();
  EXPECT_EQ(this->Count("DESCRICAO = 'Original'"), 1);
}

TYPED_TEST(DetailGridTest, NovoWhoseSaveIsRefusedInsertsNothing) {
  // B_Novo first saves, so a refused row is neither stored nor replaced by a new one, and
  // VK_INSERT again keeps the same row. Leaving with No discards it, and the list ends empty with
  // nothing pending.
  this->RefuseBeforePost();
  this->script_->ExpectForm(this->FormName(), [this](vcl::TScriptedUser& user) {
    user.TypeText(kRecusada);
    user.Click("B_Novo");
    EXPECT_FALSE(user.Closed());
    EXPECT_TRUE(this->errors_.empty());
    EXPECT_EQ(this->list_.State(), vcl::TDataSetState::dsInsert);
    EXPECT_EQ(this->list_.FieldByName("DESCRICAO").AsString(), kRecusada);
    user.Press(vcl::VK_INSERT);
    EXPECT_EQ(this->list_.FieldByName("DESCRICAO").AsString(), kRecusada);
    user.Click("B_Sair");
  });
  this->script_->ExpectMessage(kPergunta, vcl::IDNO);
  this->dialog_->NovoRegistro(&this->list_);
  this->script_->VerifyDone();
  EXPECT_EQ(this->Count(), 0);
  EXPECT_EQ(this->list_.RecordCount(), 0);
  EXPECT_FALSE(this->list_.UpdatesPending());
}

TYPED_TEST(DetailGridTest, YesToTheCloseQuestionWithARefusedRowKeepsTheDialogOpen) {
  // Yes to the close question tries to save, and with a refused row the dialog stays open with the
  // row as typed. After the fix, the second Esc is answered Yes by the second queued message and
  // saves.
  this->RefuseBeforePost();
  this->script_->ExpectForm(this->FormName(), [this](vcl::TScriptedUser& user) {
    user.TypeText(kRecusada);
    user.Press(vcl::VK_ESCAPE);
    EXPECT_FALSE(user.Closed());
    EXPECT_TRUE(this->errors_.empty());
    EXPECT_TRUE(this->Editing());
    EXPECT_EQ(this->list_.FieldByName("DESCRICAO").AsString(), kRecusada);
    user.Type("DBEdit_Descricao", "Corrigida");
    user.Press(vcl::VK_ESCAPE);
    EXPECT_TRUE(user.Closed());
  });
  this->script_->ExpectMessage(kPergunta, vcl::IDYES);
  this->script_->ExpectMessage(kPergunta, vcl::IDYES);
  this->dialog_->NovoRegistro(&this->list_);
  this->script_->VerifyDone();
  EXPECT_EQ(this->Count("DESCRICAO = 'Corrigida'"), 1);
}

TYPED_TEST(DetailGridTest, TheFocusedFieldsExitRunsOnceBeforeTheSaveAndMayStopIt) {
  // The focused edit's OnExit runs once for each click on B_Grava, before the save. Its EAbort
  // stops that save and keeps the focus on the description, and the next click saves.
  int exits = 0;
  this->dialog_->Descricao->OnExit = [&](vcl::TComponent* Sender) {
    ++exits;
    EXPECT_EQ(Sender, this->dialog_->Descricao);
    if (this->list_.FieldByName("DESCRICAO").AsString() == "Recusada") throw vcl::EAbort();
  };
  this->script_->ExpectForm(this->FormName(), [&](vcl::TScriptedUser& user) {
    user.TypeText("Recusada");
    user.Click("B_Grava");
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(user.Closed());
    EXPECT_EQ(user.Form().ActiveControl(), this->dialog_->Descricao);
    user.Type("DBEdit_Descricao", "Aceita");
    user.Click("B_Grava");
    EXPECT_EQ(exits, 2);
  });
  this->dialog_->NovoRegistro(&this->list_);
  this->script_->VerifyDone();
  EXPECT_TRUE(this->errors_.empty()) << "a refusal shows its own message";
  EXPECT_EQ(this->Count("DESCRICAO = 'Aceita'"), 1);
}

TYPED_TEST(DetailGridTest, SavingARowThatIsNotBeingEditedFailsAndPutsItIntoEditMode) {
  // Cancel inside the script puts the list in browse mode. The first B_Grava then records one
  // error and puts the row into dsEdit, and the next typing and save store it and close.
  this->SavedType("Em consulta");
  this->script_->ExpectForm(this->FormName(), [this](vcl::TScriptedUser& user) {
    user.Do([this] { this->list_.Cancel(); });
    user.Click("B_Grava");
    EXPECT_EQ(this->errors_.size(), 1u);
    EXPECT_EQ(this->list_.State(), vcl::TDataSetState::dsEdit);
    user.Type("DBEdit_Descricao", "Editada");
    user.Click("B_Grava");
    EXPECT_TRUE(user.Closed());
  });
  this->dialog_->AlteraRegistro(&this->list_);
  this->script_->VerifyDone();
  EXPECT_EQ(this->Count("DESCRICAO = 'Editada'"), 1);
}

TYPED_TEST(DetailGridTest, OnCommitRunsInsideTheTransactionAndItsFailureUndoesTheSave) {
  // OnCommit runs after the row is written and before the commit, so it sees 1 row inside the
  // transaction, with exclusao false. Its exception on the first call undoes the save, leaving 0
  // rows and the dialog open. The second save calls it again and commits.
  std::vector<std::pair<bool, double>> calls;  // (deletion, rows seen inside the transaction)
  this->dialog_->OnCommit = [&](bool exclusao) {
    EXPECT_TRUE(this->dataBase_.InTransaction());
    calls.emplace_back(exclusao, this->Count());
    if (calls.size() == 1) throw vcl::EDatabaseError("ORA-20001: recusado na gravação");
  };
  this->script_->ExpectForm(this->FormName(), [this](vcl::TScriptedUser& user) {
    user.TypeText("Com gancho");
    user.Click("B_Grava");
    EXPECT_FALSE(user.Closed());
    EXPECT_EQ(this->Count(), 0);
    user.Click("B_Grava");
  });
  this->dialog_->NovoRegistro(&this->list_);
  this->script_->VerifyDone();
  EXPECT_EQ(calls, (std::vector<std::pair<bool, double>>{{false, 1}, {false, 1}}));
  EXPECT_EQ(this->Count("DESCRICAO = 'Com gancho'"), 1);
}

TYPED_TEST(DetailGridTest, ClosingWithChangesAsksWhetherToSave) {
  struct TCase {
    const char* Name;
    int Answer;
    double Saved;
  };
  // Each case starts from an empty table. Yes stores the typed row and No drops it; either way the
  // dialog closes with nothing pending and the list in browse mode.
  for (const TCase& c : {TCase{"Yes saves", vcl::IDYES, 1}, {"No discards", vcl::IDNO, 0}}) {
    SCOPED_TRACE(c.Name);
    this->database_.Exec("DELETE FROM KOVRA_FIN.TIPO_COMISSAO");
    this->script_->ExpectForm(this->FormName(), [](vcl::TScriptedUser& user) {
      user.TypeText("Digitada");
      user.Press(vcl::VK_ESCAPE);
      EXPECT_TRUE(user.Closed());
    });
    this->script_->ExpectMessage(kPergunta, c.Answer);
    this->dialog_->NovoRegistro(&this->list_);
    this->script_->VerifyDone();
    EXPECT_EQ(this->Count("DESCRICAO = 'Digitada'"), c.Saved);
    EXPECT_FALSE(this->list_.UpdatesPending());
    EXPECT_EQ(this->list_.State(), vcl::TDataSetState::dsBrowse);
  }
}

// A dialog that hides or disables a toolbar button (no "&Novo" in the award dialog) keeps its shortcut from acting.
TYPED_TEST(DetailGridTest, TheShortcutOfAHiddenOrDisabledToolbarButtonDoesNothing) {
  struct TCase {
    const char* Button;
    vcl::Word Key;
    vcl::TShiftState Shift;
  };
  // Each button is tried hidden and then disabled, and its shortcut must leave the insert, the
  // typed text and the table unchanged.
  const TCase cases[] = {{"B_Novo", vcl::VK_INSERT, vcl::ssNone},
                         {"B_Grava", 'S', vcl::ssCtrl},
                         {"B_Sair", vcl::VK_ESCAPE, vcl::ssNone}};
  for (const TCase& c : cases) {
    for (const bool hidden : {true, false}) {
      SCOPED_TRACE(std::string(c.Button) + (hidden ? " hidden" : " disabled"));
      // `template` is needed because the type of dialog_ depends on the fixture's parameter.
      vcl::TSpeedButton* button = this->dialog_->template Find<vcl::TSpeedButton>(c.Button);
      // The script captures button and c by reference; it runs inside this iteration's
      // NovoRegistro, while both still exist.
      this->script_->ExpectForm(this->FormName(), [&](vcl::TScriptedUser& user) {
        hidden ? button->SetVisible(false) : button->SetEnabled(false);
        user.TypeText("Digitada");
        user.Press(c.Key, c.Shift);
        EXPECT_FALSE(user.Closed());
        EXPECT_EQ(this->list_.State(), vcl::TDataSetState::dsInsert);
        EXPECT_EQ(this->dialog_->Descricao->Text(), "Digitada");
        EXPECT_EQ(this->Count(), 0);
        // The button is restored before Esc, so closing goes through the question, which is
        // answered No.
        button->SetVisible(true);
        button->SetEnabled(true);
        user.Press(vcl::VK_ESCAPE);
      });
      this->script_->ExpectMessage(kPergunta, vcl::IDNO);
      this->dialog_->NovoRegistro(&this->list_);
      this->script_->VerifyDone();
      EXPECT_EQ(this->Count(), 0);
    }
  }
}

TYPED_TEST(DetailGridTest, CancellingTheQuestionKeepsTheDialogOpen) {
  // Cancel to the question keeps the dialog open and the row as typed; the second click on B_Sair
  // is answered No.
  this->script_->ExpectForm(this->FormName(), [this](vcl::TScriptedUser& user) {
    user.TypeText("Em edição");
    user.Click("B_Sair");
    EXPECT_FALSE(user.Closed());
    EXPECT_TRUE(this->Editing());
    EXPECT_EQ(this->list_.FieldByName("DESCRICAO").AsString(), "Em edição");
    user.Click("B_Sair");
  });
  this->script_->ExpectMessage(kPergunta, vcl::IDCANCEL);
  this->script_->ExpectMessage(kPergunta, vcl::IDNO);
  this->dialog_->NovoRegistro(&this->list_);
  this->script_->VerifyDone();
  EXPECT_EQ(this->Count(), 0);
}

TYPED_TEST(DetailGridTest, WithoutChangePermissionTheRecordIsOnlyShownUntilTheNextNewRecord) {
  // Without change permission, AlteraRegistro shows the type with new and save disabled in the
  // toolbar and the popup menu, exit enabled and the grid read-only. Esc after typing closes with
  // no question queued and saves nothing.
  this->SavedType("Somente leitura");
  this->SessionUser(false);
  auto locked = [this](vcl::TScriptedUser& user) {
    EXPECT_FALSE(this->dialog_->B_Novo->Enabled());
    EXPECT_FALSE(this->dialog_->B_Grava->Enabled());
    EXPECT_FALSE(this->dialog_->Novo1->Enabled());
    EXPECT_FALSE(this->dialog_->Grava1->Enabled());
    EXPECT_TRUE(this->dialog_->B_Sair->Enabled());
    EXPECT_TRUE(this->dialog_->Sair1->Enabled());
    EXPECT_TRUE(this->dialog_->Grade->ReadOnly());
    user.Type("DBEdit_Descricao", "Não gravar");
    user.Press(vcl::VK_ESCAPE);
    EXPECT_TRUE(user.Closed());
  };
  // Twice in a row: the second opening must not take the locked states for the ones to restore.
  this->script_->ExpectForm(this->FormName(), locked);
  this->script_->ExpectForm(this->FormName(), locked);
  this->dialog_->AlteraRegistro(&this->list_);
  this->dialog_->AlteraRegistro(&this->list_);
  // NO_Update stays set after the locked openings and is cleared by the next NovoRegistro, which
  // also re-enables everything.
  EXPECT_TRUE(this->dialog_->NO_Update);
  EXPECT_EQ(this->Count("DESCRICAO = 'Somente leitura'"), 1);
  EXPECT_EQ(this->list_.State(), vcl::TDataSetState::dsBrowse);

  this->SessionUser(true);
  this->script_->ExpectForm(this->FormName(), [this](vcl::TScriptedUser& user) {
    EXPECT_TRUE(this->dialog_->B_Novo->Enabled());
    EXPECT_TRUE(this->dialog_->B_Grava->Enabled());
    EXPECT_TRUE(this->dialog_->Novo1->Enabled());
    EXPECT_TRUE(this->dialog_->Grava1->Enabled());
    EXPECT_FALSE(this->dialog_->Grade->ReadOnly());
    EXPECT_EQ(user.Form().ActiveControl(), this->dialog_->Descricao) << "the show handler is back";
    user.TypeText("Nova");
    user.Click("B_Grava");
  });
  this->dialog_->NovoRegistro(&this->list_);
  this->script_->VerifyDone();
  EXPECT_FALSE(this->dialog_->NO_Update);
  EXPECT_EQ(this->Count(), 2);
}

TYPED_TEST(DetailGridTest, ANewRecordIsAskedAboutEvenWithoutChangePermission) {
  // NO_UPDATE blocks only changes: a new record is still asked about and saved on Yes.
  this->SessionUser(false);
  this->script_->ExpectForm(this->FormName(), [](vcl::TScriptedUser& user) {
    user.TypeText("Inserida");
    user.Press(vcl::VK_ESCAPE);
  });
  this->script_->ExpectMessage(kPergunta, vcl::IDYES);
  this->dialog_->NovoRegistro(&this->list_);
  this->script_->VerifyDone();
  EXPECT_EQ(this->Count("DESCRICAO = 'Inserida'"), 1);
}

TYPED_TEST(DetailGridTest, EnterMovesToTheNextFieldAndAlongTheGridColumns) {
  // Enter moves from the description to the commission edit. In the grid it steps through the
  // columns and wraps after the last to column 0, with the grid keeping the focus; with 5 columns
  // the selection goes 3, 4, 0.
  this->SavedType("Com colunas");
  this->script_->ExpectForm(this->FormName(), [this](vcl::TScriptedUser& user) {
    user.Press(vcl::VK_RETURN);
    EXPECT_EQ(user.Form().ActiveControl(), this->dialog_->Comissao);
    user.Focus("DBGrid1");
    vcl::TDBGrid& grade = *this->dialog_->Grade;
    grade.SetSelectedIndex(grade.ColumnCount() - 2);
    user.Press(vcl::VK_RETURN);
    EXPECT_EQ(grade.SelectedIndex(), grade.ColumnCount() - 1);
    user.Press(vcl::VK_RETURN);
    EXPECT_EQ(grade.SelectedIndex(), 0);
    EXPECT_EQ(user.Form().ActiveControl(), &grade);
    user.Click("B_Sair");
  });
  this->dialog_->AlteraRegistro(&this->list_);
  this->script_->VerifyDone();
}

TYPED_TEST(DetailGridTest, TheToolbarActionsRepeatInThePopupMenu) {
  // The popup menu repeats the toolbar actions. The shortcut codes in the table are the same in
  // both generations, while the shortcut of Modifica1, two hints and the width of B_Novo differ.
  // After switching to English, B_Grava keeps "&Grava", and only the fifth generation translates
  // B_Sair.
  auto& d = *this->dialog_;
  EXPECT_EQ(d.PopupMenu(), d.PopupMenu1);
  const std::vector<std::pair<vcl::TMenuItem*, vcl::TShortCut>> atalhos{
      {d.Novo1, 45}, {d.Grava1, 16467}, {d.Sair1, 27}, {d.Adiciona1, 45}, {d.Exclui1, 16430}};
  for (auto [item, atalho] : atalhos) EXPECT_EQ(item->ShortCut(), atalho) << item->Name();
  // True for TF_DetailGrid2.
  const bool segunda = std::is_same_v<TypeParam, TF_DetailGrid2>;
  EXPECT_EQ(d.Modifica1->ShortCut(), segunda ? 32781 : 13);
  EXPECT_EQ(d.B_Novo->Hint(), segunda ? "Grava e insere um novo registro" : "Gravar e inserir um registro");
  EXPECT_EQ(d.B_Sair->Hint(), segunda ? "Fechar a tela" : "Fechar a janela");
  EXPECT_EQ(d.B_Novo->Width(), segunda ? 76 : 65);
  d.siLang->SetActiveLanguage(vcl::LanguageEnglish);
  EXPECT_EQ(d.Sair1->Caption(), "E&xit");
  EXPECT_EQ(d.Exclui1->Caption(), "&Delete");
  EXPECT_EQ(d.B_Grava->Caption(), "&Grava");
  EXPECT_EQ(d.B_Sair->Caption(), segunda ? "&Sair" : "E&xit");
}

// The generation-specific parts.
class DetailGrid2Test : public DetailGridTest<TF_DetailGrid2> {};
class DetailGrid5Test : public DetailGridTest<TF_DetailGrid5> {};

// The second generation's ExcluiRegistro asks every time. No keeps the row and OnCommit is not
// called. Yes deletes inside a transaction, where OnCommit runs once with true, then commits and
// clears the cache.
TEST_F(DetailGrid2Test, DeletionIsAlwaysAskedAndRunsOnCommitInItsTransaction) {
  SavedType("A excluir");
  std::vector<bool> calls;
  dialog_->OnCommit = [&](bool exclusao) {
    EXPECT_TRUE(dataBase_.InTransaction());
    calls.push_back(exclusao);
  };
  script_->ExpectMessage("Deseja excluir registro?", vcl::IDNO);
  dialog_->ExcluiRegistro(&list_);
  EXPECT_EQ(Count(), 1);
  script_->ExpectMessage("Deseja excluir registro?", vcl::IDYES);
  dialog_->ExcluiRegistro(&list_);
  script_->VerifyDone();
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(calls, std::vector<bool>{true});
  EXPECT_FALSE(list_.UpdatesPending());
  EXPECT_FALSE(dataBase_.InTransaction());
}

TEST_F(DetailGrid2Test, AFailedDeletionRollsBackAndTheRowReappears) {
  // A fixed commission row points at the type, so the deletion fails. The exception leaves
  // ExcluiRegistro, the transaction is rolled back, the cache is cleared and the row is listed
  // again with its description.
  SavedType("Em uso");
  const vcl::Variant id = list_.FieldByName("ID_TIPO_COMISSAO").Value();
  database_.Exec(
      "INSERT INTO KOVRA_FIN.CRITERIO_COMISSAO_FIXA (ID_CRITERIO_COMISSAO_FIXA, ID_TIPO_COMISSAO, COMISSAO)"
      " VALUES (1, :id, 2)",
      {{"id", id}});
  script_->ExpectMessage("Deseja excluir registro?", vcl::IDYES);
  EXPECT_THROW(dialog_->ExcluiRegistro(&list_), vcl::EDatabaseError);
  EXPECT_FALSE(dataBase_.InTransaction());
  EXPECT_EQ(Count(), 1);
  EXPECT_FALSE(list_.UpdatesPending());
  EXPECT_EQ(list_.RecordCount(), 1);
  EXPECT_EQ(list_.FieldByName("DESCRICAO").AsString(), "Em uso");
}

TEST_F(DetailGrid2Test, AFailedDeletionLeavesTheRefusedRowCurrent) {
  // With three types, the refused one is still current after the failure, and all three remain
  // listed.
  for (const char* descricao : {"Antes", "Em uso", "Depois"}) SavedType(descricao);
  ASSERT_TRUE(list_.Locate("DESCRICAO", "Em uso", {}));
  database_.Exec(
      "INSERT INTO KOVRA_FIN.CRITERIO_COMISSAO_FIXA (ID_CRITERIO_COMISSAO_FIXA, ID_TIPO_COMISSAO, COMISSAO)"
      " VALUES (1, :id, 2)",
      {{"id", list_.FieldByName("ID_TIPO_COMISSAO").Value()}});
  script_->ExpectMessage("Deseja excluir registro?", vcl::IDYES);
  EXPECT_THROW(dialog_->ExcluiRegistro(&list_), vcl::EDatabaseError);
  EXPECT_EQ(list_.RecordCount(), 3);
  EXPECT_EQ(list_.FieldByName("DESCRICAO").AsString(), "Em uso");
}

// The fifth generation's ExcluiRegistro is told whether to ask and which answer to use otherwise.
// When asked, the box's No keeps the row and Retorno is ignored. When not asked, mrNo keeps the
// row and mrYes deletes it. The type is saved once, since the first two cases leave it in place.
TEST_F(DetailGrid5Test, DeletionAsksOnlyWhenToldAndOtherwiseTakesTheGivenAnswer) {
  struct TCase {
    const char* Name;
    bool Pergunta;
    int Retorno;
    int Resposta;  // 0: no question
    double Restantes;
  };
  for (const TCase& c : {TCase{"asked, No", true, vcl::mrYes, vcl::IDNO, 1},
                         {"not asked, answer No", false, vcl::mrNo, 0, 1},
                         {"not asked, answer Yes", false, vcl::mrYes, 0, 0}}) {
    SCOPED_TRACE(c.Name);
    if (Count() == 0) SavedType("A excluir");
    // A zero Resposta queues no message for the cases that are not asked.
    if (c.Resposta) script_->ExpectMessage("Deseja excluir registro?", c.Resposta);
    dialog_->ExcluiRegistro(&list_, c.Pergunta, c.Retorno);
    script_->VerifyDone();
    EXPECT_EQ(Count(), c.Restantes);
  }
}

TEST_F(DetailGrid5Test, MessagesFollowTheLanguage) {
  // With Spanish active, both the deletion question and the close question come in Spanish; No
  // keeps the row and drops the change.
  SavedType("Traduzida");
  dialog_->siLang->SetActiveLanguage(vcl::LanguageSpanish);
  script_->ExpectMessage("Desea borrar el registro?", vcl::IDNO);
  dialog_->ExcluiRegistro(&list_, true, 0);
  script_->ExpectForm(FormName(), [](vcl::TScriptedUser& user) {
    user.Type("DBEdit_Descricao", "Cambiada");
    user.Press(vcl::VK_ESCAPE);
  });
  script_->ExpectMessage("Desea gravar el registro?", vcl::IDNO);
  dialog_->AlteraRegistro(&list_);
  script_->VerifyDone();
}

TEST_F(DetailGrid2Test, ConsultingDisablesSavingAndEnablesItAfterwards) {
  // The second generation disables saving while it shows the record for consulting. Afterwards it
  // enables new and save in the toolbar and the menu, including B_Novo, which was disabled before.
  SavedType("Consultada");
  dialog_->B_Novo->SetEnabled(false);
  script_->ExpectForm(FormName(), [this](vcl::TScriptedUser& user) {
    EXPECT_FALSE(dialog_->B_Grava->Enabled());
    EXPECT_FALSE(dialog_->Grava1->Enabled());
    user.Press(vcl::VK_ESCAPE);
  });
  dialog_->ConsultaRegistro(&list_);
  script_->VerifyDone();
  EXPECT_TRUE(dialog_->B_Novo->Enabled());
  EXPECT_TRUE(dialog_->B_Grava->Enabled());
  EXPECT_TRUE(dialog_->Novo1->Enabled());
  EXPECT_TRUE(dialog_->Grava1->Enabled());
}

TEST_F(DetailGrid5Test, ConsultingGivesBackTheStatesOfBefore) {
  // The fifth generation gives back each state it found, so B_Novo, disabled before, stays
  // disabled while the rest return enabled.
  SavedType("Consultada");
  dialog_->B_Novo->SetEnabled(false);
  script_->ExpectForm(FormName(), [this](vcl::TScriptedUser& user) {
    EXPECT_FALSE(dialog_->B_Grava->Enabled());
    EXPECT_FALSE(dialog_->Novo1->Enabled());
    user.Press(vcl::VK_ESCAPE);
  });
  dialog_->ConsultaRegistro(&list_);
  script_->VerifyDone();
  EXPECT_FALSE(dialog_->B_Novo->Enabled());
  EXPECT_TRUE(dialog_->B_Grava->Enabled());
  EXPECT_TRUE(dialog_->Novo1->Enabled());
  EXPECT_TRUE(dialog_->Grava1->Enabled());
}

TEST_F(DetailGrid5Test, ATitleClickReopensTheGridOrderedByItsColumn) {
  // The grid points at its own query of types. A click on title 1, DESCRICAO, appends an ORDER BY
  // on that column to the query's SQL and reopens it, so "Alfa" comes first.
  SavedType("Beta");
  SavedType("Alfa");
  vcl::TQuery tipos;
  tipos.SetDatabaseName("Data_Base");
  tipos.SQL().Add("SELECT * FROM (SELECT ID_TIPO_COMISSAO, DESCRICAO FROM KOVRA_FIN.TIPO_COMISSAO)");
  tipos.Open();
  vcl::TDataSource fonteTipos;
  fonteTipos.SetDataSet(&tipos);
  dialog_->Grade->SetDataSource(&fonteTipos);
  script_->ExpectForm(FormName(), [](vcl::TScriptedUser& user) {
    user.ClickTitle("DBGrid1", 1);
    user.Click("B_Sair");
  });
  dialog_->ConsultaRegistro(&list_);
  script_->VerifyDone();
  // The grid is detached before tipos and fonteTipos, locals of this test, are destroyed, since
  // the dialog lives on until the fixture deletes it.
  dialog_->Grade->SetDataSource(nullptr);
  EXPECT_TRUE(errors_.empty());
  EXPECT_EQ(tipos.SQL()[tipos.SQL().Count() - 1], "ORDER BY \"DESCRICAO\"");
  tipos.First();
  EXPECT_EQ(tipos.FieldByName("DESCRICAO").AsString(), "Alfa");
}

TEST(OrdenaPorCampoTest, TheFirstOrderingAddsBothMarkersAndLaterOnesReplaceOnlyTheOrdering) {
  // The first call appends the WHERE and ORDER BY marker comments and the ordering. A second call
  // replaces only the ordering line, and a quote inside the name is doubled, so A"B becomes
  // "A""B". Text joins the lines with CRLF.
  vcl::TStringList sql;
  sql.Add("SELECT * FROM T");
  OrdenaPorCampo(sql, "NOME");
  EXPECT_EQ(sql.Text(), "SELECT * FROM T\r\n/* Clausula WHERE */\r\n/* Clausula ORDER BY */\r\nORDER BY \"NOME\"\r\n");
  OrdenaPorCampo(sql, "A\"B");
  EXPECT_EQ(sql.Text(),
            "SELECT * FROM T\r\n/* Clausula WHERE */\r\n/* Clausula ORDER BY */\r\nORDER BY \"A\"\"B\"\r\n");
}

}  // namespace
}  // namespace kovra::test
