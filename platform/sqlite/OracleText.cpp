/*
 * Implements Oracle's character functions as SQLite callbacks over UTF-8 text, counting characters
 * rather than bytes. CharOffsets gives each character's starting byte plus the end of the text, so
 * a text of n characters has n + 1 offsets; Chars, MapCase, TrimSet, Pad and the searches all
 * index through that table. Most functions first return NULL when AnyNull or IsNull says an
 * argument is NULL, then read text with Text or TextView and answer through ResultText, while
 * CheckLength enforces the 4000-byte limit on growing results.
 */
#include "platform/sqlite/OracleText.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/sqlite/FunctionArguments.h"

namespace vcl::sqlite {
namespace {

// Oracle's VARCHAR2 limit in SQL: a padded result never grows beyond it, a concatenation or a
// replacement beyond it is ORA-01489.
constexpr std::int64_t kMaxTextBytes = 4000;

void CheckLength(const std::string& result) {
  // Checked after each appended piece, so a long result fails as soon as it passes the limit
  // rather than after it is fully built.
  if (static_cast<std::int64_t>(result.size()) > kMaxTextBytes)
    throw EDatabaseError("ORA-01489: result of string concatenation is too long");
}

locale_t UnicodeLocale() {
  // Created once per process; if creation fails, the null is kept, and every later call throws
  // again.
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  if (!locale) throw EDatabaseError("ORA-12705: Cannot access NLS data files or invalid environment specified");
  return locale;
}

enum class CaseMapping { Upper, Lower, Initial };

std::string MapCase(const std::string& s, CaseMapping mapping) {
  const locale_t locale = UnicodeLocale();
  const auto offsets = CharOffsets(s);
  std::string out;
  out.reserve(s.size());
  bool wordStart = true;
  // Stopping at k + 1 < offsets.size() skips the trailing end offset, so k runs over characters
  // only.
  for (std::size_t k = 0; k + 1 < offsets.size(); ++k) {
    const auto code = static_cast<wint_t>(DecodeChar(s, offsets[k]));
    bool upper = mapping == CaseMapping::Upper;
    if (mapping == CaseMapping::Initial) {
      upper = wordStart;
      // Any non-alphanumeric character starts a new word, so "o'neil ab" becomes "O'Neil Ab";
      // every other letter is lowered, not kept.
      wordStart = !iswalnum_l(code, locale);
    }
    AppendChar(out, static_cast<char32_t>(upper ? towupper_l(code, locale) : towlower_l(code, locale)));
  }
  return out;
}

void CaseFunction(sqlite3_context* c, sqlite3_value* v, CaseMapping mapping) {
  if (IsNull(v)) return sqlite3_result_null(c);
  ResultText(c, MapCase(Text(c, v), mapping));
}

std::string Chars(const std::string& s, const std::vector<std::size_t>& offsets, std::int64_t from, std::int64_t count) {
  const auto chars = static_cast<std::int64_t>(offsets.size() - 1);
  // from is a zero-based character index; a start past the end or a non-positive count gives an
  // empty text.
  if (from >= chars || count <= 0) return {};
  // Capping count at chars before adding keeps from + count from overflowing when count is huge.
  const std::int64_t to = std::min(chars, from + std::min(count, chars));
  return s.substr(offsets[static_cast<std::size_t>(from)], offsets[static_cast<std::size_t>(to)] - offsets[static_cast<std::size_t>(from)]);
}

void Pad(sqlite3_context* c, int n, Args v, bool left) {
  if (AnyNull(n, v)) return sqlite3_result_null(c);
  const std::string s = Text(c, v[0]);
  const std::string pad = n > 2 ? Text(c, v[2]) : " ";
  // Capping the width at kMaxTextBytes bounds the filler loop even for an enormous requested
  // width.
  const std::int64_t width = std::min(WholeNumber(v[1]), kMaxTextBytes);
  if (width < 1) return sqlite3_result_null(c);
  const auto offsets = CharOffsets(s);
  const auto chars = static_cast<std::int64_t>(offsets.size() - 1);
  // A text already as wide as the request is cut to its first width characters, on either side.
  if (chars >= width) return ResultText(c, Chars(s, offsets, 0, width));
  const auto padOffsets = CharOffsets(pad);
  const auto padChars = static_cast<std::int64_t>(padOffsets.size() - 1);
  std::string filler;
  // The pad characters repeat in turn, so LPAD('ab', 5, 'xy') builds "xyx" and gives "xyxab";
  // filling also stops once the bytes reach the limit.
  for (std::int64_t i = 0; i < width - chars && s.size() + filler.size() < kMaxTextBytes; ++i) {
    filler += Chars(pad, padOffsets, i % padChars, 1);
  }
  ResultText(c, left ? filler + s : s + filler);
}

// The characters of a set, each as its bytes.
std::vector<std::string> CharacterSet(const std::string& set) {
  const auto offsets = CharOffsets(set);
  std::vector<std::string> chars;
  for (std::size_t k = 0; k + 1 < offsets.size(); ++k) chars.push_back(set.substr(offsets[k], offsets[k + 1] - offsets[k]));
  return chars;
}

std::string TrimSet(const std::string& s, const std::string& set, bool front, bool back) {
  const auto offsets = CharOffsets(s);
  const auto members = CharacterSet(set);
  const auto inSet = [&](std::size_t k) {
    const std::string ch = s.substr(offsets[k], offsets[k + 1] - offsets[k]);
    return std::find(members.begin(), members.end(), ch) != members.end();
  };
  std::size_t b = 0;
  // b and e are character indices, so each side trims whole characters and a multibyte member
  // matches only as a whole.
  std::size_t e = offsets.size() - 1;
  while (front && b < e && inSet(b)) ++b;
  while (back && e > b && inSet(e - 1)) --e;
  return s.substr(offsets[b], offsets[e] - offsets[b]);
}

// A set of one-byte characters is trimmed byte by byte: in UTF-8 no byte of a longer character is one of them.
std::string_view TrimBytes(std::string_view s, std::string_view set, bool front, bool back) {
  CheckUtf8(s);
  const std::size_t first = front ? s.find_first_not_of(set) : 0;
  // Every byte belongs to the set, so the whole text is trimmed away.
  if (first == std::string_view::npos) return {};
  const std::size_t last = back ? s.find_last_not_of(set) : s.size() - 1;
  return s.substr(first, last + 1 - first);
}

void TrimSides(sqlite3_context* c, int n, Args v, bool front, bool back) {
  if (AnyNull(n, v)) return sqlite3_result_null(c);
  std::string setSpare;
  const std::string_view set = n > 1 ? TextView(c, v[1], setSpare) : " ";
  // The byte path works on views without copying or splitting into characters; only a set
  // containing a non-ASCII character needs TrimSet.
  if (std::ranges::all_of(set, [](char ch) { return static_cast<unsigned char>(ch) < 0x80; })) {
    std::string spare;
    return ResultText(c, TrimBytes(TextView(c, v[0], spare), set, front, back));
  }
  ResultText(c, TrimSet(Text(c, v[0]), std::string(set), front, back));
}

}  // namespace

std::string UpperText(const std::string& text) { return MapCase(text, CaseMapping::Upper); }
std::string LowerText(const std::string& text) { return MapCase(text, CaseMapping::Lower); }

void OracleUpper(sqlite3_context* c, int, Args v) { CaseFunction(c, v[0], CaseMapping::Upper); }
void OracleLower(sqlite3_context* c, int, Args v) { CaseFunction(c, v[0], CaseMapping::Lower); }
void OracleInitcap(sqlite3_context* c, int, Args v) { CaseFunction(c, v[0], CaseMapping::Initial); }

void OracleSubstr(sqlite3_context* c, int n, Args v) {
  if (AnyNull(n, v)) return sqlite3_result_null(c);
  const std::string s = Text(c, v[0]);
  const auto offsets = CharOffsets(s);
  const auto chars = static_cast<std::int64_t>(offsets.size() - 1);
  std::int64_t start = WholeNumber(v[1]);
  // As in Oracle, position 0 is read as 1. A negative start counts from the end: SUBSTR('abcde',
  // -2) gives start 4 and returns "de".
  if (start == 0) start = 1;
  if (start < 0) start += chars + 1;
  // A negative start reaching before the first character gives NULL rather than a clipped text.
  if (start < 1) return sqlite3_result_null(c);
  const std::int64_t count = n > 2 ? WholeNumber(v[2]) : chars;
  ResultText(c, Chars(s, offsets, start - 1, count));
}

void OracleInstr(sqlite3_context* c, int n, Args v) {
  if (AnyNull(n, v)) return sqlite3_result_null(c);
  const std::string s = Text(c, v[0]);
  const std::string sub = Text(c, v[1]);
  const std::int64_t start = n > 2 ? WholeNumber(v[2]) : 1;
  const std::int64_t occurrence = n > 3 ? WholeNumber(v[3]) : 1;
  if (occurrence < 1) throw EDatabaseError("ORA-01428: argument '" + std::to_string(occurrence) + "' is out of range");
  if (start == 0) return sqlite3_result_int(c, 0);
  const auto offsets = CharOffsets(s);
  CharOffsets(sub);
  const auto chars = static_cast<std::int64_t>(offsets.size() - 1);
  std::int64_t found = 0;
  // The comparison is byte-wise but starts only at character boundaries, so a match never begins
  // inside a multibyte character.
  const auto matchesAt = [&](std::int64_t k) { return s.compare(offsets[static_cast<std::size_t>(k)], sub.size(), sub) == 0; };
  if (start > 0) {
    for (std::int64_t k = start - 1; k < chars; ++k) {
      if (matchesAt(k) && ++found == occurrence) return sqlite3_result_int64(c, k + 1);
    }
  } else {
    // A negative start searches backwards from character chars + start (start -1 is the last
    // character); the floor of -1 skips the loop when start reaches before the text.
    for (std::int64_t k = std::max<std::int64_t>(chars + start, -1); k >= 0; --k) {
      if (matchesAt(k) && ++found == occurrence) return sqlite3_result_int64(c, k + 1);
    }
  }
  sqlite3_result_int(c, 0);
}

void OracleLpad(sqlite3_context* c, int n, Args v) { Pad(c, n, v, true); }
void OracleRpad(sqlite3_context* c, int n, Args v) { Pad(c, n, v, false); }

void OracleLength(sqlite3_context* c, int, Args v) {
  if (IsNull(v[0])) return sqlite3_result_null(c);
  sqlite3_result_int64(c, static_cast<sqlite3_int64>(CharOffsets(Text(c, v[0])).size() - 1));
}

void OracleTrim(sqlite3_context* c, int n, Args v) { TrimSides(c, n, v, true, true); }
void OracleLtrim(sqlite3_context* c, int n, Args v) { TrimSides(c, n, v, true, false); }
void OracleRtrim(sqlite3_context* c, int n, Args v) { TrimSides(c, n, v, false, true); }

void OracleTrimFrom(sqlite3_context* c, int n, Args v) {
  if (AnyNull(n, v)) return sqlite3_result_null(c);
  const std::string character = Text(c, v[1]);
  // Two offsets mean exactly one character, whatever its byte length.
  if (CharOffsets(character).size() != 2) throw EDatabaseError("ORA-30001: trim set should have only one character");
  const std::string mode = Text(c, v[2]);
  // "TRAILING" trims the back only, "LEADING" the front only, and any other mode both sides.
  ResultText(c, TrimSet(Text(c, v[0]), character, mode != "TRAILING", mode != "LEADING"));
}

void OracleReplace(sqlite3_context* c, int n, Args v) {
  if (IsNull(v[0])) return sqlite3_result_null(c);
  std::string s = Text(c, v[0]);
  // A NULL or empty search text leaves the source unchanged; an omitted replacement deletes each
  // match.
  const std::string from = IsNull(v[1]) ? std::string() : Text(c, v[1]);
  const std::string to = n > 2 ? Text(c, v[2]) : "";
  if (from.empty()) return ResultText(c, s);
  std::string out;
  std::size_t at = 0;
  // The search restarts after each match, so matches never overlap and inserted text is never
  // searched again.
  for (std::size_t found = s.find(from); found != std::string::npos; found = s.find(from, at)) {
    out.append(s, at, found - at);
    out += to;
    at = found + from.size();
    CheckLength(out);
  }
  out.append(s, at);
  ResultText(c, out);
}

void OracleTranslate(sqlite3_context* c, int n, Args v) {
  if (AnyNull(n, v)) return sqlite3_result_null(c);
  const std::string s = Text(c, v[0]);
  const auto from = CharacterSet(Text(c, v[1]));
  const auto to = CharacterSet(Text(c, v[2]));
  const auto offsets = CharOffsets(s);
  std::string out;
  for (std::size_t k = 0; k + 1 < offsets.size(); ++k) {
    const std::string ch = s.substr(offsets[k], offsets[k + 1] - offsets[k]);
    // When a character appears twice in the source set, std::find uses its first position.
    const auto at = static_cast<std::size_t>(std::find(from.begin(), from.end(), ch) - from.begin());
    // A character not in the source set is copied; one whose position has no counterpart in the
    // target set is dropped, so TRANSLATE('abc', 'ab', 'x') is "xc".
    if (at == from.size()) {
      out += ch;
    } else if (at < to.size()) {
      out += to[at];
    }
  }
  ResultText(c, out);
}

void OracleConcat(sqlite3_context* c, int n, Args v) {
  std::string text;
  std::string spare;
  // Unlike most of these functions, no NULL test comes first; every argument is read through
  // TextView.
  for (int i = 0; i < n; ++i) {
    text += TextView(c, v[i], spare);
    CheckLength(text);
  }
  ResultText(c, text);
}

void OracleAscii(sqlite3_context* c, int, Args v) {
  if (IsNull(v[0])) return sqlite3_result_null(c);
  const std::string s = Text(c, v[0]);
  CharOffsets(s);
  // Returns the code point of the first character, not its first byte.
  sqlite3_result_int64(c, DecodeChar(s, 0));
}

void OracleChr(sqlite3_context* c, int, Args v) {
  if (IsNull(v[0])) return sqlite3_result_null(c);
  const std::int64_t code = WholeNumber(v[0]);
  // Surrogate code points are refused along with values outside the Unicode range, since
  // AppendChar is only given scalar values.
  if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
    throw EDatabaseError("ORA-01428: argument '" + std::to_string(code) + "' is out of range");
  std::string s;
  AppendChar(s, static_cast<char32_t>(code));
  // SQLITE_TRANSIENT makes SQLite copy the bytes before the local string s is destroyed.
  sqlite3_result_text64(c, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

}  // namespace vcl::sqlite
