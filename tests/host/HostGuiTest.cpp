/*
 * Drives the host's main window and freight list through a scripted window system on a demo
 * database built once per test process, then runs the gui command itself for offscreen drawings,
 * Qt shutdown and argument errors. Each fixture test gets a fresh session and THostGui over that
 * same file; tests that need real Qt windows or the command release them first and build their
 * own. Expected messages and previews are registered on the scripted system before the click that
 * raises them, and VerifyDone is called afterwards. Tests that change the display variables
 * restore them through TDisplayVariables before asserting.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QTimer>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "database/DatabaseFile.h"
#include "host/CommandLine.h"
#include "host/gui/GuiCommand.h"
#include "host/gui/HostGui.h"
#include "host/gui/OffscreenTour.h"
#include "host/gui/QtWindows.h"
#include "platform/core/BuiltInTexts.h"
#include "platform/data/Query.h"
#include "platform/qt/FormOverlaps.h"
#include "platform/qt/QtFormView.h"
#include "platform/qt/QtWindowSystem.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ScriptedWindowSystem.h"
#include "tests/support/PrivateConfigFolder.h"
#include "platform/ui/Translation.h"

// The process environment, passed to posix_spawnp so pdftotext sees the same variables as the
// test.
extern char** environ;

// The host's windows on a demo database, with the real module loaded through dlopen.
namespace kovra::host {
namespace {

namespace fs = std::filesystem;

class HostGuiTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id in the name keeps test processes running at once from sharing or deleting
    // each other's folder.
    folder_ = fs::temp_directory_path() / ("kovra-gui-" + std::to_string(getpid()));
    fs::create_directories(folder_);
    // Built once for the whole suite, so every test reads the same demo data from this file.
    database::CreateDatabaseFile(folder_ / "demo.db", database::DemoScale{}, "GUI2024ROLE");
  }
  // Also removes what the offscreen tests wrote under the folder, such as pictures and overlaps.
  static void TearDownTestSuite() { fs::remove_all(folder_); }

  void SetUp() override {
    // Installed before the session and GUI exist, so every form they show goes to the script and
    // not to a display.
    script_ = &vcl::TScriptedWindowSystem::Install();
    options_.Database = folder_ / "demo.db";
    options_.Module = KOVRA_MODULE_PATH;
    session_ = std::make_unique<THostSession>(options_);
    session_->Sync();
    gui_ = std::make_unique<THostGui>(*session_, options_);
  }

  // The GUI goes before the session it was built on, and the window system is cleared last; tests
  // that already reset gui_ leave a null pointer, which reset accepts.
  void TearDown() override {
    gui_.reset();
    session_.reset();
    vcl::SetWindowSystem(nullptr);
  }

  // The number of the company's documents and their first and last issue dates, asked of the host's database.
  struct TCompanyDocuments {
    int Count;
    vcl::Variant First, Last;
  };
  // Opens its own query on the host's connection name, so the figures come from the same data the
  // list reads; TRUNC drops the time part of each issue date.
  TCompanyDocuments CompanyDocuments() {
    vcl::TQuery query;
    query.SetDatabaseName("Kovra_Host");
    query.SQL().Add("SELECT COUNT(*) N, MIN(TRUNC(DATA_EMISSAO)) PRIMEIRA, MAX(TRUNC(DATA_EMISSAO)) ULTIMA");
    query.SQL().Add("  FROM KOVRA_PEC.FRETE_CTRC WHERE CODIGO_EMPRESA = 1");
    query.Open();
    return {static_cast<int>(query.FieldByName("N").AsInteger()), query.FieldByName("PRIMEIRA").Value(),
            query.FieldByName("ULTIMA").Value()};
  }

  // Clicks the menu entry as a user would, then returns the list form the host keeps.
  THostFretesForm& OpenList() {
    vcl::TScriptedUser user = script_->User(gui_->MainForm());
    user.Click("M_Fretes_CTRC");
    return gui_->Fretes();
  }

  static fs::path folder_;
  const vcl::test::TPrivateConfigFolder config_;
  vcl::TScriptedWindowSystem* script_ = nullptr;
  THostOptions options_;
  std::unique_ptr<THostSession> session_;
  std::unique_ptr<THostGui> gui_;
};

// Static member definition; SetUpTestSuite fills it before any test runs.
fs::path HostGuiTest::folder_;

TEST_F(HostGuiTest, MenuOpensTheListOfTheSessionsCompanyOverTheWholePeriodOfItsDocuments) {
  THostFretesForm& list = OpenList();
  // Shown() records the forms shown, and the list must be the last, shown modeless.
  ASSERT_FALSE(script_->Shown().empty());
  EXPECT_EQ(script_->Shown().back().kind, "modeless form");
  EXPECT_EQ(script_->Shown().back().text, "F_Fretes_CTRC");
  const TCompanyDocuments documents = CompanyDocuments();
  ASSERT_GT(documents.Count, 0);
  // On opening, the list covers every company document, from its first to its last issue date.
  EXPECT_EQ(list.Q_Fretes->RecordCount(), documents.Count);
  EXPECT_EQ(list.AdrockDateTimeEdit1->Date().AsFloat(), documents.First.AsFloat());
  EXPECT_EQ(list.AdrockDateTimeEdit2->Date().AsFloat(), documents.Last.AsFloat());

  vcl::TScriptedUser user = script_->User(list);
  // With all three status boxes cleared the filter admits no status at all.
  user.Tick("cbPendentes", false);
  user.Tick("cbImpressos", false);
  user.Tick("cbCancelados", false);
  user.Click("B_Atualiza");
  EXPECT_EQ(list.Q_Fretes->RecordCount(), 0) << "no status wanted, no document listed";
  script_->VerifyDone();
}

// What the list shows is what prints, so it never stays behind its filters.
TEST_F(HostGuiTest, ChangingAFilterRefreshesTheListWithoutAtualizar) {
  THostFretesForm& list = OpenList();
  vcl::TScriptedUser user = script_->User(list);
  const TCompanyDocuments documents = CompanyDocuments();
  // The edits start at the company's first and last dates; their texts are kept to type back
  // later.
  const std::string first = list.AdrockDateTimeEdit1->Text();
  const std::string last = list.AdrockDateTimeEdit2->Text();
  auto listed = [&list] { return list.Q_Fretes->RecordCount(); };

  // Typing the first date into the end edit would narrow the period to a single day, but only once
  // the entry is committed.
  user.Type("AdrockDateTimeEdit2", first);
  EXPECT_EQ(listed(), documents.Count) << "typing alone reads nothing";
  user.Press(vcl::VK_RETURN);
  // The demo documents span more than one day, so the first day alone lists some but not all of
  // them.
  const int firstDay = listed();
  EXPECT_GT(firstDay, 0);
  EXPECT_LT(firstDay, documents.Count) << "Enter in a date reads the list";
  user.Type("AdrockDateTimeEdit2", last);
  // Restoring the last date and moving the focus away brings back the full count.
  user.Focus("cbPendentes");
  EXPECT_EQ(listed(), documents.Count) << "leaving a date reads the list";

  user.Tick("cbPendentes", false);
  user.Tick("cbImpressos", false);
  user.Tick("cbCancelados", false);
  EXPECT_EQ(listed(), 0) << "a box reads the list at once";
  for (const char* box : {"cbPendentes", "cbImpressos", "cbCancelados"}) user.Tick(box, true);
  EXPECT_EQ(listed(), documents.Count);
  user.Press('I', vcl::ssAlt);
  EXPECT_FALSE(list.cbImpressos->Checked()) << "the boxes have accelerators";
  user.Press('I', vcl::ssAlt);

  const std::vector<std::string> companies = list.DBLookupComboBox1->ListItems();
  ASSERT_GE(companies.size(), 2u);
  // Picks whichever of the first two entries is not current, so the choice always changes the
  // company: current 0 gives 1, anything else gives 0.
  const int chosen = list.DBLookupComboBox1->ItemIndex() == 0 ? 1 : 0;
  user.Choose("DBLookupComboBox1", companies[chosen]);
  const std::string company = list.DBLookupComboBox1->KeyValue().AsString();
  // Every remaining row must carry the chosen company's key, with no Atualizar click in between.
  for (list.Q_Fretes->First(); !list.Q_Fretes->Eof(); list.Q_Fretes->Next())
    ASSERT_EQ(list.Q_Fretes->FieldByName("CODIGO_EMPRESA").AsString(), company) << "the company reads the list at once";
  user.Press(vcl::VK_ESCAPE);
  EXPECT_FALSE(list.Visible()) << "Esc closes the list";
  script_->VerifyDone();
}

TEST_F(HostGuiTest, PrintButtonsPrintTheSelectedDocumentsThroughTheModule) {
  // Each pass opens the list and selects anew, since the previous job cleared the selection.
  for (const char* button : {"B_Imprime_Tolvesk", "B_Imprime_Quindara"}) {
    SCOPED_TRACE(button);
    THostFretesForm& list = OpenList();
    vcl::TScriptedUser user = script_->User(list);
    // Ctrl-clicks add rows 1 and 3 without the row between, so exactly two documents are selected.
    user.PickRow("DBGrid1", 1, vcl::ssCtrl);
    user.PickRow("DBGrid1", 3, vcl::ssCtrl);
    std::size_t pages = 0;
    // Registered before the click: the preview the job opens is handed to this callback, which
    // keeps its page count.
    script_->ExpectPreview([&pages](const vcl::TCellDocument& document) { pages = document.Pages.size(); });
    user.Click(button);
    script_->VerifyDone();
    EXPECT_EQ(pages, 2u) << "one page per selected document";
    EXPECT_EQ(list.DBGrid1->SelectedRows().Count(), 0) << "the job refreshed the list";
  }
}

TEST_F(HostGuiTest, APrintButtonWithNothingSelectedAsksForASelection) {
  THostFretesForm& list = OpenList();
  // Registering the exact text first makes the message raised by the click an expected one.
  script_->ExpectMessage("Selecione na lista os fretes a imprimir.");
  script_->User(list).Click("B_Imprime_Quindara");
  script_->VerifyDone();
}

TEST_F(HostGuiTest, CommissionEntriesFollowWhetherTheModuleOffersThem) {
  // A null lookup means the loaded module lacks the entry, and both menu items must then be
  // disabled.
  const bool offered = session_->Module().Find<TTipoComissao>("ex_tipo_comissao") != nullptr;
  EXPECT_EQ(gui_->MainForm().M_Tipo_Comissao->Enabled(), offered);
  EXPECT_EQ(gui_->MainForm().M_Tipo_Comissao_Janela->Enabled(), offered);
  if (!offered) {
    // Opening the commission window directly is refused as well when the module lacks it.
    EXPECT_FALSE(gui_->OpenTipoComissao(true));
  }
}

TEST_F(HostGuiTest, MenuBarLeavesTheProgram) {
  vcl::TScriptedUser user = script_->User(gui_->MainForm());
  bool closed = false;
  // The handler only records that closing began.
  gui_->MainForm().OnClose = [&closed](vcl::TComponent*, vcl::TCloseAction&) { closed = true; };
  // Ctrl+Q is the shortcut that leaves the program from the menu bar.
  user.Press('Q', vcl::ssCtrl);
  EXPECT_TRUE(closed);
}

// The text of a PDF as pdftotext reads it.
std::string PdfText(const fs::path& pdf) {
  // The text is written beside the PDF under the same name with .txt.
  const fs::path text = fs::path(pdf).replace_extension(".txt");
  std::vector<std::string> args{"pdftotext", pdf.string(), text.string()};
  // argv points into args' own buffers, so args must outlive the spawn; the list ends in nullptr
  // as exec requires.
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawnp searches PATH; when the tool cannot start, the returned text holds nothing of the
  // document, so any search in it fails.
  if (posix_spawnp(&pid, "pdftotext", nullptr, nullptr, argv.data(), environ) != 0) return "pdftotext is missing";
  int status = 0;
  // Waits for pdftotext to finish writing before the file is read.
  waitpid(pid, &status, 0);
  std::ifstream in(text);
  // Reads the whole file; a file that cannot be opened yields an empty string.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct TRun {
  int code;
  std::string out;
  std::string err;
};

// Global options go before the gui command and guiArgs after it, e.g. {"--offscreen", dir} gives
// --db FILE --module PATH gui --offscreen dir.
TRun Gui(const fs::path& database, const std::vector<std::string>& guiArgs) {
  std::vector<std::string> args{"--db", database.string(), "--module", KOVRA_MODULE_PATH, "gui"};
  args.insert(args.end(), guiArgs.begin(), guiArgs.end());
  std::ostringstream out, err;
  const int code = GuiCommand(ParseCommandLine(args), out, err);
  return {code, out.str(), err.str()};
}

TEST_F(HostGuiTest, OffscreenRunDrawsTheWindowsAndBothPreviewsIntoTheFolder) {
  // The receiver of the list's first row is read while the fixture's GUI still exists; the PDFs
  // drawn later must contain this name.
  gui_->Fretes().Q_Fretes->First();
  const std::string receiver = gui_->Fretes().Q_Fretes->FieldByName("NOME_DESTINATARIO").AsString();
  // The fixture's objects are released so the command opens the database with its own session and
  // windows.
  gui_.reset();
  session_.reset();
  const fs::path pictures = folder_ / "pictures";
  const TRun run = Gui(folder_ / "demo.db", {"--offscreen", pictures.string()});
  ASSERT_EQ(run.code, kSuccess) << run.err;
  std::vector<std::string> names;
  std::istringstream lines(run.out);
  // Each output line is the path of a written file; only the file name is compared.
  for (std::string line; std::getline(lines, line);) names.push_back(fs::path(line).filename().string());
  // Main window, list, and two layouts of three files each give at least 8 names.
  ASSERT_GE(names.size(), 8u) << run.out;
  EXPECT_EQ(names[0], "F_Principal.png");
  EXPECT_EQ(names[1], "F_Fretes_CTRC.png");
  // Each layout's pages, then its preview as first opened (the whole page) and fitted to the width.
  for (int i : {2, 5}) {
    ASSERT_TRUE(names[i].ends_with(".pdf")) << names[i];
    // Strips ".pdf": a name X.pdf expects X_pagina.png and X_largura.png right after it.
    const std::string stem = names[i].substr(0, names[i].size() - 4);
    EXPECT_EQ(names[i + 1], stem + "_pagina.png");
    EXPECT_EQ(names[i + 2], stem + "_largura.png");
  }
  // Every listed file must exist in the folder and be non-empty.
  for (const std::string& name : names) EXPECT_GT(fs::file_size(pictures / name), 0u) << name;
  EXPECT_NE(std::find(names.begin(), names.end(), "F_Fretes_CTRC_Foco.png"), names.end()) << "the list with its focus";
  EXPECT_NE(std::find(names.begin(), names.end(), "F_Alinha_Formulario.png"), names.end()) << "the layout question";
  EXPECT_TRUE(std::any_of(names.begin(), names.end(), [](const std::string& name) {
    return name.starts_with("Alinhamento") && name.ends_with("Tolvesk_ajuste.png");
  })) << "the first layout's alignment in its preview";
  // Each commission window and tab page must have been drawn, named after its form and page.
  for (const char* commission : {"F_Tipo_Comissao.png", "F_Tipo_Comissao_Detalhe_Novo_Padrao_TS_Parametros.png",
                                 "F_Tipo_Comissao_Detalhe_Novo_Padrao_TS_Comissao_Variavel.png",
                                 "F_Tipo_Comissao_Detalhe_Repasse_TS_Financeiro.png",
                                 "F_Tipo_Comissao_Detalhe_Impostos_Repasse.png",
                                 "F_Tipo_Comissao_Detalhe_Padrao_TS_Premio_Indicador.png",
                                 "F_Tipo_Comissao_Detalhe_Metodo_Margem_TS_Criterios_Margem.png",
                                 "F_Tipo_Comissao_Detalhe_Metodo_Volume_Recebido_TS_Comissao_Volume.png",
                                 "F_Tipo_Comissao_Detalhe_VarVolume.png", "F_Tipo_Comissao_Detalhe_VarIndicador.png",
                                 "F_Calculadora.png"})
    EXPECT_NE(std::find(names.begin(), names.end(), commission), names.end()) << commission;
  // Each layout's PDF must print the receiver read at the start.
  for (int i : {2, 5})
    EXPECT_NE(PdfText(pictures / names[i]).find(receiver), std::string::npos) << names[i] << " lacks " << receiver;
}

TEST_F(HostGuiTest, NoWindowOfTheTourHasALabelOverAnInput) {
  // Only the GUI is released; a new one is built below on the fixture's session once the Qt
  // windows exist.
  gui_.reset();
  TQtWindows windows(folder_ / "overlaps", vcl::LanguagePortuguese);
  vcl::qt::TOffscreenWindowSystem& offscreen = *windows.Offscreen();
  std::vector<std::string> overlaps;
  // Called after each form is drawn; every label found over an input is recorded with its form's
  // name in front.
  offscreen.OnDrawn = [&overlaps](vcl::TForm& form) {
    for (const std::string& overlap : vcl::qt::LabelsOverInputs(form)) overlaps.push_back(form.Name() + ": " + overlap);
  };
  {
    // The inner scope destroys this GUI before the Qt windows it drew through.
    THostGui gui(*session_, options_);
    RunOffscreenTour(gui, offscreen, 1);
  }
  // Comparing with an empty vector prints every overlap found when the test fails.
  EXPECT_EQ(overlaps, std::vector<std::string>{});
}

// Sets the display variables for as long as it lives; the ones given as nullptr are unset.
class TDisplayVariables {
 public:
  // The arguments follow the order of kNames; each current value is saved before being replaced,
  // and an absent variable is saved as nullopt.
  TDisplayVariables(const char* display, const char* wayland, const char* platform) {
    const char* values[] = {display, wayland, platform};
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
      const char* value = std::getenv(kNames[i]);
      saved_[i] = value ? std::optional<std::string>(value) : std::nullopt;
      if (values[i]) {
        // The final 1 overwrites a value already set.
        setenv(kNames[i], values[i], 1);
      } else {
        unsetenv(kNames[i]);
      }
    }
  }
  // Puts back each saved value and unsets those that were absent, so the environment ends as it
  // was before the object.
  ~TDisplayVariables() {
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
      if (saved_[i]) {
        setenv(kNames[i], saved_[i]->c_str(), 1);
      } else {
        unsetenv(kNames[i]);
      }
    }
  }
  // A copy would restore the same variables a second time.
  TDisplayVariables(const TDisplayVariables&) = delete;
  TDisplayVariables& operator=(const TDisplayVariables&) = delete;

 private:
  static constexpr const char* kNames[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
  // One slot per name in kNames.
  std::optional<std::string> saved_[3];
};

// The main window's close box with the list open, its closing first refused by the list, then let through.
TEST_F(HostGuiTest, ClosingTheMainWindowClosesTheOtherWindowsAndEndsTheEventLoop) {
  // The fixture's GUI goes first; this test builds its own under real Qt windows.
  gui_.reset();
  // Declared before the windows so the variables outlive them; the offscreen platform needs no
  // display.
  const TDisplayVariables offscreen(nullptr, nullptr, "offscreen");
  TQtWindows windows(vcl::LanguagePortuguese);
  // TQtWindows makes the Qt window system current; the cast reaches its views of forms.
  auto& qt = static_cast<vcl::qt::TQtWindowSystem&>(vcl::CurrentWindowSystem());
  THostGui gui(*session_, options_);
  bool listMayClose = false;
  bool stillRunning = false;
  bool timedOut = false;
  // Runs once the event loop inside RunMainWindow starts: the list refuses to close, so the first
  // close request on the main window must leave both windows up.
  QTimer::singleShot(0, [&] {
    gui.OpenFretes();
    gui.Fretes().OnCloseQuery = [&listMayClose](vcl::TComponent*, bool& CanClose) { CanClose = listMayClose; };
    qt.ViewOf(gui.MainForm()).Window().close();
    // Next turn of the loop: records that both stayed visible, then lets the list close and asks
    // again.
    QTimer::singleShot(0, [&] {
      stillRunning = gui.MainForm().Visible() && gui.Fretes().Visible();
      listMayClose = true;
      qt.ViewOf(gui.MainForm()).Window().close();
    });
  });
  // If the loop never ends, this exits it with 1 after ten seconds and marks the test as timed
  // out.
  QTimer::singleShot(10000, [&timedOut] {
    timedOut = true;
    QCoreApplication::exit(1);
  });
  // Returns when the event loop ends, by the second close or by the guard.
  RunMainWindow(gui);
  EXPECT_FALSE(timedOut) << "the event loop went on after the main window closed";
  EXPECT_TRUE(stillRunning) << "a window that refuses to close keeps the program running";
  EXPECT_FALSE(gui.Fretes().Visible());
  EXPECT_FALSE(gui.MainForm().Visible());
}

// Qt's own dialogs (files, printing) take their texts from the system's Qt translations.
TEST(QtWindowsTest, ThePlatformAndQtSpeakTheHostsLanguage) {
  struct TCase {
    int language;
    const char* information;
    const char* cancel;
  };
  // One folder for the three languages, removed after the loop.
  const fs::path folder = fs::temp_directory_path() / ("kovra-language-" + std::to_string(getpid()));
  for (const TCase& c : {TCase{vcl::LanguagePortuguese, "Informação", "Cancelar"},
                         TCase{vcl::LanguageSpanish, "Información", "Cancelar"},
                         TCase{vcl::LanguageEnglish, "Information", "Cancel"}}) {
    SCOPED_TRACE(c.language);
    // Each TQtWindows sets its language and lives only for its pass.
    TQtWindows windows(folder, c.language);
    EXPECT_EQ(vcl::BuiltInText("SMsgDlgInformation"), c.information);
    // Looks the text up in Qt's own translations under the QPlatformTheme context.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), c.cancel);
  }
  // Built-in texts go back to Portuguese so later tests in the process see that language.
  vcl::SetBuiltInLanguage(vcl::LanguagePortuguese);
  fs::remove_all(folder);
}

TEST(GuiCommandTest, WrongArgumentsAndAMissingDisplayAreRefusedWithTheirReason) {
  struct TCase {
    std::vector<std::string> args;
    int code;
    std::string reason;
  };
  // A file no case may create; checked after each run.
  const fs::path nowhere = fs::temp_directory_path() / "kovra-gui-never-created.db";
  // Malformed arguments are usage errors; correct arguments with no display at all fail outright.
  for (const TCase& c : {TCase{{"--offscreen"}, kUsageError, "--offscreen needs a folder"},
                         TCase{{"--window"}, kUsageError, "unknown argument --window"},
                         TCase{{"--offscreen", "a", "b"}, kUsageError, "unexpected argument b"},
                         TCase{{}, kFailure, "no display; use --offscreen FOLDER"}}) {
    TRun run;
    {
      // All three display variables are unset for the run only and restored before the assertions.
      const TDisplayVariables noDisplay(nullptr, nullptr, nullptr);
      run = Gui(nowhere, c.args);
    }
    EXPECT_EQ(run.code, c.code);
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(nowhere)) << "nothing is created before the arguments are right";
  }
}

// Qt would end the whole program inside its start-up.
TEST(GuiCommandTest, ADisplayThatCannotBeOpenedIsReported) {
  TRun run;
  {
    // DISPLAY is set to a value the test expects no server to answer, while the other two stay
    // unset.
    const TDisplayVariables unreachable(":97", nullptr, nullptr);
    run = Gui(fs::temp_directory_path() / "kovra-gui-never-created.db", {});
  }
  EXPECT_EQ(run.code, kFailure);
  EXPECT_NE(run.err.find("the display DISPLAY=:97 cannot be opened"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace kovra::host
