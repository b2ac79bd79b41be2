#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Variant.h"

namespace kovra::database::tool {

// The rows of a query, printed either as an aligned table for reading or as tab-separated lines for scripts.
class ResultTable {
 public:
  explicit ResultTable(std::vector<std::string> columns) : columns_(std::move(columns)) {}
  void AddRow(const std::vector<vcl::Variant>& values);

  // Header, a rule, the rows (numbers aligned right) and the row count; control characters show as blanks and
  // bytes that are not UTF-8 as "?", so that no value can send a command to the terminal.
  void PrintAligned(std::ostream& out) const;
  // Header and rows, fields separated by tabs; every value is kept, tabs, line breaks, other control characters and
  // bytes that are not UTF-8 escaped (TabSeparatedField).
  void PrintTabSeparated(std::ostream& out) const;

 private:
  struct Cell {
    std::string text;
    bool number = false;
  };
  std::vector<std::string> columns_;
  std::vector<std::vector<Cell>> rows_;
};

// A value as the table shows it: Null empty, numbers in plain digits (never an exponent), dates as dd/mm/yyyy
// (with the time when there is one), large objects by their size.
std::string DisplayText(const vcl::Variant& value);

}  // namespace kovra::database::tool
