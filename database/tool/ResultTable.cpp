#include "database/tool/ResultTable.h"

#include <algorithm>

#include "platform/core/DateUtils.h"

namespace kovra::database::tool {
namespace {

// Width on a terminal: one column per character, UTF-8 continuation bytes taking none.
std::size_t Width(const std::string& text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string Padded(const std::string& text, std::size_t width, bool right) {
  const std::string blanks(width - std::min(width, Width(text)), ' ');
  return right ? blanks + text : text + blanks;
}

std::string SingleLine(std::string text) {
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
  return text;
}

}  // namespace

std::string DisplayText(const vcl::Variant& value) {
  switch (value.VarType()) {
    case vcl::TVarType::varDate: return vcl::FormatDateTime("c", value.AsDateTime(), vcl::TFormatSettings{});
    case vcl::TVarType::varBlob: return "<BLOB " + std::to_string(value.AsBlob().bytes.size()) + " bytes>";
    default: return value.AsString();
  }
}

void ResultTable::AddRow(const std::vector<vcl::Variant>& values) {
  std::vector<Cell> row;
  for (const auto& value : values) {
    const auto type = value.VarType();
    row.push_back({DisplayText(value), type == vcl::TVarType::varDouble || type == vcl::TVarType::varInteger});
  }
  rows_.push_back(std::move(row));
}

void ResultTable::PrintAligned(std::ostream& out) const {
  std::vector<std::size_t> widths;
  for (const auto& column : columns_) widths.push_back(Width(column));
  for (const auto& row : rows_) {
    for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], Width(SingleLine(row[c].text)));
  }
  const auto printLine = [&](const auto& cellText, const auto& rightAligned) {
    std::string line;
    for (std::size_t c = 0; c < columns_.size(); ++c) {
      line += (c == 0 ? "" : " | ") + Padded(cellText(c), widths[c], rightAligned(c));
    }
    line.erase(line.find_last_not_of(' ') + 1);
    out << line << '\n';
  };
  printLine([&](std::size_t c) { return columns_[c]; }, [](std::size_t) { return false; });
  std::string rule;
  for (std::size_t c = 0; c < columns_.size(); ++c) rule += (c == 0 ? "" : "-+-") + std::string(widths[c], '-');
  out << rule << '\n';
  for (const auto& row : rows_) {
    printLine([&](std::size_t c) { return SingleLine(row[c].text); }, [&](std::size_t c) { return row[c].number; });
  }
  out << '(' << rows_.size() << (rows_.size() == 1 ? " row)" : " rows)") << '\n';
}

void ResultTable::PrintTabSeparated(std::ostream& out) const {
  const auto printLine = [&](const auto& cellText) {
    for (std::size_t c = 0; c < columns_.size(); ++c) out << (c == 0 ? "" : "\t") << SingleLine(cellText(c));
    out << '\n';
  };
  printLine([&](std::size_t c) { return columns_[c]; });
  for (const auto& row : rows_) printLine([&](std::size_t c) { return row[c].text; });
}

}  // namespace kovra::database::tool
