#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

// The item texts of a list control (combo box, list box, radio group). The control is told after every change.
// A sorted list keeps its items in ascending order without regard to ASCII case, inserting each where it belongs.
class TItems {
 public:
  explicit TItems(std::function<void()> changed) : changed_(std::move(changed)) {}

  int Count() const { return static_cast<int>(items_.size()); }
  const std::string& operator[](int index) const { return items_.at(index); }
  const std::vector<std::string>& Strings() const { return items_; }
  int IndexOf(std::string_view text) const;  // without regard to ASCII case; -1 when absent

  int Add(std::string text);  // the index the item got
  void Insert(int index, std::string text);
  void Delete(int index);
  void Clear();
  void Assign(std::vector<std::string> items);

  // The items as one line, with the quoting rule of TStringList's comma text.
  std::string CommaText() const;
  void SetCommaText(const std::string& text);

  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted);

 private:
  void Sort();
  std::vector<std::string> items_;
  bool sorted_ = false;
  std::function<void()> changed_;
};

}  // namespace vcl
