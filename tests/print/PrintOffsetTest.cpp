/*
 * Checks that the line, column and fine offsets of a TRDprint move every placement alike, both in
 * the stored page model and in the horizontal positions of the ESC/P stream. PrintedPositions
 * reads a stream back into (line, position) pairs, and each test compares them with values worked
 * out by hand from the unshifted placements.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/print/EscPWriter.h"
#include "platform/print/RDprint.h"

namespace vcl {
namespace {

struct TOffset {
  int Lines, Columns, Fine;
};

// The line (counted by line feeds) and the horizontal position in 1/60 inch of every text of one page's stream.
std::vector<std::pair<int, int>> PrintedPositions(const std::string& stream) {
  std::vector<std::pair<int, int>> positions;
  int line = 1;
  for (std::size_t i = 0; i < stream.size(); ++i) {
    if (stream[i] == '\n') ++line;
    // The bound check makes sure both argument bytes after ESC $ exist before they are read.
    if (stream[i] == '\x1b' && i + 3 < stream.size() && stream[i + 1] == '$') {
      // The position is the low byte plus 256 times the high byte, in 1/60 inch; the line count
      // starts at 1 and rises with each line feed.
      positions.push_back({line, static_cast<unsigned char>(stream[i + 2]) + 256 * static_cast<unsigned char>(stream[i + 3])});
      i += 3;
    }
  }
  return positions;
}

TEST(PrintOffset, ShiftsEveryPlacementAlikeInThePageModelAndTheEscPStream) {
  const TCellPlacement base[] = {{10, 11, "Frigorifico", TCellFont::Normal},
                                 {28, 60, "1500,50", TCellFont::Normal},
                                 {34, 82, "Entrega", TCellFont::Compressed}};
  for (const TOffset offset : {TOffset{0, 0, 0}, TOffset{1, -2, 0}, TOffset{-1, 3, 5}, TOffset{2, 0, -4}}) {
    TRDprint report;
    report.TamanhoQteLinhas = 48;
    report.TamanhoQteColunas = 140;
    report.DeslocamentoLinhas = offset.Lines;
    report.DeslocamentoColunas = offset.Columns;
    report.DeslocamentoFino = offset.Fine;
    report.Abrir();
    report.Impf(10, 11, "Frigorifico", TCellFont::Normal);
    report.ImpD(28, 71, "1500,50", TCellFont::Normal);  // 7 characters at 1.7 columns: 11 columns before 71
    report.Impf(34, 82, "Entrega", TCellFont::Compressed);

    std::vector<TCellPlacement> shifted;
    std::vector<std::pair<int, int>> printed;
    for (const TCellPlacement& placement : base) {
      shifted.push_back({placement.Line + offset.Lines, placement.Column + offset.Columns, placement.Text,
                         placement.Font});
      // Columns convert at 17 cpi and are rounded: column 11 with no offset lies 10/17 inch in,
      // 35.3 sixtieths, so 35; the fine offset is then added in sixtieths.
      const int position = static_cast<int>(std::lround((placement.Column + offset.Columns - 1) * 60 / 17.0));
      printed.push_back({placement.Line + offset.Lines, position + offset.Fine});
    }
    const std::string what = "offset " + std::to_string(offset.Lines) + "/" + std::to_string(offset.Columns) + "/" +
                             std::to_string(offset.Fine);
    EXPECT_EQ(report.Documento().Pages[0].Placements, shifted) << what;
    EXPECT_EQ(report.Documento().FineOffset, offset.Fine) << what;
    std::string stream;
    WriteEscP(report.Documento(), {}, stream);
    EXPECT_EQ(PrintedPositions(stream), printed) << what;
  }
}

TEST(PrintOffset, NeverPushesATextOffTheTopOrTheLeftOfTheForm) {
  TRDprint report;
  report.DeslocamentoLinhas = -2;
  report.DeslocamentoColunas = -3;
  report.DeslocamentoFino = -30;
  report.Abrir();
  report.Impf(1, 2, "canto");
  EXPECT_EQ(report.Documento().Pages[0].Placements, (std::vector<TCellPlacement>{{1, 1, "canto", TCellFont::Default}}));
  std::string stream;
  WriteEscP(report.Documento(), {}, stream);
  // The fine offset of -30 likewise stops at position 0.
  EXPECT_EQ(PrintedPositions(stream), (std::vector<std::pair<int, int>>{{1, 0}}));
}

}  // namespace
}  // namespace vcl
