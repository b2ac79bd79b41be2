/*
 * Turns variants into display text and lays rows out either for a terminal or for scripts. AddRow
 * converts each value once with DisplayText and marks doubles and integers as numbers.
 * PrintAligned sizes each column from every header and cell as TerminalText renders them.
 * PrintTabSeparated writes the same stored texts, escaped field by field.
 */
#include "database/tool/ResultTable.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "platform/core/DateUtils.h"
#include "platform/core/TerminalText.h"

namespace kovra::database::tool {
namespace {

// Width on a terminal: one column per character, UTF-8 continuation bytes taking none.
std::size_t Width(const std::string& text) {
  // Counts each byte not of the form 10xxxxxx: "né" is three bytes, n plus the two of é, and has
  // width 2.
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string Padded(const std::string& text, std::size_t width, bool right) {
  // min keeps the subtraction from wrapping when the text is already as wide as the column or
  // wider; it then gets no padding.
  const std::string blanks(width - std::min(width, Width(text)), ' ');
  return right ? blanks + text : text + blanks;
}

// Digits only, never an exponent: 100000 stays 100000 and 0.00001 stays 0.00001.
std::string PlainNumber(double value) {
  // 400 characters hold any double in fixed notation, the longest running to a few hundred digits;
  // should to_chars still fail, the variant's own text is used.
  char digits[400];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
  return error == std::errc() ? std::string(digits, end) : vcl::Variant(value).AsString();
}

}  // namespace

std::string DisplayText(const vcl::Variant& value) {
  switch (value.VarType()) {
    case vcl::TVarType::varDate: return vcl::FormatDateTime("c", value.AsDateTime(), vcl::TFormatSettings{});
    case vcl::TVarType::varBlob: return "<BLOB " + std::to_string(value.AsBlob().bytes.size()) + " bytes>";
    case vcl::TVarType::varDouble: return PlainNumber(value.AsFloat());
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
  for (const auto& column : columns_) widths.push_back(Width(vcl::TerminalText(column)));
  for (const auto& row : rows_) {
    // Widths are measured on the text as TerminalText will print it, so the padding matches what
    // reaches the screen.
    for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], Width(vcl::TerminalText(row[c].text)));
  }
  const auto printLine = [&](const auto& cellText, const auto& rightAligned) {
    std::string line;
    for (std::size_t c = 0; c < columns_.size(); ++c) {
      line += (c == 0 ? "" : " | ") + Padded(cellText(c), widths[c], rightAligned(c));
    }
    // Drops the padding left after the last column. On an all-blank line find_last_not_of gives
    // npos, npos + 1 wraps to 0, and the whole line is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    out << line << '\n';
  };
  printLine([&](std::size_t c) { return vcl::TerminalText(columns_[c]); }, [](std::size_t) { return false; });
  std::string rule;
  for (std::size_t c = 0; c < columns_.size(); ++c) rule += (c == 0 ? "" : "-+-") + std::string(widths[c], '-');
  out << rule << '\n';
  for (const auto& row : rows_) {
    printLine([&](std::size_t c) { return vcl::TerminalText(row[c].text); }, [&](std::size_t c) { return row[c].number; });
  }
  out << '(' << rows_.size() << (rows_.size() == 1 ? " row)" : " rows)") << '\n';
}

void ResultTable::PrintTabSeparated(std::ostream& out) const {
  const auto printLine = [&](const auto& cellText) {
    for (std::size_t c = 0; c < columns_.size(); ++c) out << (c == 0 ? "" : "\t") << vcl::TabSeparatedField(cellText(c));
    out << '\n';
  };
  printLine([&](std::size_t c) { return columns_[c]; });
  for (const auto& row : rows_) printLine([&](std::size_t c) { return row[c].text; });
}

}  // namespace kovra::database::tool
