/*
 * Renders pages into an ESC/P byte string. The constructor appends the printer set-up once. Each
 * WritePage then feeds the top margin, walks the page's placements by line with line feeds and
 * absolute horizontal moves, switches pitch only when it changes, and ends with a form feed. The
 * selected pitch is kept in the writer across pages, so a page starts in the pitch the previous
 * one left.
 */
#include "platform/print/EscPWriter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Utf8Characters.h"
#include "platform/print/CellPitch.h"
#include "platform/print/EPrintError.h"
#include "platform/print/Transliteration.h"

namespace vcl {
namespace {

constexpr char ESC = 0x1B;
constexpr char LF = 0x0A;
constexpr char FF = 0x0C;
constexpr char SI = 0x0F;   // condensed on
constexpr char DC2 = 0x12;  // condensed off
constexpr int kMaxFormLines = 127;
constexpr double kMillimetresPerInch = 25.4;
constexpr int kHorizontalUnitsPerInch = 60;  // ESC $
constexpr int kVerticalUnitsPerInch = 180;   // ESC J
constexpr int kMaxVerticalStep = 255;

// Converts millimetres to printer units, rounded: 10 mm at 180 units per inch is 70.87, which
// becomes 71.
int InchUnits(double millimetres, int unitsPerInch) {
  return static_cast<int>(std::lround(millimetres * unitsPerInch / kMillimetresPerInch));
}

bool IsPrintableAscii(char byte) { return byte >= 0x20 && byte < 0x7F; }

bool IsControl(char32_t codePoint) { return codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0); }

// C0 and C1 controls become blanks, and below 0x80 the code point is the byte. Anything else goes
// through the transliteration table, or is sent as its own byte up to 0xFF, with '?' beyond.
char PrinterCharacter(char32_t codePoint, TAcentuacao acentuacao) {
  if (IsControl(codePoint)) return ' ';
  if (codePoint < 0x80) return static_cast<char>(codePoint);
  if (acentuacao == TAcentuacao::Transliterate) return TransliteratedCharacter(codePoint);
  return codePoint <= 0xFF ? static_cast<char>(codePoint) : '?';
}

}  // namespace

TEscPWriter::TEscPWriter(const TCellDocument& document, const TEscPOptions& options, std::string& out)
    : document_(document), options_(options), out_(out) {
  if (options_.MargemSuperior < 0 || options_.MargemEsquerda < 0) {
    throw EPrintError("Margens de impressão inválidas: superior " + std::to_string(options_.MargemSuperior) +
                      " mm, esquerda " + std::to_string(options_.MargemEsquerda) + " mm");
  }
  // ESC @ resets the printer. ESC 0 picks 1/8-inch spacing for 8 lpi, and ESC 2 picks 1/6 inch for
  // any other value. ESC C sets the form length in lines, and its count must fit a single byte.
  out_ += {ESC, '@'};
  out_ += {ESC, document_.LinesPerInch == 8 ? '0' : '2'};
  if (document_.Lines >= 1 && document_.Lines <= kMaxFormLines) out_ += {ESC, 'C', static_cast<char>(document_.Lines)};
}

void TEscPWriter::WritePage(const TCellPage& page) {
  std::vector<const TCellPlacement*> byLine;
  byLine.reserve(page.Placements.size());
  for (const TCellPlacement& placement : page.Placements) byLine.push_back(&placement);
  // The stable sort keeps the placements of one line in placing order. Sorting by line lets `line`
  // only move down the page.
  std::stable_sort(byLine.begin(), byLine.end(), [](auto a, auto b) { return a->Line < b->Line; });

  // ESC J feeds at most 255 units at once, so a 600-unit margin goes out as 255, 255 and 90.
  for (int units = InchUnits(options_.MargemSuperior, kVerticalUnitsPerInch); units > 0; units -= kMaxVerticalStep) {
    out_ += {ESC, 'J', static_cast<char>(std::min(units, kMaxVerticalStep))};
  }
  const int leftMargin = InchUnits(options_.MargemEsquerda, kHorizontalUnitsPerInch);
  int line = 1;
  for (const TCellPlacement* placement : byLine) {
    const int room = CharactersThatFit(*placement);
    // A placement starting past the last column has no room: it prints nothing and feeds no lines.
    if (room <= 0) continue;
    out_.append(std::max(placement->Line - line, 0), LF);
    line = std::max(line, placement->Line);
    // Column 11 at 10 cpi is 1 inch, or 60 units right of the left margin. The position is held at
    // 0 or more whatever the fine offset.
    const double inches = (placement->Column - 1) / static_cast<double>(document_.DefaultCpi);
    const int position = std::max(
        0, leftMargin + static_cast<int>(std::lround(inches * kHorizontalUnitsPerInch)) + document_.FineOffset);
    // ESC $ takes the position low byte first, so 300 units is sent as 44, 1.
    out_ += {ESC, '$', static_cast<char>(position % 256), static_cast<char>(position / 256)};
    SelectPitch(FontCpi(placement->Font, document_.DefaultCpi));
    WriteText(placement->Text, room);
  }
  out_ += FF;
}

void TEscPWriter::SelectPitch(int cpi) {
  if (cpi == pitch_) return;
  pitch_ = cpi;
  // Condensed pica is 17 cpi and condensed elite 20 cpi.
  const bool elite = cpi == 12 || cpi == 20;
  const bool condensed = cpi >= 17;
  // ESC M picks elite and ESC P picks pica; SI turns condensed on and DC2 turns it off. So 10 cpi
  // gives ESC P DC2, 12 gives ESC M DC2, 17 gives ESC P SI and 20 gives ESC M SI.
  out_ += {ESC, elite ? 'M' : 'P', condensed ? SI : DC2};
}

// A real printer wraps what runs past the form's edge onto a line of its own, pushing every later line down.
int TEscPWriter::CharactersThatFit(const TCellPlacement& placement) const {
  const int columnsLeft = document_.Columns - placement.Column + 1;
  // Divides the columns left by the font's width per character and floors the result. The 1e-9
  // keeps an exact quotient held just under a whole number from losing a character. From column 71
  // of 80, in the normal font on a 17 cpi page: 10 / 1.7 = 5.88, so 5 characters fit.
  return static_cast<int>(std::floor(columnsLeft / WidthFactor(placement.Font, document_.DefaultCpi) + 1e-9));
}

// Printable ASCII, most of any text, goes in runs as it is; only the other characters are decoded one by one.
void TEscPWriter::WriteText(const std::string& text, int characters) {
  std::size_t position = 0;
  while (position < text.size() && characters > 0) {
    // `characters` counts characters while `limit` counts bytes. Within a printable run each byte
    // is one character, so the two agree.
    const std::size_t limit = std::min(text.size(), position + static_cast<std::size_t>(characters));
    std::size_t run = position;
    while (run < limit && IsPrintableAscii(text[run])) ++run;
    out_.append(text, position, run - position);
    characters -= static_cast<int>(run - position);
    position = run;
    if (position < text.size() && characters > 0) {
      // Each decoded character moves `position` past all of its bytes and uses up one of the
      // allowed characters.
      out_ += PrinterCharacter(NextUtf8Character(text, position).CodePoint, options_.Acentuacao);
      --characters;
    }
  }
}

void WriteEscP(const TCellDocument& document, const TEscPOptions& options, std::string& out) {
  TEscPWriter writer(document, options, out);
  for (const TCellPage& page : document.Pages) writer.WritePage(page);
}

}  // namespace vcl
