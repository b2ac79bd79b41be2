/*
 * Converts between dates and Oracle date format models. FormatDate writes a DateParts by a mask,
 * ParseDate reads text by a mask into the stored date text, and WeekdayNamed maps a day name to
 * its number. Both FormatDate and ParseDate first check the whole mask with RequireKnownElements.
 * They then walk the mask with ElementAt, which takes the longest element at each point from
 * kElements, and handle quoted text and punctuation between elements. Month and day names come
 * from the Names table of the session's DateLanguage. Weekdays, ISO weeks and Julian days come
 * from OracleDates.
 */
#include "platform/sqlite/OracleDateFormat.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <ctime>

#include "platform/core/Exceptions.h"
#include "platform/sqlite/FunctionArguments.h"
#include "platform/sqlite/OracleText.h"
#include "platform/sqlite/SchemaNames.h"

namespace vcl::sqlite {
namespace {

[[noreturn]] void Fail(const char* text) { throw EDatabaseError(text); }

// Names are kept spelled with a capital first letter, the form the 'Mon' case prints unchanged.
struct Names {
  std::array<std::string_view, 12> months;
  std::array<std::string_view, 12> monthAbbreviations;
  std::array<std::string_view, 7> days;  // from Sunday
  std::array<std::string_view, 7> dayAbbreviations;
};

const Names kEnglish{
    {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November", "December"},
    {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
    {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
    {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
};

const Names kPortuguese{
    {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"},
    {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun", "Jul", "Ago", "Set", "Out", "Nov", "Dez"},
    {"Domingo", "Segunda-Feira", "Terça-Feira", "Quarta-Feira", "Quinta-Feira", "Sexta-Feira", "Sábado"},
    {"Dom", "Seg", "Ter", "Qua", "Qui", "Sex", "Sáb"},
};

// Any language other than Portuguese falls back to English.
const Names& NamesOf(DateLanguage language) { return language == DateLanguage::Portuguese ? kPortuguese : kEnglish; }

std::size_t CharCount(std::string_view s) {
  std::size_t count = 0;
  // Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so "Março" counts 5
  // although it is 6 bytes.
  for (char c : s) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

template <std::size_t N>
std::size_t Longest(const std::array<std::string_view, N>& names) {
  // Width in characters of the longest name, which MONTH and DAY pad to. For English months this
  // is 9 ("September"), for Portuguese days 13 ("Segunda-Feira").
  std::size_t longest = 0;
  for (auto name : names) longest = std::max(longest, CharCount(name));
  return longest;
}

// The elements of a format model, longest first where one begins another: those carried and those Oracle knows
// that are not (named by ORA-03001 rather than refused as unknown by ORA-01821).
constexpr std::array<std::string_view, 68> kElements{
    "SSSSS", "SYYYY", "MONTH", "SYEAR", "A.M.", "P.M.", "B.C.", "A.D.", "YYYY", "RRRR", "IYYY", "HH24", "HH12", "YEAR",
    "SPTH", "THSP", "YYY",  "MON",  "DAY",  "DDD",  "IYY",  "FF1",  "FF2",  "FF3",  "FF4",  "FF5",  "FF6",  "FF7",
    "FF8",  "FF9",  "TZH",  "TZM",  "TZR",  "TZD",  "YY",   "RR",   "IY",   "MM",   "DD",   "DY",   "DL",   "DS",
    "HH",   "MI",   "SS",   "AM",   "PM",   "BC",   "AD",   "CC",   "IW",   "WW",   "RM",   "FM",   "FX",   "FF",
    "TS",   "TH",   "SP",   "EE",   "Q",    "W",    "D",    "J",    "Y",    "I",    "X",    "E"};

std::string_view ElementAt(std::string_view mask) {
  // Matches case-insensitively on at most five characters, the longest element, and returns the
  // slice of the original mask so LettersOf can read its case. Order in kElements decides the
  // match: "Month" matches MONTH before MON, and "DDD" wins over "DD" and "D". An empty result
  // means no element starts here.
  const std::string upper = UpperAscii(mask.substr(0, 5));
  for (auto e : kElements) {
    if (std::string_view(upper).substr(0, e.size()) == e) return mask.substr(0, e.size());
  }
  return {};
}

[[noreturn]] void FailNotCarried(std::string_view element) {
  throw EDatabaseError("ORA-03001: unimplemented feature: the date format element '" + UpperAscii(element) + "'");
}

// Text that is no element at all is refused before any element is read, as Oracle reads the whole model first.
void RequireKnownElements(std::string_view mask) {
  std::size_t i = 0;
  while (i < mask.size()) {
    const auto element = ElementAt(mask.substr(i));
    if (!element.empty()) {
      i += element.size();
    } else if (mask[i] == '"') {
      const auto close = mask.find('"', i + 1);
      if (close == std::string_view::npos) Fail("ORA-01821: date format not recognized");
      i = close + 1;
    } else if (std::isalnum(static_cast<unsigned char>(mask[i]))) {
      Fail("ORA-01821: date format not recognized");
    } else {
      ++i;
    }
  }
}

// Oracle refuses these in TO_DATE (ORA-01820): they describe a date without fixing one.
bool OutputOnly(std::string_view e) {
  for (std::string_view only : {"CC", "Q", "W", "WW", "IW", "IYYY", "IYY", "IY", "I"}) {
    if (e == only) return true;
  }
  return false;
}

enum class Letters { Upper, Capital, Lower };

// The case an element asks for: 'MON', 'Mon' or 'mon'.
Letters LettersOf(std::string_view element) {
  // Only the first two letters decide the case: 'mon' is Lower, 'Mon' Capital, and 'MON' or a
  // one-letter 'M' Upper.
  if (std::islower(static_cast<unsigned char>(element[0]))) return Letters::Lower;
  if (element.size() > 1 && std::islower(static_cast<unsigned char>(element[1]))) return Letters::Capital;
  return Letters::Upper;
}

std::string InCase(std::string_view name, Letters letters) {
  switch (letters) {
    case Letters::Upper: return UpperText(std::string(name));
    case Letters::Lower: return LowerText(std::string(name));
    // Capital returns the stored spelling, whose first letter is already upper case.
    default: return std::string(name);
  }
}

std::string Digits(long value, int width, bool fill) {
  char b[32];
  // Under FM (`fill`) the minimum width is 1, so no leading zeros are written. Digits(7, 2, false)
  // is "07" and Digits(7, 2, true) is "7". Wider values are never cut.
  std::snprintf(b, sizeof b, "%0*ld", fill ? 1 : width, value);
  return b;
}

std::string Roman(int month) {
  static constexpr std::array<std::string_view, 12> numerals{"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
  // `month` must be 1 to 12.
  return std::string(numerals[static_cast<std::size_t>(month - 1)]);
}

std::string Padded(std::string text, std::size_t width, bool fill) {
  // Pads with spaces to `width` characters, counted as CharCount counts them, and only without FM.
  // Longer text is left as it is.
  if (!fill && CharCount(text) < width) text.append(width - CharCount(text), ' ');
  return text;
}

// Reads a text from left to right for ParseDate. `pos_` is a byte position, and each reader moves
// it past what it consumed.
class DateReader {
 public:
  DateReader(std::string_view text, DateLanguage language) : text_(text), names_(NamesOf(language)) {}

  bool AtEnd() const { return pos_ >= text_.size(); }

  // Reads 1 to `maxDigits` digits. "2024" read with maxDigits 2 gives 20 and leaves "24". No digit
  // at all is ORA-01858.
  int Number(std::size_t maxDigits) {
    std::size_t n = 0;
    int value = 0;
    while (n < maxDigits && pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      value = value * 10 + (text_[pos_++] - '0');
      ++n;
    }
    if (n == 0) Fail("ORA-01858: a non-numeric character was found where a numeric was expected");
    return value;
  }

  // The position (from 1) of the name at the reading point among full names or abbreviations.
  template <std::size_t N>
  int Name(const std::array<std::string_view, N>& full, const std::array<std::string_view, N>& abbreviated, const char* error) {
    const std::string rest = UpperText(std::string(text_.substr(pos_)));
    // Full names are tried before abbreviations, and the first prefix match wins. "June" is read
    // whole rather than stopping after "Jun", while "Jun 5" fails every full name and matches the
    // abbreviation.
    for (const auto* list : {&full, &abbreviated}) {
      for (std::size_t i = 0; i < N; ++i) {
        const std::string name = UpperText(std::string((*list)[i]));
        if (rest.compare(0, name.size(), name) == 0) {
          pos_ += name.size();
          return static_cast<int>(i) + 1;
        }
      }
    }
    Fail(error);
  }

  int Month() { return Name(names_.months, names_.monthAbbreviations, "ORA-01843: not a valid month"); }
  int Day() { return Name(names_.days, names_.dayAbbreviations, "ORA-01846: not a valid day of the week"); }

  bool Meridian() {  // true for PM
    // Case is ignored. Anything else at the reading point is ORA-01855.
    for (std::string_view word : {"A.M.", "P.M.", "AM", "PM"}) {
      if (UpperAscii(text_.substr(pos_, word.size())) == word) {
        pos_ += word.size();
        return word[0] == 'P';
      }
    }
    Fail("ORA-01855: AM/A.M. or PM/P.M. required");
  }

  void Literal(std::string_view literal) {
    // The quoted text must appear at the reading point, ignoring ASCII case.
    if (UpperAscii(text_.substr(pos_, literal.size())) != UpperAscii(literal))
      Fail("ORA-01861: literal does not match format string");
    pos_ += literal.size();
  }

  void SkipSeparators() {
    while (pos_ < text_.size() && !std::isalnum(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }

 private:
  std::string_view text_;
  const Names& names_;
  std::size_t pos_ = 0;
};

int CurrentYear() {
  // The local clock's year, used when TO_DATE reads no year.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_year + 1900;
}

}  // namespace

std::string FormatDate(const DateParts& d, std::string_view mask, DateLanguage language) {
  // The whole mask is checked first, so an unknown letter late in the mask fails before any output
  // is built.
  RequireKnownElements(mask);
  const Names& names = NamesOf(language);
  std::string out;
  // Each FM toggles `fill`: the first turns padding off and a second turns it back on.
  bool fill = false;
  std::size_t i = 0;
  while (i < mask.size()) {
    const auto element = ElementAt(mask.substr(i));
    if (element.empty()) {
      if (mask[i] == '"') {
        const auto close = mask.find('"', i + 1);
        if (close == std::string_view::npos) Fail("ORA-01821: date format not recognized");
        out += mask.substr(i + 1, close - i - 1);
        i = close + 1;
        continue;
      }
      if (std::isalnum(static_cast<unsigned char>(mask[i]))) Fail("ORA-01821: date format not recognized");
      out += mask[i++];
      continue;
    }
    i += element.size();
    const std::string e = UpperAscii(element);
    const Letters letters = LettersOf(element);
    // Hours 0 and 12 both print 12, and 13 prints 1.
    const int hour12 = d.hour % 12 == 0 ? 12 : d.hour % 12;
    if (e == "FM") {
      fill = !fill;
    } else if (e == "YYYY" || e == "RRRR") {
      out += Digits(d.year, 4, fill);
    } else if (e == "SYYYY") {
      // SYYYY puts a space in front of the year unless FM is in effect.
      out += (fill ? "" : " ") + Digits(d.year, 4, fill);
    } else if (e == "YYY" || e == "YY" || e == "Y" || e == "RR") {
      const int width = e == "RR" ? 2 : static_cast<int>(e.size());
      // YYY, YY and Y take the last 3, 2 or 1 digits: for year 2024, YY is "24" and Y is "4". RR
      // prints like YY.
      out += Digits(d.year % (width == 3 ? 1000 : width == 2 ? 100 : 10), width, fill);
    } else if (e == "IYYY" || e == "IYY" || e == "IY" || e == "I") {
      const int width = static_cast<int>(e.size());
      // The ISO year of the date's ISO week, which near the turn of the year can differ from the
      // calendar year.
      const int year = IsoWeekOf(d).year;
      out += Digits(width == 4 ? year : year % (width == 3 ? 1000 : width == 2 ? 100 : 10), width, fill);
    } else if (e == "CC") {
      // Centuries start at years ending in 01, so 2000 is century 20 and 2001 is 21.
      out += Digits((d.year - 1) / 100 + 1, 2, fill);
    } else if (e == "Q") {
      out += Digits((d.month - 1) / 3 + 1, 1, fill);
    } else if (e == "MM") {
      out += Digits(d.month, 2, fill);
    } else if (e == "RM") {
      out += Padded(InCase(Roman(d.month), letters), 4, fill);
    } else if (e == "MONTH") {
      out += Padded(InCase(names.months[static_cast<std::size_t>(d.month - 1)], letters), Longest(names.months), fill);
    } else if (e == "MON") {
      out += InCase(names.monthAbbreviations[static_cast<std::size_t>(d.month - 1)], letters);
    } else if (e == "WW") {
      // WW counts 7-day blocks from 1 January, not weeks starting on a fixed weekday. Days 1 to 7
      // are week 01 and day 8 is week 02. W does the same within the month.
      out += Digits((DayOfYear(d) - 1) / 7 + 1, 2, fill);
    } else if (e == "IW") {
      out += Digits(IsoWeekOf(d).week, 2, fill);
    } else if (e == "W") {
      out += Digits((d.day - 1) / 7 + 1, 1, fill);
    } else if (e == "DDD") {
      out += Digits(DayOfYear(d), 3, fill);
    } else if (e == "DD") {
      out += Digits(d.day, 2, fill);
    } else if (e == "D") {
      out += Digits(Weekday(d), 1, fill);
    } else if (e == "DAY") {
      out += Padded(InCase(names.days[static_cast<std::size_t>(Weekday(d) - 1)], letters), Longest(names.days), fill);
    } else if (e == "DY") {
      out += InCase(names.dayAbbreviations[static_cast<std::size_t>(Weekday(d) - 1)], letters);
    } else if (e == "J") {
      out += Digits(JulianDay(d), 7, fill);
    } else if (e == "HH" || e == "HH12") {
      out += Digits(hour12, 2, fill);
    } else if (e == "HH24") {
      out += Digits(d.hour, 2, fill);
    } else if (e == "MI") {
      out += Digits(d.minute, 2, fill);
    } else if (e == "SS") {
      out += Digits(d.second, 2, fill);
    } else if (e == "SSSSS") {
      // Seconds since midnight: 01:00:05 gives 03605.
      out += Digits(d.hour * 3600 + d.minute * 60 + d.second, 5, fill);
    } else if (e == "AM" || e == "PM" || e == "A.M." || e == "P.M.") {
      // The element picks only the style (dotted or not) and the case, while the hour picks A or
      // P. So 'PM' on a morning time prints "AM".
      const bool dots = e.size() == 4;
      const std::string meridian = d.hour < 12 ? (dots ? "A.M." : "AM") : (dots ? "P.M." : "PM");
      // Upper and Capital both print upper case.
      out += letters == Letters::Lower ? LowerText(meridian) : meridian;
    } else {
      // Elements that ElementAt knows but this loop does not write, such as YEAR, FF, TZH, TH or
      // FX, are ORA-03001 with their name.
      FailNotCarried(element);
    }
  }
  return out;
}

std::string ParseDate(std::string_view text, std::string_view mask, DateLanguage language) {
  RequireKnownElements(mask);
  DateParts p;
  // Year 0 marks that no year was read, and it is replaced by the current year at the end. Month
  // and day start at 1.
  p.year = 0;
  p.month = 1;
  p.day = 1;
  bool pm = false;
  bool twelveHour = false;
  DateReader in(text, language);
  in.SkipSeparators();
  std::size_t i = 0;
  // Reading stops when either the mask or the text runs out. Fields the mask names after the text
  // ends keep their start values.
  while (i < mask.size() && !in.AtEnd()) {
    const auto element = ElementAt(mask.substr(i));
    if (element.empty()) {
      if (mask[i] == '"') {
        const auto close = mask.find('"', i + 1);
        if (close == std::string_view::npos) Fail("ORA-01821: date format not recognized");
        in.Literal(mask.substr(i + 1, close - i - 1));
        i = close + 1;
        continue;
      }
      if (std::isalnum(static_cast<unsigned char>(mask[i]))) Fail("ORA-01821: date format not recognized");
      // Punctuation in the mask skips any run of non-alphanumeric characters in the text,
      // including an empty run.
      in.SkipSeparators();
      ++i;
      continue;
    }
    const std::string e = UpperAscii(element);
    if (e == "YYYY" || e == "RRRR" || e == "SYYYY") {
      p.year = in.Number(4);
    } else if (e == "YY" || e == "RR") {
      const int y = in.Number(2);
      // RR puts 50 to 99 in the 1900s and 00 to 49 in the 2000s, so "49" is 2049 and "50" is 1950.
      // YY always puts the year in the 2000s.
      p.year = e == "RR" && y >= 50 ? 1900 + y : 2000 + y;
    } else if (e == "MM") {
      p.month = in.Number(2);
    } else if (e == "MON" || e == "MONTH") {
      p.month = in.Month();
    } else if (e == "DD") {
      p.day = in.Number(2);
    } else if (e == "DY" || e == "DAY") {
      // The weekday name must be a valid name, but it is not checked against the date.
      in.Day();
    } else if (e == "HH24") {
      p.hour = in.Number(2);
    } else if (e == "HH" || e == "HH12") {
      p.hour = in.Number(2);
      twelveHour = true;
      // HH and HH12 must be 1 to 12 here. The AM/PM change waits until after the loop, since the
      // meridian may follow the hour in the mask.
      if (p.hour < 1 || p.hour > 12) Fail("ORA-01849: hour must be between 1 and 12");
    } else if (e == "MI") {
      p.minute = in.Number(2);
    } else if (e == "SS") {
      p.second = in.Number(2);
    } else if (e == "AM" || e == "PM" || e == "A.M." || e == "P.M.") {
      pm = in.Meridian();
    } else if (OutputOnly(e)) {
      Fail("ORA-01820: format code cannot appear in date input format");
    } else if (e != "FM" && e != "FX") {
      FailNotCarried(element);
    }
    i += element.size();
  }
  in.SkipSeparators();
  // Text left over after the mask is used up is ORA-01830.
  if (!in.AtEnd()) Fail("ORA-01830: date format picture ends before converting entire input string");
  // With HH or HH12, 12 AM becomes 0, 12 PM stays 12, and 3 PM becomes 15. A meridian without HH
  // or HH12 leaves the hour as read.
  if (twelveHour) p.hour = p.hour % 12 + (pm ? 12 : 0);
  if (p.year == 0) p.year = CurrentYear();
  // ValidateDate raises the Oracle error for an impossible date, such as day 31 in a 30-day month.
  ValidateDate(p);
  return DateToText(p);
}

int WeekdayNamed(std::string_view name, DateLanguage language) {
  const Names& names = NamesOf(language);
  // Matches a whole full name or abbreviation, ignoring case. A partial name such as "Mond" is
  // ORA-01846.
  const std::string wanted = UpperText(std::string(name));
  for (std::size_t i = 0; i < names.days.size(); ++i) {
    if (wanted == UpperText(std::string(names.days[i])) || wanted == UpperText(std::string(names.dayAbbreviations[i])))
      return static_cast<int>(i) + 1;
  }
  Fail("ORA-01846: not a valid day of the week");
}

}  // namespace vcl::sqlite
