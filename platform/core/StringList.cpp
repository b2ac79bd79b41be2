/*
 * Implements TStringList, a vector of lines that can be kept in case-insensitive order and read as
 * name=value pairs or as delimited text. When sorted_ is set, Add and IndexOf use a binary search
 * through Find, Add skips a line already present, and Put deletes the line and adds it again. When
 * it is not set, lines stay where they are put and lookups scan. SetText and SetDelimitedText
 * clear the list and refill it through Add, so on a sorted list the result comes out ordered and
 * without duplicates. Index checks go through Checked, which throws EListError.
 */
#include "platform/core/StringList.h"

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/core/StrUtils.h"

namespace vcl {
namespace {

bool OrderedBefore(const std::string& a, const std::string& b) { return CompareText(a, b) < 0; }

// Quoting keeps an empty entry from vanishing, and keeps blanks, delimiters and quotes from
// splitting an entry when SetDelimitedText reads it back.
bool NeedsQuotes(const std::string& entry, char delimiter, char quote) {
  if (entry.empty()) return true;
  return std::any_of(entry.begin(), entry.end(), [&](char c) {
    return static_cast<unsigned char>(c) <= ' ' || c == delimiter || c == quote;
  });
}

std::string Quoted(const std::string& entry, char quote) {
  std::string result(1, quote);
  for (char c : entry) {
    if (c == quote) result.push_back(quote);
    result.push_back(c);
  }
  result.push_back(quote);
  return result;
}

// Unlike the test in NeedsQuotes, NUL does not count as a blank here, so it stays part of an
// entry.
bool IsBlank(char c) { return c != '\0' && static_cast<unsigned char>(c) <= ' '; }

}  // namespace

std::size_t TStringList::Checked(int index) const {
  if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  return static_cast<std::size_t>(index);
}

std::pair<int, bool> TStringList::Find(const std::string& line) const {
  // lower_bound relies on lines_ being in CompareText order, which holds while sorted_ is set.
  auto it = std::lower_bound(lines_.begin(), lines_.end(), line, OrderedBefore);
  // The position is also where a missing line belongs, and Add inserts it there.
  return {static_cast<int>(it - lines_.begin()), it != lines_.end() && SameText(*it, line)};
}

int TStringList::Add(const std::string& line) {
  if (!sorted_) {
    lines_.push_back(line);
    return Count() - 1;
  }
  auto [index, found] = Find(line);
  // A line equal ignoring case is not added again; the index of the one already there is returned.
  if (!found) lines_.insert(lines_.begin() + index, line);
  return index;
}

void TStringList::Insert(int index, const std::string& line) {
  if (sorted_) throw EListError("Operation not allowed on sorted list");
  // Count itself is accepted and appends at the end; any other index out of range throws through
  // Checked.
  if (index != Count()) Checked(index);
  lines_.insert(lines_.begin() + index, line);
}

void TStringList::Delete(int index) { lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(Checked(index))); }

void TStringList::Put(int index, const std::string& line) {
  if (!sorted_) {
    lines_[Checked(index)] = line;
    return;
  }
  // On a sorted list the new line goes where its order puts it, so its index may change. If an
  // equal line is already there, Add adds nothing and the list ends one line shorter.
  Delete(index);
  Add(line);
}

int TStringList::IndexOf(const std::string& line) const {
  if (sorted_) {
    auto [index, found] = Find(line);
    return found ? index : -1;
  }
  auto it = std::find_if(lines_.begin(), lines_.end(), [&](const std::string& s) { return SameText(s, line); });
  return it == lines_.end() ? -1 : static_cast<int>(it - lines_.begin());
}

std::string TStringList::Text() const {
  std::string result;
  for (const auto& line : lines_) result.append(line).append("\r\n");
  return result;
}

void TStringList::SetText(const std::string& text) {
  lines_.clear();
  std::size_t start = 0;
  while (start < text.size()) {
    // Each line ends at the next CR or LF, and one CR and then one LF are skipped after it.
    // "a\r\nb\n" gives "a" and "b", while "a\n\nb" keeps an empty line between them.
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    Add(text.substr(start, end - start));
    start = end;
    if (start < text.size() && text[start] == '\r') ++start;
    if (start < text.size() && text[start] == '\n') ++start;
  }
}

std::string TStringList::Names(int index) const {
  const auto& line = (*this)[index];
  auto eq = line.find('=');
  return eq == std::string::npos ? std::string() : line.substr(0, eq);
}

std::string TStringList::ValueFromIndex(int index) const {
  const auto& line = (*this)[index];
  auto eq = line.find('=');
  return eq == std::string::npos ? std::string() : line.substr(eq + 1);
}

int TStringList::IndexOfName(const std::string& name) const {
  for (int i = 0; i < Count(); ++i) {
    // Scans in list order on every call, sorted or not, so the first line with the name wins.
    auto eq = lines_[i].find('=');
    if (eq != std::string::npos && SameText(std::string_view(lines_[i]).substr(0, eq), name)) return i;
  }
  return -1;
}

std::string TStringList::Values(const std::string& name) const {
  int index = IndexOfName(name);
  return index < 0 ? std::string() : ValueFromIndex(index);
}

void TStringList::SetValue(const std::string& name, const std::string& value) {
  int index = IndexOfName(name);
  // An empty value removes the line rather than keeping "name=".
  if (value.empty()) {
    if (index >= 0) Delete(index);
  } else if (index < 0) {
    Add(name + "=" + value);
  } else {
    Put(index, name + "=" + value);
  }
}

std::string TStringList::DelimitedText(char delimiter, char quote) const {
  std::string result;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (i > 0) result.push_back(delimiter);
    // With ',' as delimiter, the entries a, b c and an empty one give a,"b c","".
    result += NeedsQuotes(lines_[i], delimiter, quote) ? Quoted(lines_[i], quote) : lines_[i];
  }
  return result;
}

void TStringList::SetDelimitedText(const std::string& text, char delimiter, char quote) {
  lines_.clear();
  std::size_t p = 0;
  auto skipBlanks = [&] {
    while (p < text.size() && IsBlank(text[p])) ++p;
  };
  skipBlanks();
  while (p < text.size()) {
    std::string entry;
    if (text[p] == quote) {
      // A quoted entry runs to its closing quote, and a doubled quote stands for one quote. An
      // unclosed quote takes the rest of the text.
      for (++p; p < text.size(); ++p) {
        if (text[p] == quote) {
          if (p + 1 < text.size() && text[p + 1] == quote) {
            ++p;
          } else {
            ++p;
            break;
          }
        }
        entry.push_back(text[p]);
      }
    } else {
      // An unquoted entry stops at a blank or at the delimiter, so "a b" gives two entries. A
      // delimiter right after another gives an empty entry.
      std::size_t start = p;
      while (p < text.size() && !IsBlank(text[p]) && text[p] != delimiter) ++p;
      entry = text.substr(start, p - start);
    }
    Add(entry);
    skipBlanks();
    if (p < text.size() && text[p] == delimiter) {
      ++p;
      // A delimiter at the very end still stands for an empty last entry: "a," gives "a" and "".
      if (p == text.size()) Add("");
      skipBlanks();
    }
  }
}

void TStringList::SetSorted(bool sorted) {
  // stable_sort keeps lines that are equal ignoring case in their former order, and such
  // duplicates are not merged. Turning sorting off leaves the order as it is.
  if (sorted && !sorted_) std::stable_sort(lines_.begin(), lines_.end(), OrderedBefore);
  sorted_ = sorted;
}

}  // namespace vcl
