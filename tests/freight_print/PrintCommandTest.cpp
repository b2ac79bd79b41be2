/*
 * Checks, without a database or module, how the print subcommand's arguments become a
 * TPrintRequest and how a cell document is written as placement lines or as page grids.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "host/fretes/PageOutput.h"
#include "host/fretes/PrintRequest.h"
#include "platform/core/DateUtils.h"

namespace kovra::host {
namespace {

TEST(PrintRequest, DefaultsToTheFirstLayoutsPlacementsOfEveryListedDocument) {
  const TPrintRequest request = ParsePrintRequest({});
  // With no arguments the request holds the Tolvesk layout, placement output, statuses PIC, no
  // company and no numbers.
  EXPECT_EQ(request.Layout, TPrintLayout::Tolvesk);
  EXPECT_EQ(request.Output, TPrintOutput::Placements);
  EXPECT_EQ(request.Statuses, "PIC");
  EXPECT_FALSE(request.Company.has_value());
  EXPECT_TRUE(request.Numbers.empty());
}

TEST(PrintRequest, ReadsEveryChoice) {
  // The options come before the document numbers; the numbers keep the order given, 7 then 3, and
  // the escp output takes the next word as its file.
  const TPrintRequest request =
      ParsePrintRequest({"--layout", "quindara", "--output", "escp", "out.prn", "--company", "2", "--from",
                         "01/03/2024", "--to", "31/03/2024", "--status", "PI", "7", "3"});
  EXPECT_EQ(request.Layout, TPrintLayout::Quindara);
  EXPECT_EQ(request.Output, TPrintOutput::EscP);
  EXPECT_EQ(request.File, "out.prn");
  EXPECT_EQ(request.Company, 2.0);
  EXPECT_EQ(request.From, vcl::EncodeDate(2024, 3, 1));
  EXPECT_EQ(request.To, vcl::EncodeDate(2024, 3, 31));
  EXPECT_EQ(request.Statuses, "PI");
  EXPECT_EQ(request.Numbers, (std::vector<int>{7, 3}));
}

TEST(PrintRequest, RefusesWhatItCannotRead) {
  // Each list must throw invalid_argument: an escp output without a file, a status outside the
  // accepted letters or empty, an unknown option, a document number that is not a positive decimal
  // integer (0, 1.5, 12abc, hex, exponent), and a company that is negative, fractional, signed
  // with a plus, nan, empty or hex.
  const std::vector<std::vector<std::string>> refused{
      {"--layout", "other"}, {"--output", "pdf"}, {"--output", "escp"}, {"--company", "x"},
      {"--from", "2024-03-01"}, {"--status", "PX"}, {"--verbose"},      {"0"},
      {"1.5"},               {"12abc"},           {"0x3E9"},           {"1e3"},
      {"--company", "-1"},   {"--company", "1.5"}, {"--company", "nan"}, {"--company", ""},
      {"--company", "0x3E9"}, {"--company", "+2"}, {"--status", ""},
  };
  for (const auto& args : refused) EXPECT_THROW(ParsePrintRequest(args), std::invalid_argument) << args[0];
}

TEST(PageOutput, PlacementsAreOneTabSeparatedLineEach) {
  vcl::TCellDocument document;
  document.Pages = {{{{3, 120, "000001", vcl::TCellFont::Default}, {28, 82, "a\tb", vcl::TCellFont::Compressed}}},
                    {{{24, 12, "X\x1b[2J\xff", vcl::TCellFont::Normal}}}};
  std::ostringstream out;
  WritePlacements(document, out);
  // Pages are numbered from 1; the tab inside a text and the escape byte become blanks and the
  // byte above ASCII becomes a question mark, so each placement stays one line of five
  // tab-separated fields.
  EXPECT_EQ(out.str(), "1\t3\t120\tdefault\t000001\n1\t28\t82\tcompressed\ta b\n2\t24\t12\tnormal\tX [2J?\n");
}

TEST(PageOutput, GridsAreSeparatedByAFormFeed) {
  vcl::TCellDocument document;
  document.Lines = 2;
  document.Columns = 10;
  document.Pages = {{{{1, 3, "ab"}}}, {{{2, 1, "c"}}}};
  std::ostringstream out;
  WritePageGrids(document, out);
  EXPECT_EQ(out.str(), "  ab\n\n\f\nc\n");
}

}  // namespace
}  // namespace kovra::host
