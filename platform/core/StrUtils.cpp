/*
 * Text helpers that act on ASCII only: case changes, case-insensitive comparison, trimming of
 * bytes up to the blank, substring replacement, line-break replacement and SQL-style quoting.
 * CompareText folds a to z to upper case and compares bytes as unsigned. SameText and the private
 * Find build on it, and StringReplace uses Find in either case mode.
 */
#include "platform/core/StrUtils.h"

#include <algorithm>

namespace vcl {
namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
// The test is unsigned, so the bytes of multi-byte UTF-8 sequences (0x80 and above) are never
// trimmed.
bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::size_t Find(std::string_view text, std::string_view what, std::size_t from, TReplaceCase mode) {
  if (mode == TReplaceCase::Sensitive) return text.find(what, from);
  // A plain scan that compares each window of the searched text's length with SameText; the bound
  // i + size <= text size keeps substr inside the text.
  for (std::size_t i = from; i + what.size() <= text.size(); ++i) {
    if (SameText(text.substr(i, what.size()), what)) return i;
  }
  return std::string_view::npos;
}

}  // namespace

std::string UpperCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = Upper(c);
  return result;
}

std::string LowerCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = Lower(c);
  return result;
}

int CompareText(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(Upper(a[i]));
    const auto y = static_cast<unsigned char>(Upper(b[i]));
    // Bytes are compared unsigned after folding, so any byte of 0x80 or more sorts after ASCII.
    // "abc" against "ABD" gives -1 at the third byte.
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  // When the texts are equal up to the shorter length, the shorter one comes first.
  return a.size() < b.size() ? -1 : 1;
}

bool SameText(std::string_view a, std::string_view b) { return a.size() == b.size() && CompareText(a, b) == 0; }

std::string TrimLeft(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && IsTrimmed(text[first])) ++first;
  return std::string(text.substr(first));
}

std::string TrimRight(std::string_view text) {
  std::size_t last = text.size();
  while (last > 0 && IsTrimmed(text[last - 1])) --last;
  return std::string(text.substr(0, last));
}

std::string Trim(std::string_view text) { return TrimLeft(TrimRight(text)); }

std::string StringReplace(std::string_view text, std::string_view from, std::string_view to, TReplaceCase mode) {
  if (from.empty()) return std::string(text);
  std::string result;
  std::size_t start = 0;
  // Each search resumes after the previous match, so matches never overlap: replacing "aa" by "b"
  // in "aaa" gives "ba".
  for (std::size_t hit = Find(text, from, 0, mode); hit != std::string_view::npos;
       hit = Find(text, from, start, mode)) {
    result.append(text.substr(start, hit - start)).append(to);
    start = hit + from.size();
  }
  result.append(text.substr(start));
  return result;
}

std::string ReplaceLineBreaks(std::string_view text, std::string_view replacement) {
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    if (c == '\r' || c == '\n') {
      result.append(replacement);
    } else {
      result.push_back(c);
    }
  }
  return result;
}

std::string QuotedStr(std::string_view text) {
  std::string result = "'";
  for (char c : text) {
    // Each quote is doubled, so it's becomes 'it''s'.
    if (c == '\'') result.push_back('\'');
    result.push_back(c);
  }
  result.push_back('\'');
  return result;
}

}  // namespace vcl
