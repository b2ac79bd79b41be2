#include "platform/print/CellGrid.h"

#include <algorithm>

#include "platform/print/Utf8Characters.h"

namespace vcl {
namespace {

bool IsControl(char32_t codePoint) { return codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0); }

std::string CellText(const TUtf8Character& character) {
  if (IsControl(character.CodePoint)) return " ";
  // A byte that is not UTF-8 would make the whole grid unreadable as text.
  if (character.CodePoint == 0xFFFD && character.Bytes.size() == 1) return "?";
  return std::string(character.Bytes);
}

}  // namespace

TCellGrid::TCellGrid(const TCellDocument& document, const TCellPage& page) {
  int lines = document.Lines;
  for (const TCellPlacement& placement : page.Placements) lines = std::max(lines, placement.Line);
  rows_.resize(std::max(lines, 0));
  for (const TCellPlacement& placement : page.Placements) {
    if (placement.Line < 1 || placement.Column < 1) continue;
    std::vector<std::string>& row = rows_[placement.Line - 1];
    std::size_t cell = placement.Column - 1;
    for (std::size_t position = 0; position < placement.Text.size(); ++cell) {
      const TUtf8Character character = NextUtf8Character(placement.Text, position);
      if (row.size() <= cell) row.resize(cell + 1, " ");
      row[cell] = CellText(character);
    }
  }
}

std::string TCellGrid::Cell(int line, int column) const {
  if (line < 1 || line > LineCount() || column < 1) return " ";
  const std::vector<std::string>& row = rows_[line - 1];
  return static_cast<std::size_t>(column) <= row.size() ? row[column - 1] : " ";
}

std::string TCellGrid::Row(int line) const {
  std::string text;
  if (line < 1 || line > LineCount()) return text;
  for (const std::string& cell : rows_[line - 1]) text += cell;
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string TCellGrid::Text() const {
  std::string text;
  for (int line = 1; line <= LineCount(); ++line) text += Row(line) + '\n';
  return text;
}

}  // namespace vcl
