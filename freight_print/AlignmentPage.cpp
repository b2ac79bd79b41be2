#include "freight_print/AlignmentPage.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace kovra::freight_print {
namespace {

constexpr int kRulerLineWidth = 3;  // the line number and a blank before the form's text

std::string ColumnRuler(int columns) {
  std::string ruler;
  for (int column = 1; column <= columns; ++column) {
    // Column 10 writes '1', column 20 writes '2' and column 100 writes '0', since only the tens
    // digit modulo 10 is kept; column 15 writes '+' and every other column writes '.'.
    if (column % 10 == 0)
      ruler += static_cast<char>('0' + column / 10 % 10);
    else
      ruler += column % 5 == 0 ? '+' : '.';
  }
  return ruler;
}

std::string LineNumber(int line) { return (line < 10 ? "0" : "") + std::to_string(line); }

}  // namespace

std::string AlignmentMarker(const TFormItem& item) {
  const std::string number = std::to_string(item.Number);
  return item.Align == TItemAlign::Right ? number + "]" : "[" + number;
}

void PlaceAlignmentPage(vcl::TRDprint& report, const TFreightLayout& layout) {
  report.LegendaPagina("Página de alinhamento do formulário");
  report.Impf(1, 1, ColumnRuler(report.TamanhoQteColunas));
  std::set<int> marked;
  // A left-aligned marker that starts in the first three columns would cover the two-digit number
  // and its blank, so that line gets no number.
  for (const TFormItem& item : layout.Items)
    if (item.Align == TItemAlign::Left && item.Column <= kRulerLineWidth) marked.insert(item.Line);
  for (int line = 2; line <= layout.Lines; ++line)
    if (!marked.contains(line)) report.Impf(line, 1, LineNumber(line));
  for (const TFormItem& item : layout.Items) Place(report, item, AlignmentMarker(item));
}

void PrintAlignmentPage(vcl::TRDprint& report, const TFreightLayout& layout) {
  SetGeometry(report, layout);
  report.Abrir();
  try {
    PlaceAlignmentPage(report, layout);
  } catch (...) {
    report.Fechar();
    throw;
  }
  report.Fechar();
}

vcl::TCellDocument LayAlignmentPage(vcl::TRDprint& report, const TFreightLayout& layout) {
  SetGeometry(report, layout);
  report.Abrir();
  try {
    PlaceAlignmentPage(report, layout);
  } catch (...) {
    // A failed placing still discards the opened report before the error propagates.
    report.Descartar();
    throw;
  }
  report.Descartar();
  return report.Documento();
}

std::string AlignmentTitle(const std::string& layoutName) {
  std::string shown = layoutName;
  // Only the first character is upper-cased, and an empty name gives the prefix alone.
  if (!shown.empty()) shown[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(shown[0])));
  return "Alinhamento do formulário - " + shown;
}

}  // namespace kovra::freight_print
