#include "database/tool/ResultTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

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

std::string DateText(vcl::TDateTime date) {
  const auto days = static_cast<long>(std::floor(date.value));
  // Days since 1899-12-30 to a civil date (Howard Hinnant's algorithm, from 1970-01-01).
  const long z = days - 25569 + 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  const long day = doy - (153 * mp + 2) / 5 + 1;
  const long month = mp < 10 ? mp + 3 : mp - 9;
  const long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  const long seconds = std::lround((date.value - static_cast<double>(days)) * 86400.0);
  char text[96];
  if (seconds == 0) {
    std::snprintf(text, sizeof text, "%02ld/%02ld/%04ld", day, month, year);
  } else {
    std::snprintf(text, sizeof text, "%02ld/%02ld/%04ld %02ld:%02ld:%02ld", day, month, year, seconds / 3600,
                  seconds / 60 % 60, seconds % 60);
  }
  return text;
}

std::string SingleLine(std::string text) {
  std::replace_if(text.begin(), text.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
  return text;
}

}  // namespace

std::string DisplayText(const vcl::Variant& value) {
  switch (value.VarType()) {
    case vcl::TVarType::varDate: return DateText(value.AsDateTime());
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
