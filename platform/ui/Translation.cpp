/*
 * Switches the texts of a form's components between languages. A dispatcher holds a 1-based active
 * language and a list of linked TsiLang components, and it pushes each change of language to every
 * one of them. Each TsiLang keeps one caption or hint text per language for each component name,
 * plus keyed messages. On a language change it writes the chosen texts to the matching components
 * of its owner.
 */
#include "platform/ui/Translation.h"

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/core/StrUtils.h"
#include "platform/ui/Control.h"
#include "platform/ui/Menus.h"

namespace vcl {

TsiLangDispatcher::TsiLangDispatcher(TComponent* AOwner) : TComponent(AOwner) {}

TsiLangDispatcher::~TsiLangDispatcher() {
  // Clearing each linked TsiLang's back pointer keeps it from later unlinking itself from this
  // destroyed dispatcher.
  for (TsiLang* lang : langs_) lang->dispatcher_ = nullptr;
}

void TsiLangDispatcher::SetLangNames(std::vector<std::string> names) {
  lang_names_ = std::move(names);
  Changed("LangNames");
}

void TsiLangDispatcher::SetActiveLanguage(int language) {
  // Languages are numbered from 1 to NumOfLanguages; any other number throws.
  if (language < 1 || language > NumOfLanguages())
    throw Exception("Language " + std::to_string(language) + " is not one of the " +
                    std::to_string(NumOfLanguages()) + " languages of " + Name());
  if (language == active_language_) return;
  active_language_ = language;
  Changed("ActiveLanguage");
  // Each linked TsiLang applies its texts for the new language.
  for (TsiLang* lang : langs_) lang->SetActiveLanguage(language);
}

void TsiLangDispatcher::Link(TsiLang* lang) { langs_.push_back(lang); }

void TsiLangDispatcher::Unlink(TsiLang* lang) { std::erase(langs_, lang); }

TsiLang::TsiLang(TComponent* AOwner) : TComponent(AOwner) {}

TsiLang::~TsiLang() {
  // Unlinking keeps the dispatcher from calling into this object after it is freed.
  if (dispatcher_) dispatcher_->Unlink(this);
}

void TsiLang::SetLangDispatcher(TsiLangDispatcher* dispatcher) {
  if (dispatcher == dispatcher_) return;
  if (dispatcher_) dispatcher_->Unlink(this);
  dispatcher_ = dispatcher;
  if (dispatcher_) {
    dispatcher_->Link(this);
    // A newly linked TsiLang takes on the dispatcher's current language at once.
    SetActiveLanguage(dispatcher_->ActiveLanguage());
  }
}

void TsiLang::AddCaption(const std::string& component, std::vector<std::string> texts) {
  // A second call for the same component replaces its texts.
  captions_[component] = std::move(texts);
}

void TsiLang::AddHint(const std::string& component, std::vector<std::string> texts) {
  hints_[component] = std::move(texts);
}

void TsiLang::AddMessage(const std::string& key, std::vector<std::string> texts) { messages_[key] = std::move(texts); }

void TsiLang::SetActiveLanguage(int language) {
  if (language == active_language_) return;
  active_language_ = language;
  Changed("ActiveLanguage");
  Apply();
}

std::string TsiLang::Pick(const std::vector<std::string>& texts) const {
  // Language n reads texts[n-1]; a missing or empty entry falls back to the first text, so
  // language 3 with {"Open","Öffnen"} gives "Open".
  const auto index = static_cast<std::size_t>(active_language_ - 1);
  if (index < texts.size() && !texts[index].empty()) return texts[index];
  return texts.empty() ? std::string() : texts.front();
}

std::string TsiLang::GetText(const std::string& key) const {
  auto it = messages_.find(key);
  // An unknown key gives an empty string.
  return it == messages_.end() ? std::string() : Pick(it->second);
}

namespace {

TComponent* Target(TComponent* form, const std::string& name) {
  if (!form) return nullptr;
  // The owner itself can be named, matched by SameText; otherwise its components are searched by
  // name.
  if (SameText(form->Name(), name)) return form;
  return form->FindComponent(name);
}

}  // namespace

void TsiLang::Apply() {
  for (const auto& [name, texts] : captions_) {
    TComponent* target = Target(Owner(), name);
    // Controls and menu items are both handled; a name that finds nothing, or finds another kind
    // of component, is skipped.
    if (auto* control = dynamic_cast<TControl*>(target)) control->SetCaption(Pick(texts));
    if (auto* item = dynamic_cast<TMenuItem*>(target)) item->SetCaption(Pick(texts));
  }
  for (const auto& [name, texts] : hints_) {
    TComponent* target = Target(Owner(), name);
    if (auto* control = dynamic_cast<TControl*>(target)) control->SetHint(Pick(texts));
    if (auto* item = dynamic_cast<TMenuItem*>(target)) item->SetHint(Pick(texts));
  }
}

}  // namespace vcl
