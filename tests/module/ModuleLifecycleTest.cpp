/*
 * Drives the module's start-up, session synchronisation, error handling and exit inside the test
 * process, with a scripted window system. Each test begins with InicializaBiblioteca once the
 * scripted windows are installed, and ends with UnloadModule, so the module-wide globals are fresh
 * for every test. Sync writes host session rows into the test database and then runs the module's
 * synchronisation against it. The tests check which objects start-up creates and who owns them,
 * and how the session language row switches linked forms. They also check how an exception thrown
 * in a form's handler reaches the error form, and in what order exit destroys the objects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "database/ErrorMessages.h"
#include "errors/U_Erro.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/C_PesquisaGlobal5Report.h"
#include "host/SessionRows.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StringList.h"
#include "platform/data/Database.h"
#include "platform/ui/ScriptedWindowSystem.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Translation.h"
#include "plugin/ModuleLifecycle.h"
#include "session/ModuleState.h"
#include "session/U_Datamodule_Library.h"
#include "tests/module/ModuleTestSupport.h"

// The module's life run in this process from its own code, to look at the objects that its host cannot see:
// the module-wide objects, the forms linked to its language dispatcher, the error hook.
namespace kovra::test {
namespace {

// A form of the module with a text for each language and a button whose click fails.
class TFormaTeste : public vcl::TForm {
 public:
  // Registers one caption per language, languages 1 to 3 in order, and links the translator to the
  // module's main dispatcher, so the form can only be built after start-up.
  explicit TFormaTeste(vcl::TComponent* owner) : vcl::TForm(owner) {
    SetName("F_Teste");
    SetCaption("Cadastro");
    Button1 = new vcl::TButton(this);
    Button1->SetName("Button1");
    Button1->SetParent(this);
    siLang = new vcl::TsiLang(this);
    siLang->SetName("siLang_F_Teste");
    siLang->AddCaption("F_Teste", {"Cadastro", "Registro", "Record"});
    siLang->SetLangDispatcher(DataModule_Library->siLangDispatcher_Main);
    DoCreate();
  }
  vcl::TButton* Button1;
  vcl::TsiLang* siLang;
};

class ModuleLifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Installed before start-up and removed after unload, so every window the module makes during
    // a test goes through the script.
    windows_ = &vcl::TScriptedWindowSystem::Install();
    InicializaBiblioteca();
  }
  void TearDown() override {
    UnloadModule();
    vcl::SetWindowSystem(nullptr);
  }

  void Sync(const std::vector<host::TSessionRow>& rows) {
    // Rows are written before synchronising, because synchronisation is given only the database
    // handle to read the session from.
    host::WriteSessionRows(database_.Connection(), rows);
    SyncDatabase(database_.Handle());
  }

  TTestDatabase database_;
  vcl::TScriptedWindowSystem* windows_ = nullptr;
};

// The module-wide objects in the order the start-up creates them.
std::vector<vcl::TComponent*> ModuleObjects() {
  // The order matters: the start-up test compares this list with the application's components.
  return {F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5, F_PesquisaGlobal5Report, F_Erro, DataModule_Library};
}

TEST_F(ModuleLifecycleTest, StartUpCreatesTheHiddenModuleObjectsOwnedByTheApplication) {
  EXPECT_EQ(ModuleState(), TModuleState::Loaded);
  std::vector<vcl::TComponent*> owned;
  for (int i = 0; i < Application().ComponentCount(); ++i) owned.push_back(Application().Components(i));
  // The application owns exactly these six objects, in creation order, and nothing else.
  EXPECT_EQ(owned, ModuleObjects());
  for (vcl::TComponent* object : ModuleObjects()) {
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Owner(), &Application());
  }
  EXPECT_EQ(F_PesquisaGlobal->Name(), "F_PesquisaGlobal");
  EXPECT_EQ(F_PesquisaGlobal5Report->Name(), "F_PesquisaGlobal5Report");
  ASSERT_NE(F_Erro, nullptr);
  ASSERT_NE(DataModule_Library, nullptr);
  EXPECT_EQ(F_Erro->Owner(), &Application());
  EXPECT_EQ(DataModule_Library->Owner(), &Application());
  EXPECT_FALSE(F_Erro->Visible());
  EXPECT_EQ(ModuleFormatSettings().ShortDateFormat, "dd/mm/yyyy");
  // Start-up leaves the application's exception hook unset.
  EXPECT_FALSE(Application().OnException);
}

TEST_F(ModuleLifecycleTest, TheSessionLanguageSwitchesTheLinkedForms) {
  struct TCase {
    std::vector<host::TSessionRow> rows;
    int language;
    std::string caption;
  };
  // The cases run in sequence on one form: a non-numeric value, a missing row and the out-of-range
  // 7 each fall back to language 1, and the switch back to 3 shows that a fallback does not stick.
  const std::vector<TCase> cases = {
      {{{"*BDE*LANGUAGE", "3", 1}}, 3, "Record"},
      {{{"*BDE*LANGUAGE", "2", 1}}, 2, "Registro"},
      {{{"*BDE*LANGUAGE", "abc", 1}}, 1, "Cadastro"},
      {{{"*BDE*LANGUAGE", "3", 1}}, 3, "Record"},
      {{}, 1, "Cadastro"},
      {{{"*BDE*LANGUAGE", "7", 1}}, 1, "Cadastro"},
  };
  TFormaTeste form(&Application());
  for (const TCase& c : cases) {
    Sync(c.rows);
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->ActiveLanguage(), c.language);
    EXPECT_EQ(form.Caption(), c.caption);
  }
  EXPECT_EQ(ModuleState(), TModuleState::Synchronised);
}

TEST_F(ModuleLifecycleTest, AnErrorInAModuleFormReachesTheErrorFormWithTheServersTranslation) {
  Sync({});
  const std::string raw = "ORA-00001: unique constraint (KOVRA_FIN.PK_TIPO_COMISSAO) violated";
  // The expected memo text is the database's own translation of the raw error, split into lines;
  // more than one line is required so the line-by-line check means something.
  const std::string translation = database::TranslateError(database_.Connection(), raw).AsString();
  vcl::TStringList translatedLines;
  translatedLines.SetText(translation);
  ASSERT_GT(translatedLines.Count(), 1);

  TFormaTeste form(&Application());
  // The click handler throws a database error carrying the raw text, and the scripted user then
  // inspects the error form that must appear.
  form.Button1->OnClick = [&raw](vcl::TComponent*) { throw vcl::EDatabaseError(raw); };
  windows_->ExpectForm("F_Erro", [&](vcl::TScriptedUser& user) {
    auto& memo = user.Get<vcl::TMemo>("Memo1");
    EXPECT_EQ(memo.Lines(), std::vector<std::string>(translatedLines.begin(), translatedLines.end()));
    user.Click("Copiarinformaestcnicas1");
    // The copied text joins the shown message and the raw technical message under two fixed
    // headings, with CRLF breaks.
    EXPECT_EQ(windows_->ClipboardText(), "****** Mensagem Exibida ******\r\n" + translatedLines.Text() +
                                             "\r\n\r\n****** Mensagem Técnica ******\r\n" + raw + "\r\n");
    user.Click("SpeedButton1");
  });
  form.Show();
  windows_->User(form).Click("Button1");
  // The check passes only if the error form was shown as the script expected.
  windows_->VerifyDone();
  EXPECT_EQ(F_Erro->sMensagemTecnica, raw);
}

TEST_F(ModuleLifecycleTest, LibExitDestroysTheModuleObjectsAndUnhooksTheErrorForm) {
  Sync({});
  std::vector<std::string> destroyed;
  bool referencesClearedFirst = true;
  // The report search form is kept aside because exit leaves it alive and owned by the
  // application.
  TF_PesquisaGlobal5Report* report = F_PesquisaGlobal5Report;
  for (vcl::TComponent* object : ModuleObjects()) {
    if (object == report) continue;  // it outlives this test
    // On each destroy notice, the name is recorded, and the object must already be missing from
    // the module-wide pointers.
    object->SubscribeChanges([&](vcl::TComponent& sender, std::string_view property) {
      if (property != "Destroying") return;
      destroyed.push_back(sender.Name());
      const std::vector<vcl::TComponent*> references = ModuleObjects();
      referencesClearedFirst =
          referencesClearedFirst && std::find(references.begin(), references.end(), &sender) == references.end();
    });
  }
  ExitModule();
  // Objects are destroyed in creation order, with the report form left out.
  EXPECT_EQ(destroyed, (std::vector<std::string>{"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5",
                                                 "F_Erro", "DataModule_Library"}));
  EXPECT_TRUE(referencesClearedFirst);
  EXPECT_EQ(F_PesquisaGlobal, nullptr);
  EXPECT_EQ(F_PesquisaGlobal2, nullptr);
  EXPECT_EQ(F_PesquisaGlobal5, nullptr);
  EXPECT_EQ(F_PesquisaGlobal5Report, report) << "it stays until the module is unloaded";
  EXPECT_EQ(report->Owner(), &Application());
  EXPECT_EQ(F_Erro, nullptr);
  EXPECT_EQ(DataModule_Library, nullptr);
  EXPECT_EQ(vcl::Session().FindDatabase("Data_Base"), nullptr);
  EXPECT_FALSE(Application().OnException);
  EXPECT_EQ(ModuleState(), TModuleState::Exited);
  // After exit, synchronisation is refused with an exception.
  EXPECT_THROW(SyncDatabase(database_.Handle()), vcl::Exception);
}

TEST_F(ModuleLifecycleTest, AFailedStartUpIsRaisedByDBSyncInsteadOfBreakingTheLoad) {
  UnloadModule();
  vcl::TDatabase hostDatabase;
  // A host database already named DATA_BASE makes the next start-up fail with a duplicate-name
  // error.
  hostDatabase.SetDatabaseName("DATA_BASE");
  InicializaBiblioteca();
  try {
    // The failed start-up must not break the load: it is kept and raised on the first
    // synchronisation instead.
    SyncDatabase(database_.Handle());
    ADD_FAILURE() << "DBSync ran on a module whose start-up failed";
  } catch (const vcl::EDatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("Duplicate database name"), std::string::npos) << e.what();
  }
  UnloadModule();
}

}  // namespace
}  // namespace kovra::test
