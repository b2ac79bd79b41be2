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
  std::string Caption{};  // what the page holds ("Conhecimento 123"), for the preview's status bar; may be empty
};

// A box of the pre-printed form in cells of the default pitch: from Line, Column over Lines lines and Columns columns.
struct TCellBox {
  int Line = 1;
  int Column = 1;
  int Lines = 1;
  int Columns = 1;
  friend bool operator==(const TCellBox&, const TCellBox&) = default;
};

// How accented letters reach the printer.
enum class TAcentuacao {
  Normal,         // characters U+00A0 to U+00FF as their ISO Latin-1 byte, for a printer set to that table
  Transliterate,  // as the ASCII letter without the accent (á -> a, ç -> c, º -> o)
};

struct TEscPOptions {
  TAcentuacao Acentuacao = TAcentuacao::Transliterate;
  int MargemSuperior = 0;  // millimetres below the top of each form where line 1 prints
  int MargemEsquerda = 0;  // millimetres from the printer's left margin to column 1
};

// The pages of a character-cell report, as the print component builds them and a preview shows them.
struct TCellDocument {
  std::string Title;
  int LinesPerInch = 6;
  int DefaultCpi = 17;
  int Lines = 66;     // lines per page
  int Columns = 136;  // columns of the default pitch
  std::vector<TCellPage> Pages;
  int FineOffset = 0;  // 1/60 inch added to the horizontal position of every text, to line the printer up
  // The boxes of the pre-printed form the pages are printed on, which a preview may draw behind the text; the
  // printer never prints them, the form has them already.
  std::vector<TCellBox> Form;
  // How the print component sends the pages to a dot-matrix printer, so that a preview sending them too prints
  // them exactly as the component would.
  TEscPOptions EscP;
};

}  // namespace vcl
