#pragma once

#include <string>

#include "platform/ui/CellDocument.h"

namespace vcl {

// Writes a character-cell document as an ESC/P stream for an Epson-compatible dot-matrix printer on continuous
// forms. The printer is reset and set to the document's line spacing and form length (when the form is at most
// 127 lines). Placements print line by line from the top of each form (placements of one line in placing order);
// each one starts at its own column by absolute horizontal position, computed at the document's default pitch
// and moved by its fine offset, so a text of any font starts exactly where the page model has it. Normal text is pica (10 cpi); the default and
// compressed fonts are condensed where the default pitch is 17 cpi. A text stops at the form's last column (the
// document's column count), so that the printer never wraps it onto a line of its own. Every page ends with a form
// feed, which brings the next form to its top. Control characters in a text print as blanks, so no text can become
// a command.
// The top margin is fed in 1/180 inch, the unit of 24-pin and ESC/P 2 printers (a 9-pin printer counts 1/216).
class TEscPWriter {
 public:
  // Appends the printer set-up to `out`; the pages follow with WritePage. A negative margin raises EPrintError.
  TEscPWriter(const TCellDocument& document, const TEscPOptions& options, std::string& out);
  void WritePage(const TCellPage& page);

 private:
  void SelectPitch(int cpi);
  int CharactersThatFit(const TCellPlacement& placement) const;
  void WriteText(const std::string& text, int characters);

  const TCellDocument& document_;
  TEscPOptions options_;
  std::string& out_;
  int pitch_ = 0;  // characters per inch now selected; 0 before the first text
};

// The whole document, set-up and every page, appended to `out`.
void WriteEscP(const TCellDocument& document, const TEscPOptions& options, std::string& out);

}  // namespace vcl
