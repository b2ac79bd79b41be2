/*
 * Checks the translation layers. TsiLang tables are linked to a shared TsiLangDispatcher, which
 * retexts each linked form when the language changes. A TcxLocalizer overrides the platform's
 * built-in texts from an ini-style file while it is alive. The built-in language switch sets
 * dialog captions and conversion errors. TranslatedForm builds the same small form for each test,
 * with captions, a hint and two messages keyed by component name or message id.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/BuiltInTexts.h"
#include "platform/core/DateUtils.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Localizer.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ScriptedWindowSystem.h"
#include "platform/ui/Translation.h"

namespace vcl {
namespace {

// A detail form with its translation table, linked to a module's dispatcher.
struct TranslatedForm {
  explicit TranslatedForm(TsiLangDispatcher& dispatcher) {
    form.SetName("F_DetailGrid5");
    novo = new TSpeedButton(&form);
    novo->SetName("B_Novo");
    novo->SetCaption("&Novo");
    novo->SetHint("Gravar e inserir um registro");
    sair = new TMenuItem(&form);
    sair->SetName("Sair1");
    sair->SetCaption("&Sair");
    grava = new TSpeedButton(&form);
    grava->SetName("B_Grava");
    grava->SetCaption("&Grava");
    lang = new TsiLang(&form);
    lang->AddCaption("B_Novo", {"&Novo", "&Nuevo", "&New"});
    lang->AddCaption("Sair1", {"&Sair", "&Salir", "E&xit"});
    // Empty Spanish and English texts count as missing, so those languages keep the Portuguese
    // caption.
    lang->AddCaption("B_Grava", {"&Grava", "", ""});
    // Only one hint text is given, and the English check expects it unchanged.
    lang->AddHint("B_Novo", {"Gravar e inserir um registro"});
    lang->AddMessage("IDS_0", {"Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"});
    lang->AddMessage("IDS_1", {"Dados alterados. Deseja gravar o registro?", "Desea gravar el registro?",
                               "Do you save record?"});
    // Linked last, so the dispatcher's current language is applied to the filled tables.
    lang->SetLangDispatcher(&dispatcher);
  }
  // The form has no owner and owns each component, so they all go with this struct.
  TForm form{nullptr};
  TSpeedButton* novo;
  TSpeedButton* grava;
  TMenuItem* sair;
  TsiLang* lang;
};

TEST(TranslationTest, SwitchingTheDispatcherRetextsEveryLinkedForm) {
  TsiLangDispatcher dispatcher(nullptr);
  TranslatedForm a(dispatcher);
  TranslatedForm b(dispatcher);
  dispatcher.SetActiveLanguage(LanguageEnglish);
  for (TranslatedForm* f : {&a, &b}) {
    EXPECT_EQ("&New", f->novo->Caption());
    EXPECT_EQ("E&xit", f->sair->Caption());
    EXPECT_EQ("&Grava", f->grava->Caption()) << "no translation keeps the Portuguese text";
    EXPECT_EQ("Gravar e inserir um registro", f->novo->Hint());
    EXPECT_EQ("Do you delete record?", f->lang->GetText("IDS_0"));
  }
  dispatcher.SetActiveLanguage(LanguageSpanish);
  EXPECT_EQ("&Nuevo", a.novo->Caption());
  EXPECT_EQ("Desea gravar el registro?", b.lang->GetText("IDS_1"));
  dispatcher.SetActiveLanguage(LanguagePortuguese);
  EXPECT_EQ("&Novo", a.novo->Caption());
  EXPECT_EQ("Deseja excluir registro?", a.lang->GetText("IDS_0"));
}

TEST(TranslationTest, FormLinkedLaterTakesTheActiveLanguage) {
  TsiLangDispatcher dispatcher(nullptr);
  dispatcher.SetActiveLanguage(LanguageEnglish);
  TranslatedForm form(dispatcher);
  EXPECT_EQ("&New", form.novo->Caption());
  // An index past the languages the tables hold is refused with an exception.
  EXPECT_THROW(dispatcher.SetActiveLanguage(4), Exception);
}

TEST(TranslationTest, DispatcherAndFormMayGoInEitherOrder) {
  auto dispatcher = std::make_unique<TsiLangDispatcher>(nullptr);
  auto form = std::make_unique<TranslatedForm>(*dispatcher);
  // Destroying the dispatcher first unlinks the form. Destroying a form first has to unlink it as
  // well, or the later switch would reach a freed form.
  dispatcher.reset();
  EXPECT_EQ(nullptr, form->lang->LangDispatcher());
  auto again = std::make_unique<TsiLangDispatcher>(nullptr);
  auto second = std::make_unique<TranslatedForm>(*again);
  second.reset();
  again->SetActiveLanguage(LanguageSpanish);
}

TEST(LocalizerTest, FileTranslatesTheLayersOwnTexts) {
  SetWindowSystem(nullptr);
  const auto path = std::filesystem::path(::testing::TempDir()) / "traducaodevexpress.ini";
  // The file has a comment line, a blank line and spaces around '='. Sections name the languages
  // in file order, and their keys name built-in texts.
  std::ofstream(path) << "; traduções\n[English]\nSMsgDlgWarning=Warning\n\n[Português]\n"
                         "SMsgDlgWarning = Atenção\nSMsgDlgConfirm=Confirmação!\n";
  {
    TcxLocalizer localizer(nullptr);
    localizer.LoadFromFile(path.string());
    ASSERT_EQ((std::vector<std::string>{"English", "Português"}), localizer.Languages());
    // Index 1 is the second section, Português.
    localizer.SetLanguageIndex(1);
    localizer.SetActive(true);
    EXPECT_EQ("Atenção", BuiltInText("SMsgDlgWarning"));
    EXPECT_EQ("Confirmação!", BuiltInText("SMsgDlgConfirm"));
    EXPECT_EQ("Erro", BuiltInText("SMsgDlgError")) << "untranslated texts stay";

    auto& script = TScriptedWindowSystem::Install();
    script.ExpectMessage("Cuidado", IDOK);
    MessageDlg("Cuidado", TMsgDlgType::mtWarning, mbOK);
    EXPECT_EQ("Atenção", script.Shown()[0].caption);
    SetWindowSystem(nullptr);
  }
  // Leaving the scope destroys the localizer, and the platform's own text comes back.
  EXPECT_EQ("Aviso", BuiltInText("SMsgDlgWarning")) << "the localizer's texts go with it";
  std::filesystem::remove(path);
}

TEST(BuiltInTextsTest, ThePlatformSpeaksTheChosenLanguageOfTheTranslationTables) {
  struct TCase {
    int language;
    const char* caption;
    const char* conversion;
  };
  // Language 9 has no table and gets the same texts as the Portuguese case.
  for (const TCase& c : {TCase{LanguagePortuguese, "Informação", "'x' não é uma data válida"},
                         TCase{LanguageSpanish, "Información", "'x' no es una fecha válida"},
                         TCase{LanguageEnglish, "Information", "'x' is not a valid date"},
                         TCase{9, "Informação", "'x' não é uma data válida"}}) {
    SCOPED_TRACE(c.language);
    // Each case checks both readers of the built-in texts: a message box caption and a conversion
    // error message.
    SetBuiltInLanguage(c.language);
    auto& script = TScriptedWindowSystem::Install();
    script.ExpectMessage("Pronto", IDOK);
    MessageDlg("Pronto", TMsgDlgType::mtInformation, mbOK);
    EXPECT_EQ(c.caption, script.Shown()[0].caption);
    SetWindowSystem(nullptr);
    try {
      StrToDate("x", TFormatSettings{});
      ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
      EXPECT_EQ(c.conversion, e.Message());
    }
  }
  // Puts the default back so later tests see the Portuguese texts.
  SetBuiltInLanguage(LanguagePortuguese);
}

TEST(LocalizerTest, UnreadableFilesAreClearErrors) {
  TcxLocalizer localizer(nullptr);
  // Each of these throws: a missing file, a key before any section header, and a language index
  // after both failed loads; the parse error names the line.
  EXPECT_THROW(localizer.LoadFromFile("/nonexistent/traducaodevexpress.ini"), Exception);
  try {
    localizer.LoadFromText("SMsgDlgWarning=Aviso\n");
    FAIL() << "a text outside any language was accepted";
  } catch (const Exception& e) {
    EXPECT_NE(std::string::npos, e.Message().find("line 1"));
  }
  EXPECT_THROW(localizer.SetLanguageIndex(1), Exception);
}

}  // namespace
}  // namespace vcl
