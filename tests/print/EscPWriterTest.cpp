/*
 * Pins the exact ESC/P byte stream that WriteEscP produces from a cell document. Each expected
 * stream starts with the reset, line spacing and form length commands. Then it moves down with
 * line feeds, places each text at an absolute horizontal position in 1/60 inch, sends a pitch
 * command only when the font changes, and ends every page with a form feed. FreightDocument sets a
 * 48-line, 140-column form at 17 cpi, and EscP collects the output into a string.
 */
#include "platform/print/EscPWriter.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/print/EPrintError.h"

namespace vcl {
namespace {

using namespace std::string_literals;

const std::string kReset = "\x1b@"s;
const std::string kSixLinesPerInch = "\x1b" "2"s;
const std::string kPica = "\x1bP\x12"s;       // 10 cpi, condensed off
const std::string kCondensed = "\x1bP\x0f"s;  // 17 cpi
const std::string kFormFeed = "\x0c"s;

// The absolute position goes out as two bytes, low then high: 373 gives 117 and 1.
std::string At(int sixtieths) {
  return "\x1b$"s + static_cast<char>(sixtieths % 256) + static_cast<char>(sixtieths / 256);
}

TCellDocument FreightDocument(std::vector<TCellPage> pages) {
  TCellDocument document;
  document.Lines = 48;
  document.Columns = 140;
  document.DefaultCpi = 17;
  document.Pages = std::move(pages);
  return document;
}

std::string EscP(const TCellDocument& document, const TEscPOptions& options = {}) {
  std::string out;
  WriteEscP(document, options, out);
  return out;
}

TEST(EscPWriter, SmallPageGivesTheExpectedBytes) {
  const TCellDocument document = FreightDocument({{{
      {2, 1, "AB", TCellFont::Normal},
      {1, 18, "Ção", TCellFont::Default},
      {2, 35, "x", TCellFont::Compressed},
  }}});
  const std::string expected = kReset + kSixLinesPerInch + "\x1b" "C" "\x30"s  // form of 48 lines
                               + At(60) + kCondensed + "Cao"                   // column 18: 17/17 inch
                               + "\n" + At(0) + kPica + "AB"                   // line 2, column 1
                               + At(120) + kCondensed + "x"                    // column 35: 34/17 inch
                               + kFormFeed;
  EXPECT_EQ(EscP(document), expected);
}

TEST(EscPWriter, LinesPrintTopDownAndOneLineKeepsPlacingOrder) {
  const TCellDocument document = FreightDocument({{{
      {3, 1, "c"},
      {1, 1, "a"},
      {3, 1, "C"},
  }}});
  const std::string expected = kReset + kSixLinesPerInch + "\x1b" "C" "\x30"s + At(0) + kCondensed + "a" + "\n\n" +
                               At(0) + "c" + At(0) + "C" + kFormFeed;
  EXPECT_EQ(EscP(document), expected);
}

TEST(EscPWriter, EveryPageEndsWithAFormFeedAndStartsAtTheTopOfItsForm) {
  const TCellDocument document = FreightDocument({{{{2, 1, "um"}}}, {}, {{{2, 1, "três"}}}});
  const std::string page = "\n" + At(0);
  const std::string expected = kReset + kSixLinesPerInch + "\x1b" "C" "\x30"s + page + kCondensed + "um" +
                               kFormFeed + kFormFeed + page + "tres" + kFormFeed;
  EXPECT_EQ(EscP(document), expected);
}

TEST(EscPWriter, MarginsMoveLineOneDownAndColumnOneRight) {
  const TCellDocument document = FreightDocument({{{{1, 100, "x"}}}});
  // 10 mm is 71/180 inch down and 24/60 inch right; column 100 is 99/17 inch, 349/60, from column 1.
  const std::string expected = kReset + kSixLinesPerInch + "\x1b" "C" "\x30"s + "\x1bJ\x47"s + At(24 + 349) +
                               kCondensed + "x" + kFormFeed;
  EXPECT_EQ(EscP(document, {TAcentuacao::Transliterate, 10, 10}), expected);
}

TEST(EscPWriter, NegativeMarginIsRefusedBeforeAnyByte) {
  const TCellDocument document = FreightDocument({{{{1, 1, "x"}}}});
  std::string out;
  // A negative value in either margin slot throws, and out stays empty, so the check runs before
  // any byte is written.
  EXPECT_THROW(WriteEscP(document, {TAcentuacao::Transliterate, 0, -1}, out), EPrintError);
  EXPECT_THROW(WriteEscP(document, {TAcentuacao::Transliterate, -5, 0}, out), EPrintError);
  EXPECT_TRUE(out.empty());
}

TEST(EscPWriter, NoTextBecomesAPrinterCommand) {
  const TCellDocument document = FreightDocument({{{{1, 1, "a\x1b@\r\n\x0c\xc2\x85z"}}}});
  const std::string out = EscP(document);
  // The escape, carriage return, line feed, form feed and the two-byte UTF-8 control character
  // each print as one blank, while the @ after the escape stays plain text.
  EXPECT_EQ(out.substr(out.size() - 9), "a @    z" + kFormFeed);
}

TEST(EscPWriter, AccentsAsLatin1WhenNotTransliterated) {
  const TCellDocument document = FreightDocument({{{{1, 1, "Ré €"}}}});
  const std::string out = EscP(document, {TAcentuacao::Normal, 0, 0});
  // With TAcentuacao::Normal the é goes out as its single Latin-1 byte, and the euro sign, which
  // Latin-1 lacks, as a question mark.
  EXPECT_EQ(out.substr(out.size() - 5), "R\xe9 ?"s + kFormFeed);
}

// On a form of 140 columns at 17 cpi: the default font fits one character a column, the normal font (10 cpi) one
// character in 1.7 columns, the compressed one a little more than one a column.
TEST(EscPWriter, TextStopsAtTheFormsLastColumn) {
  const std::string observation(200, 'o');
  const struct {
    TCellPlacement Placement;
    std::size_t Printed;
  } cases[] = {
      {{1, 1, observation}, 140},
      {{1, 131, observation}, 10},
      {{1, 140, "Ção"}, 1},
      {{1, 136, "aÇãoxyz"}, 5},
      {{1, 141, observation}, 0},
      {{1, 123, observation, TCellFont::Normal}, 10},
      {{1, 1, observation, TCellFont::Compressed}, 140},
  };
  // Worked case: from column 123 there remain 18 columns of 1/17 inch, 180/17 tenths of an inch,
  // so 10 whole normal characters fit.
  for (const auto& c : cases) {
    const std::string bytes = EscP(FreightDocument({{{c.Placement}}}));
    const std::size_t pitch = bytes.find_last_of("\x0f\x12");
    // The last pitch byte sits just before the text, so everything after it except the closing
    // form feed is what was printed.
    const std::size_t printed = pitch == std::string::npos ? 0 : bytes.size() - pitch - 2;  // up to the form feed
    EXPECT_EQ(printed, c.Printed) << "column " << c.Placement.Column;
  }
}

TEST(EscPWriter, FontsFollowTheDefaultPitch) {
  const struct {
    int DefaultCpi;
    std::string DefaultFont;
  } cases[] = {
      {10, kPica},
      {12, "\x1bM\x12"s},
      {17, kCondensed},
      {20, "\x1bM\x0f"s},
  };
  for (const auto& c : cases) {
    TCellDocument document = FreightDocument({{{{1, 1, "d"}, {1, 1, "n", TCellFont::Normal}}}});
    document.DefaultCpi = c.DefaultCpi;
    const std::string expected = kReset + kSixLinesPerInch + "\x1b" "C" "\x30"s + At(0) + c.DefaultFont + "d" +
                                 At(0) + (c.DefaultCpi == 10 ? "" : kPica) + "n" + kFormFeed;
    EXPECT_EQ(EscP(document), expected) << c.DefaultCpi << " cpi";
  }
}

TEST(EscPWriter, EightLinesPerInchAndLongFormsKeepThePrintersFormLength) {
  TCellDocument document = FreightDocument({});
  document.LinesPerInch = 8;
  document.Lines = 200;
  // With no pages the stream is only the reset and one two-byte spacing command: no form-length
  // command for this form, and no form feed.
  EXPECT_EQ(EscP(document), kReset + "\x1b" "0"s);
}

}  // namespace
}  // namespace vcl
