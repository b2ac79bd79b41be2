/*
 * The date box keeps its value as a Variant holding Null or a date. Its text is rebuilt from that
 * value by ShowDate after each SetDate or change of format settings. Typing goes through
 * DefaultKeyPress, which derives a digit mask from the short date format and inserts separators as
 * the digits arrive. Leaving the box runs PostEditValue, which parses the trimmed text back
 * through SetDate.
 */
#include "platform/ui/cxEditors.h"

#include <cctype>

#include "platform/core/DateUtils.h"
#include "platform/core/StrUtils.h"

namespace vcl {

namespace {

// Whether the text is the mask's beginning: a digit at each '9', the mask's own separator elsewhere.
bool FollowsMask(const std::string& text, const std::string& mask) {
  // A text longer than the mask cannot be its beginning. A '9' wants a digit and any other
  // character must match exactly, so "12/0" follows "99/99/9999" but "12-0" does not.
  if (text.size() > mask.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (mask[i] == '9' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != mask[i]) return false;
  return true;
}

}  // namespace

TcxDateEdit::TcxDateEdit(TComponent* AOwner) : TCustomEdit(AOwner), settings_(SystemFormatSettings()) {}

void TcxDateEdit::SetDate(const Variant& date) {
  date_ = date.IsNullOrEmpty() ? Variant::Null() : Variant(date.AsDateTime());
  Changed("Date");
  ShowDate();
}

void TcxDateEdit::SetFormatSettings(const TFormatSettings& settings) {
  settings_ = settings;
  ShowDate();
}

void TcxDateEdit::ShowDate() { SetText(date_.IsNull() ? std::string() : DateToStr(date_.AsDateTime(), settings_)); }

void TcxDateEdit::PostEditValue() {
  const std::string text = Trim(Text());
  try {
    // When StrToDate throws, date_ stays as it was, the text is selected and the error is
    // rethrown.
    SetDate(text.empty() ? Variant::Null() : Variant(StrToDate(text, settings_)));
  } catch (...) {
    SelectAll();
    throw;
  }
}

std::string TcxDateEdit::EditMask() const {
  std::string mask;
  const std::string& format = settings_.ShortDateFormat;
  // The format is walked in runs of one letter, so "dd/mm/yyyy" gives "99", "99" and "9999". Each
  // '/' becomes the settings' DateSeparator, so with "-" the mask is "99-99-9999".
  for (std::size_t i = 0; i < format.size();) {
    const char part = static_cast<char>(std::tolower(static_cast<unsigned char>(format[i])));
    if (part != 'd' && part != 'm' && part != 'y') {
      mask += format[i] == '/' ? settings_.DateSeparator : std::string(1, format[i]);
      ++i;
      continue;
    }
    std::size_t run = 1;
    while (i + run < format.size() && std::tolower(static_cast<unsigned char>(format[i + run])) == part) ++run;
    // A single 'd' or 'm', or a year of three letters, has no fixed width. The whole mask is then
    // given up and typing is unrestricted.
    const bool fixed = part == 'y' ? run == 2 || run == 4 : run == 2;
    if (!fixed) return "";
    mask.append(run, '9');
    i += run;
  }
  return mask;
}

void TcxDateEdit::DefaultKeyPress(char& key) {
  const std::string mask = EditMask();
  // Control characters such as backspace always go to the plain edit.
  if (mask.empty() || static_cast<unsigned char>(key) < ' ') return TCustomEdit::DefaultKeyPress(key);
  const auto caret = static_cast<std::size_t>(SelStart());
  // Separators are put in only while the text is typed from the start along the mask; a date typed in another way
  // ("5/3/2024") is left to the conversion.
  const auto separatorAt = [this, &mask](std::size_t position) {
    const bool along = SelLength() == 0 && SelStart() == static_cast<int>(Text().size()) && FollowsMask(Text(), mask);
    return along && position < mask.size() && mask[position] != '9' ? std::string(1, mask[position]) : std::string();
  };
  if (std::isdigit(static_cast<unsigned char>(key))) {
    // A digit past the mask's length is dropped; the selection counts as room, since the digit
    // replaces it.
    if (Text().size() - static_cast<std::size_t>(SelLength()) >= mask.size()) return;
    // A separator due at the caret goes in first, then the digit, then any separator the new
    // length calls for. Typing 1 and 2 into an empty "99/99/9999" box gives "12/".
    ReplaceSelection(separatorAt(caret));
    ReplaceSelection(std::string(1, key));
    ReplaceSelection(separatorAt(Text().size()));
    return;
  }
  // Characters that are neither digits nor in the mask are dropped.
  if (mask.find(key) == std::string::npos) return;
  // The mask put the separator in already.
  if (SelLength() == 0 && caret > 0 && Text()[caret - 1] == key) return;
  TCustomEdit::DefaultKeyPress(key);
}

// No character outside ASCII belongs in a date.
void TcxDateEdit::DefaultTextInput(const std::string& text) {
  // Only a format without a mask passes text input on.
  if (EditMask().empty()) TCustomEdit::DefaultTextInput(text);
}

void TcxDateEdit::DoExit() {
  // Parsing comes first, so a failed conversion throws before the base class's exit handling runs.
  PostEditValue();
  TCustomEdit::DoExit();
}

}  // namespace vcl
