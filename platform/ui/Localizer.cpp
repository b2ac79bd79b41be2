/*
 * Parses translation text into one identifier-to-text map per section and keeps the chosen
 * language index and an active flag. While active, every load, index change or activation
 * reinstalls the chosen map as the built-in translations. Because each step reinstalls, loading,
 * choosing the index and activating may happen in any order. A failed parse throws before any
 * member changes, so the previous languages stay in place.
 */
#include "platform/ui/Localizer.h"

#include <sstream>

#include "platform/core/Exceptions.h"
#include "platform/core/RegularFile.h"
#include "platform/core/StrUtils.h"
#include "platform/core/BuiltInTexts.h"

namespace vcl {

TcxLocalizer::~TcxLocalizer() {
  // The built-in texts are reset only when this localizer installed its own.
  if (active_) SetBuiltInTranslations({});
}

void TcxLocalizer::LoadFromFile(const std::string& fileName) {
  std::string text;
  try {
    text = ReadRegularFile(fileName).Text;
  } catch (const Exception& e) {
    // Read errors are wrapped with the file name; file_name_ changes only after the whole text has
    // parsed.
    throw Exception("Cannot read the translation file " + fileName + ": " + e.Message());
  }
  try {
    LoadFromText(text);
  } catch (const Exception& e) {
    throw Exception(fileName + ": " + e.Message());
  }
  file_name_ = fileName;
}

void TcxLocalizer::LoadFromText(const std::string& text) {
  std::vector<std::string> languages;
  std::vector<std::map<std::string, std::string, std::less<>>> texts;
  // A leading three-byte UTF-8 byte order mark is dropped so that it does not end up in the first
  // identifier or section name.
  std::istringstream lines(text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text);
  std::string line;
  // The counter advances for blank and comment lines too, so the number in an error is the line's
  // place in the file.
  for (int number = 1; std::getline(lines, line); ++number) {
    const std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '#') continue;
    // Each bracketed line starts a new language, even when its name repeats; "[ X ]" gives "X".
    if (trimmed.front() == '[' && trimmed.back() == ']') {
      languages.push_back(Trim(trimmed.substr(1, trimmed.size() - 2)));
      texts.emplace_back();
      continue;
    }
    const auto equals = trimmed.find('=');
    // A line with '=' that comes before the first section is rejected, like a line with no '='.
    if (equals == std::string::npos || texts.empty())
      throw Exception("line " + std::to_string(number) + " is neither a [language] nor an identifier=text line");
    // The split is at the first '=', so a text may itself contain '='. A repeated identifier keeps
    // the last text.
    texts.back()[Trim(trimmed.substr(0, equals))] = Trim(trimmed.substr(equals + 1));
  }
  // language_index_ is not reset, so it may now lie beyond the new languages; Install then
  // installs an empty table.
  languages_ = std::move(languages);
  texts_ = std::move(texts);
  Changed("Languages");
  if (active_) Install();
}

void TcxLocalizer::SetLanguageIndex(int index) {
  if (index < 0 || index >= static_cast<int>(languages_.size()))
    throw Exception((file_name_.empty() ? "" : file_name_ + ": ") + "the translation file has no language at index " +
                    std::to_string(index));
  // Choosing the current index again sends no notification and reinstalls nothing.
  if (index == language_index_) return;
  language_index_ = index;
  Changed("LanguageIndex");
  if (active_) Install();
}

void TcxLocalizer::SetActive(bool active) {
  if (active == active_) return;
  active_ = active;
  Changed("Active");
  if (active_)
    Install();
  else
    SetBuiltInTranslations({});
}

void TcxLocalizer::Install() {
  const auto index = static_cast<std::size_t>(language_index_);
  // An index past the loaded languages, as before any load, installs an empty table, which leaves
  // the layer's own texts.
  SetBuiltInTranslations(index < texts_.size() ? texts_[index] : std::map<std::string, std::string, std::less<>>{});
}

}  // namespace vcl
