#pragma once

#include <map>
#include <string>
#include <string_view>

namespace vcl {

// The texts this layer shows on its own (message box captions and buttons, its error messages, the grid's empty
// text), by identifier. A localizer may replace them for the whole process, as the platform's resource strings are.
std::string BuiltInText(std::string_view id);
// The identifiers and their untranslated texts.
const std::map<std::string, std::string, std::less<>>& DefaultBuiltInTexts();
// Replaces the translations in force (an identifier missing from the map keeps its default text).
void SetBuiltInTranslations(std::map<std::string, std::string, std::less<>> translations);

}  // namespace vcl
