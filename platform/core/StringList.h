#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vcl {

// A list of text lines, also read as name=value pairs and as comma text.
// Lookups by text or by name ignore the case of a to z. A sorted list keeps its lines in
// case-insensitive order and ignores the addition of a line it already holds.
class TStringList {
 public:
  int Count() const { return static_cast<int>(lines_.size()); }
  bool IsEmpty() const { return lines_.empty(); }

  // Returns the position of the new line (for a sorted list, where it was placed or already was).
  int Add(const std::string& line);
  // Refused on a sorted list, whose order decides positions.
  void Insert(int index, const std::string& line);
  void Delete(int index);
  void Clear() { lines_.clear(); }

  const std::string& operator[](int index) const { return lines_.at(Checked(index)); }
  // In-place editing is for unsorted lists; on a sorted list use Put, which keeps the order.
  std::string& operator[](int index) { return lines_.at(Checked(index)); }
  const std::string& Strings(int index) const { return (*this)[index]; }
  std::string& Strings(int index) { return (*this)[index]; }
  void Put(int index, const std::string& line);

  int IndexOf(const std::string& line) const;

  // Each line followed by CR LF; setting splits on CR LF, LF or CR (a final break adds no empty line).
  std::string Text() const;
  void SetText(const std::string& text);

  // The name of a line is the text before its first '=' (empty when it has none).
  std::string Names(int index) const;
  std::string ValueFromIndex(int index) const;
  int IndexOfName(const std::string& name) const;
  // Empty when no line has the name.
  std::string Values(const std::string& name) const;
  // Replaces the first line of that name or adds one; an empty value removes the line.
  void SetValue(const std::string& name, const std::string& value);

  // Entries joined by the delimiter; an entry that is empty or holds a blank, a control character,
  // the delimiter or the quote is quoted, with inner quotes doubled.
  // Reading splits at the delimiter and at unquoted blanks, and takes quoted entries whole.
  std::string DelimitedText(char delimiter, char quote = '"') const;
  void SetDelimitedText(const std::string& text, char delimiter, char quote = '"');
  std::string CommaText() const { return DelimitedText(','); }
  void SetCommaText(const std::string& text) { SetDelimitedText(text, ','); }

  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted);

  std::vector<std::string>::const_iterator begin() const { return lines_.begin(); }
  std::vector<std::string>::const_iterator end() const { return lines_.end(); }

  friend bool operator==(const TStringList&, const TStringList&) = default;

 private:
  std::size_t Checked(int index) const;
  // Position of the first line not ordered before `line`, and whether that line equals it.
  std::pair<int, bool> Find(const std::string& line) const;

  std::vector<std::string> lines_;
  bool sorted_ = false;
};

}  // namespace vcl
