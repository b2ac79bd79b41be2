/*
 * Looks texts up by identifier: a translation first, then the default, and otherwise the
 * identifier itself.
 */
#include "platform/ui/BuiltInTexts.h"

namespace vcl {

namespace {

// The function-local static is built on first use, so callers from other static initializers never
// see it unconstructed.
std::map<std::string, std::string, std::less<>>& Translations() {
  static std::map<std::string, std::string, std::less<>> translations;
  return translations;
}

}  // namespace

const std::map<std::string, std::string, std::less<>>& DefaultBuiltInTexts() {
  static const std::map<std::string, std::string, std::less<>> defaults = {
      {"SMsgDlgWarning", "Warning"},
      {"SMsgDlgError", "Error"},
      {"SMsgDlgInformation", "Information"},
      {"SMsgDlgConfirm", "Confirm"},
      {"SMsgDlgYes", "&Yes"},
      {"SMsgDlgNo", "&No"},
      {"SMsgDlgOK", "OK"},
      {"SMsgDlgCancel", "Cancel"},
      {"SMsgDlgAbort", "&Abort"},
      {"SMsgDlgRetry", "&Retry"},
      {"SMsgDlgIgnore", "&Ignore"},
      {"SCannotFocus", "Cannot focus a disabled or invisible window"},
      {"SNotEditing", "Dataset not in edit or insert mode"},
      {"SFieldReadOnly", "Field '%s' cannot be modified"},
      {"scxGridNoDataInfoText", "<No data to display>"},
      {"scxGridFooterSum", "Sum"},
      {"scxGridFooterCount", "Count"},
      {"scxDateEditToday", "Today"},
      {"scxDateEditClear", "Clear"},
  };
  return defaults;
}

std::string BuiltInText(std::string_view id) {
  const auto& translations = Translations();
  if (auto it = translations.find(id); it != translations.end()) return it->second;
  const auto& defaults = DefaultBuiltInTexts();
  if (auto it = defaults.find(id); it != defaults.end()) return it->second;
  // An unknown identifier comes back as it is, for example "XYZ" gives "XYZ".
  return std::string(id);
}

void SetBuiltInTranslations(std::map<std::string, std::string, std::less<>> translations) {
  // The whole map is replaced, so earlier translations that are absent from the new map are lost.
  Translations() = std::move(translations);
}

}  // namespace vcl
