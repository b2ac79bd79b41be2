/*
 * Implements a list of texts that reports changes through one callback, optionally kept in
 * case-insensitive order. Add inserts at the sorted position or at the end. Insert and Delete
 * check bounds and throw. Assign and SetCommaText replace the whole list, sorting once and
 * reporting once.
 */
#include "platform/ui/Items.h"

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/core/StrUtils.h"
#include "platform/core/StringList.h"

namespace vcl {

namespace {

bool LessText(const std::string& a, const std::string& b) { return CompareText(a, b) < 0; }

}  // namespace

int TItems::IndexOf(std::string_view text) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(items_[i], text)) return i;
  return -1;
}

int TItems::Add(std::string text) {
  int index = Count();
  // upper_bound puts a new item after equal ones, ignoring case: adding "b" to [a, B, c] gives
  // index 2.
  if (sorted_) index = static_cast<int>(std::upper_bound(items_.begin(), items_.end(), text, LessText) - items_.begin());
  items_.insert(items_.begin() + index, std::move(text));
  changed_();
  return index;
}

void TItems::Insert(int index, std::string text) {
  if (index < 0 || index > Count()) throw Exception("List index out of bounds (" + std::to_string(index) + ")");
  items_.insert(items_.begin() + index, std::move(text));
  changed_();
}

void TItems::Delete(int index) {
  if (index < 0 || index >= Count()) throw Exception("List index out of bounds (" + std::to_string(index) + ")");
  items_.erase(items_.begin() + index);
  changed_();
}

std::string TItems::CommaText() const {
  TStringList list;
  for (const std::string& item : items_) list.Add(item);
  return list.CommaText();
}

void TItems::SetCommaText(const std::string& text) {
  TStringList list;
  list.SetCommaText(text);
  std::vector<std::string> items;
  for (int i = 0; i < list.Count(); ++i) items.push_back(list[i]);
  Assign(std::move(items));
}

void TItems::Clear() {
  // Clearing an empty list reports nothing.
  if (items_.empty()) return;
  items_.clear();
  changed_();
}

void TItems::Assign(std::vector<std::string> items) {
  items_ = std::move(items);
  if (sorted_) Sort();
  changed_();
}

void TItems::SetSorted(bool sorted) {
  // Turning sorting off keeps the current order and reports nothing.
  if (sorted == sorted_) return;
  sorted_ = sorted;
  if (sorted_) {
    Sort();
    changed_();
  }
}

// The stable sort keeps items that differ only in case in their existing order.
void TItems::Sort() { std::stable_sort(items_.begin(), items_.end(), LessText); }

}  // namespace vcl
