// A listing of a query's rows (TF_Listagem5 over a data grid, as `kovra-host listing` prints it) laid out and written
// as PDF, beside a baseline that draws the same texts, lines and fills at the same places straight onto a QPdfWriter.
// The baseline's drawing is gathered from the laid-out listing before it is timed, so it pays for nothing but the
// painting; the listing pays for its layout, for reading the records and making their texts, and for the painting.
// Memory: what the laid-out pages keep per row, and the heap's peak while the PDF is written.

#include <benchmark/benchmark.h>

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <malloc.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/U_Listagem5.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/qt/QtConversions.h"
#include "platform/qt/ReportPainter.h"
#include "platform/qt/ReportPdfExport.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBGrids.h"
#include "tests/support/TestDatabase.h"

namespace kovra::bench {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxRows = 10000;
constexpr int kPdfResolution = 720;  // as ExportReportPdf writes

std::size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

void FillDatabase(const std::string& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open " + path);
  const std::string sql =
      "CREATE TABLE FRETES (NUMERO INTEGER PRIMARY KEY, CLIENTE VARCHAR2(40), CIDADE VARCHAR2(30), "
      "VALOR NUMBER(12,2), EMISSAO DATE);"
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
      std::to_string(kMaxRows) +
      ") INSERT INTO FRETES SELECT i, 'CLIENTE DISTRIBUIDOR ' || i, 'CAMPO GRANDE', i * 1.25, "
      "'2026-12-15 00:00:00' FROM n;";
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  if (rc != SQLITE_OK) throw std::runtime_error(message);
}

class TDatabaseFixture {
 public:
  TDatabaseFixture() { FillDatabase(database_.Path().string()); }

 private:
  vcl::test::TestDatabase database_{"report_bench"};
};

TDatabaseFixture& Database() {
  static TDatabaseFixture fixture;
  return fixture;
}

// The listing of the first `rows` rows, built as the list forms build it: one column per field of a data grid.
class TListing {
 public:
  explicit TListing(int rows) {
    Database();
    query.SetDatabaseName("Data_Base");
    query.SQL().Add("SELECT NUMERO, CLIENTE, CIDADE, VALOR, EMISSAO FROM FRETES WHERE NUMERO <= " +
                    std::to_string(rows) + " ORDER BY NUMERO");
    query.Open();
    source.SetDataSet(&query);
    grid = new vcl::TDBGrid(&application);
    grid->SetDataSource(&source);
    const int widths[] = {60, 220, 130, 90, 90};
    for (int i = 0; i < grid->ColumnCount(); ++i) grid->Columns(i).SetWidth(widths[i]);
    listagem = std::make_unique<TF_Listagem5>(&application);
    listagem->CriaRelatorio(grid);
    listagem->QRLabel1->SetCaption("Listagem Fretes");
  }
  ~TListing() {
    listagem.reset();
    query.Close();
  }

