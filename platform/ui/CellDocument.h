#pragma once

#include <string>
#include <vector>

namespace vcl {

// Pitch of a placement. Default is the document's own pitch (DefaultCpi); the others are fixed.
enum class TCellFont { Default, Normal /* 10 cpi */, Compressed /* 17 cpi */ };

// One text placed on a character-cell page; Line and Column are 1-based cells of the default pitch.
struct TCellPlacement {
  int Line = 1;
  int Column = 1;
  std::string Text;  // UTF-8
  TCellFont Font = TCellFont::Default;
  friend bool operator==(const TCellPlacement&, const TCellPlacement&) = default;
};

struct TCellPage {
  std::vector<TCellPlacement> Placements;  // in placing order
};

// The pages of a character-cell report, as the print component builds them and a preview shows them.
struct TCellDocument {
  std::string Title;
  int LinesPerInch = 6;
  int DefaultCpi = 17;
  int Lines = 66;     // lines per page
  int Columns = 136;  // columns of the default pitch
  std::vector<TCellPage> Pages;
};

}  // namespace vcl
