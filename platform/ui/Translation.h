#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/ui/Component.h"

namespace vcl {

class TsiLang;

// Languages of the translation tables, numbered from 1: 1 Portuguese, 2 Spanish, 3 English.
constexpr int LanguagePortuguese = 1;
constexpr int LanguageSpanish = 2;
constexpr int LanguageEnglish = 3;

// The language switch of a module: every translation component linked to it takes its active language.
class TsiLangDispatcher : public TComponent {
 public:
  explicit TsiLangDispatcher(TComponent* AOwner);
  ~TsiLangDispatcher() override;
  std::string ClassName() const override { return "TsiLangDispatcher"; }

  const std::vector<std::string>& LangNames() const { return lang_names_; }
  void SetLangNames(std::vector<std::string> names);
  int NumOfLanguages() const { return static_cast<int>(lang_names_.size()); }
  int ActiveLanguage() const { return active_language_; }
  // Re-texts every linked form; a number outside 1 .. NumOfLanguages is refused.
  void SetActiveLanguage(int language);

 private:
  friend class TsiLang;
  void Link(TsiLang* lang);
  void Unlink(TsiLang* lang);

  std::vector<std::string> lang_names_{"Portuguese", "Spanish", "English"};
  int active_language_ = LanguagePortuguese;
  std::vector<TsiLang*> langs_;
};

// The translation table of one form (its owner): captions and hints of the form's components by component name
// (the form's own name for the form), and messages by key ("IDS_0" ...), each with one text per language. The
// first language's text is the original; a missing or empty translation keeps it.
class TsiLang : public TComponent {
 public:
  explicit TsiLang(TComponent* AOwner);
  ~TsiLang() override;
  std::string ClassName() const override { return "TsiLang"; }

  TsiLangDispatcher* LangDispatcher() const { return dispatcher_; }
  // Linking takes over the dispatcher's language at once.
  void SetLangDispatcher(TsiLangDispatcher* dispatcher);

  void AddCaption(const std::string& component, std::vector<std::string> texts);
  void AddHint(const std::string& component, std::vector<std::string> texts);
  void AddMessage(const std::string& key, std::vector<std::string> texts);

  int ActiveLanguage() const { return active_language_; }
  void SetActiveLanguage(int language);
  // The message of that key in the active language (its original text when untranslated); empty for an unknown key.
  std::string GetText(const std::string& key) const;
  std::string GetTextOrDefault(const std::string& key) const { return GetText(key); }

 private:
  friend class TsiLangDispatcher;
  using TTable = std::map<std::string, std::vector<std::string>>;
  std::string Pick(const std::vector<std::string>& texts) const;
  void Apply();

  TsiLangDispatcher* dispatcher_ = nullptr;
  int active_language_ = LanguagePortuguese;
  TTable captions_;
  TTable hints_;
  TTable messages_;
};

}  // namespace vcl