  vcl::TQuery query;
  vcl::TDataSource source;
  vcl::TApplication application;
  vcl::TDBGrid* grid = nullptr;
  std::unique_ptr<TF_Listagem5> listagem;
};

fs::path PdfPath(const std::string& name) { return vcl::test::ScratchFolder() / (name + ".pdf"); }

// One thing the baseline draws: a text at its baseline point, a line, or a filled rectangle, in PDF device units.
struct TDrawing {
  enum class TKind { Text, Line, Fill } kind;
  int font = 0;
  QPointF from;
  QPointF to;
  QRectF rect;
  QColor color;
  QString text;
};

struct TBaselinePages {
  double paperWidth = 0;
  double paperHeight = 0;
  std::vector<QFont> fonts;
  std::vector<std::vector<TDrawing>> pages;
};

int FontIndex(TBaselinePages& baseline, std::vector<vcl::TFont>& keys, const vcl::TFont& font) {
  const auto found = std::find(keys.begin(), keys.end(), font);
  if (found != keys.end()) return static_cast<int>(found - keys.begin());
  keys.push_back(font);
  baseline.fonts.push_back(vcl::qt::ReportFont(font, kPdfResolution));
  return static_cast<int>(keys.size() - 1);
}

// What the listing's pages draw, gathered once: texts placed as the report painter places them.
TBaselinePages GatherBaseline(TListing& listing) {
  const vcl::qt::TQtTextMetrics metrics;
  const vcl::TReportPages pages = listing.listagem->Prepare(metrics);
  TBaselinePages baseline;
  baseline.paperWidth = pages.PaperWidth;
  baseline.paperHeight = pages.PaperHeight;
  std::vector<vcl::TFont> keys;
  const double scale = static_cast<double>(kPdfResolution) / vcl::kReportUnitsPerInch;
  for (int page = 0; page < static_cast<int>(pages.Pages.size()); ++page) {
    std::vector<TDrawing>& drawings = baseline.pages.emplace_back();
    vcl::ForEachPlacement(*listing.listagem, pages, page, metrics, [&](const vcl::TPlacement& placement) {
      const QRectF rect(placement.Rect.Left * scale, placement.Rect.Top * scale, placement.Rect.Width * scale,
                        placement.Rect.Height * scale);
      if (!placement.Printable) {
        if (vcl::ColorToRGB(placement.Band->Color()) != vcl::clWhite)
          drawings.push_back({TDrawing::TKind::Fill, 0, {}, {}, rect, vcl::qt::ToQColor(placement.Band->Color()), {}});
        return;
      }
      if (dynamic_cast<const vcl::TQRShape*>(placement.Printable)) {
        drawings.push_back({TDrawing::TKind::Line, 0, QPointF(rect.left(), rect.center().y()),
                            QPointF(rect.right(), rect.center().y()), {}, Qt::black, {}});
        return;
      }
      if (placement.Text.empty()) return;
      const int font = FontIndex(baseline, keys, placement.Printable->Font());
      const QString text = vcl::qt::ToQString(placement.Text);
      const QFontMetricsF fontMetrics(baseline.fonts[font]);
      const double width = fontMetrics.horizontalAdvance(text);
      double x = rect.left();
      if (placement.Printable->Alignment() == vcl::TAlignment::taRightJustify) x = rect.right() - width;
      if (placement.Printable->Alignment() == vcl::TAlignment::taCenter) x = rect.left() + (rect.width() - width) / 2;
      drawings.push_back({TDrawing::TKind::Text, font, QPointF(x, rect.top() + fontMetrics.ascent()), {}, {},
                          Qt::black, text});
    });
  }
  return baseline;
}

// The raw program: a QPdfWriter on a file written beside its target and renamed, as the export writes it.
[[gnu::noinline]] void WriteBaselinePdf(const TBaselinePages& baseline, const fs::path& path, std::size_t& peak) {
  QSaveFile file(QString::fromStdString(path.string()));
  if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write " + path.string());
  {
    QPdfWriter writer(&file);
    writer.setResolution(kPdfResolution);
    const double millimetres = vcl::kMillimetresPerInch / vcl::kReportUnitsPerInch;
    writer.setPageSize(QPageSize(QSizeF(baseline.paperWidth * millimetres, baseline.paperHeight * millimetres),
                                 QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    for (std::size_t page = 0; page < baseline.pages.size(); ++page) {
      if (page > 0) writer.newPage();
      for (const TDrawing& drawing : baseline.pages[page]) {
        switch (drawing.kind) {
          case TDrawing::TKind::Fill: painter.fillRect(drawing.rect, drawing.color); break;
          case TDrawing::TKind::Line:
            painter.setPen(QPen(drawing.color, static_cast<double>(kPdfResolution) / vcl::kReportUnitsPerInch));
            painter.drawLine(drawing.from, drawing.to);
            break;
          case TDrawing::TKind::Text:
            painter.setFont(baseline.fonts[static_cast<std::size_t>(drawing.font)]);
            painter.setPen(drawing.color);
            painter.drawText(drawing.from, drawing.text);
            break;
        }
      }
      peak = std::max(peak, HeapInUse());
    }
  }
  if (!file.commit()) throw std::runtime_error("cannot write " + path.string());
}

void ListingPdf(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  TListing listing(rows);
  const fs::path pdf = PdfPath("listagem_" + std::to_string(rows));
  std::size_t layoutBytes = 0;
  std::size_t peakBytes = 0;
  int pageCount = 0;
  for (auto _ : state) {
    const std::size_t before = HeapInUse();
    const vcl::TReportPages pages = listing.listagem->Prepare(vcl::qt::TQtTextMetrics());
    layoutBytes = HeapInUse() - before;
    std::size_t peak = 0;
    vcl::qt::ExportReportPdf(*listing.listagem, pages, pdf.string(), [&](int, int) {
      peak = std::max(peak, HeapInUse());
      return true;
    });
    peakBytes = peak - before;
    pageCount = static_cast<int>(pages.Pages.size());
  }
  fs::remove(pdf);
  state.counters["pages"] = pageCount;
  state.counters["layout_bytes_per_row"] = static_cast<double>(layoutBytes) / rows;
  state.counters["export_peak_kb"] = static_cast<double>(peakBytes) / 1024;
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(ListingPdf)->Arg(2000)->Arg(kMaxRows)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void RawPdfBaseline(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  TBaselinePages baseline;
  {
    TListing listing(rows);
    baseline = GatherBaseline(listing);
  }
  const fs::path pdf = PdfPath("baseline_" + std::to_string(rows));
  std::size_t peakBytes = 0;
  for (auto _ : state) {
    const std::size_t before = HeapInUse();
    std::size_t peak = before;
    WriteBaselinePdf(baseline, pdf, peak);
    peakBytes = peak - before;
  }
  fs::remove(pdf);
  state.counters["pages"] = static_cast<double>(baseline.pages.size());
  state.counters["export_peak_kb"] = static_cast<double>(peakBytes) / 1024;
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(RawPdfBaseline)->Arg(2000)->Arg(kMaxRows)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace kovra::bench

// Qt draws the PDF's texts with its fonts: a QGuiApplication on the offscreen platform, with nothing shown.
int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
