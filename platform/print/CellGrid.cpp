/*
 * Lays a page's placements into rows of one-character cells. The constructor sizes the grid and
 * writes each placement, Cell reads one cell, and Row and Text join cells into lines. A cell holds
 * one character's terminal text, so a row's string can be longer in bytes than its count of cells.
 */
#include "platform/print/CellGrid.h"

#include <algorithm>

#include "platform/core/TerminalText.h"
#include "platform/core/Utf8Characters.h"

namespace vcl {

TCellGrid::TCellGrid(const TCellDocument& document, const TCellPage& page) {
  int lines = document.Lines;
  // A placement below the document's last line lengthens the grid to reach it. A negative line
  // count leaves the grid empty.
  for (const TCellPlacement& placement : page.Placements) lines = std::max(lines, placement.Line);
  rows_.resize(std::max(lines, 0));
  for (const TCellPlacement& placement : page.Placements) {
    if (placement.Line < 1 || placement.Column < 1) continue;
    std::vector<std::string>& row = rows_[placement.Line - 1];
    std::size_t cell = placement.Column - 1;
    // The cell moves one to the right per character decoded, whatever its byte length. A row
    // grows, padded with blanks, only as far as a character lands.
    for (std::size_t position = 0; position < placement.Text.size(); ++cell) {
      const TUtf8Character character = NextUtf8Character(placement.Text, position);
      if (row.size() <= cell) row.resize(cell + 1, " ");
      row[cell] = TerminalCharacter(character);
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
  // An all-blank row trims to nothing: find_last_not_of gives npos, and npos + 1 wraps to 0.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string TCellGrid::Text() const {
  std::string text;
  for (int line = 1; line <= LineCount(); ++line) text += Row(line) + '\n';
  return text;
}

}  // namespace vcl
