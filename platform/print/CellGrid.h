#pragma once

#include <string>
#include <vector>

#include "platform/ui/CellDocument.h"

namespace vcl {

// A page as a grid of default-pitch cells, for a text view of the page. Every placement starts in its own cell
// and writes its characters one per cell to the right, whatever its font, so texts of wider or narrower fonts
// take as many cells as they have characters; a later placement overwrites the cells of an earlier one.
// Control characters show as blanks and bytes that are not UTF-8 as "?".
class TCellGrid {
 public:
  TCellGrid(const TCellDocument& document, const TCellPage& page);

  // The character in a cell (UTF-8), a blank where nothing was placed or outside the grid.
  std::string Cell(int line, int column) const;
  // One line without its trailing blanks.
  std::string Row(int line) const;
  // Every line of the page (more when a placement lies below the last), each ended by a line feed.
  std::string Text() const;
  int LineCount() const { return static_cast<int>(rows_.size()); }

 private:
  std::vector<std::vector<std::string>> rows_;
};

}  // namespace vcl
