#pragma once

#include <map>
#include <string>
#include <string_view>

namespace vcl {

// The texts the platform shows on its own (message box captions and buttons, its error messages, the grid's empty
// text), by identifier, in the language of the process: Portuguese unless another of the translation tables'
// languages (1 Portuguese, 2 Spanish, 3 English) is chosen. A localizer may replace them for the whole process, as
// the platform's resource strings are.
std::string BuiltInText(std::string_view id);
// The text with its first %s replaced by `argument`, for the messages that name a value.
std::string BuiltInText(std::string_view id, std::string_view argument);
// The identifiers and their texts in the language in force, before a localizer's translations.
const std::map<std::string, std::string, std::less<>>& DefaultBuiltInTexts();
// Chooses the language of the texts; a number outside 1 .. 3 keeps Portuguese.
void SetBuiltInLanguage(int language);
int BuiltInLanguage();
// Replaces the translations in force (an identifier missing from the map keeps its default text).
void SetBuiltInTranslations(std::map<std::string, std::string, std::less<>> translations);

}  // namespace vcl
