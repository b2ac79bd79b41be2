// Placing 10,000 one-page freight documents of about 60 items each: into the page model, and into the page model
// and then an ESC/P stream in memory, beside a baseline that only formats the same texts into a buffer.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/print/EscPWriter.h"
#include "platform/print/RDprint.h"

namespace vcl {
namespace {

// Documents placed per iteration, and the divisor behind the per_document counter and the items
// processed.
constexpr int kDocuments = 10000;

// Text takes Item::Field from Document::Texts; every other mask takes it from Document::Numbers
// and picks the printf pattern in FormatItem.
enum class Format { Text, Whole, TwoDecimals, OneDecimal, SixDigits };

// One field placed on a page 48 lines by 140 columns (the sizes PlaceDocuments sets), written with
// ImpD when RightAligned and with Impf otherwise.
struct Item {
  int Line;
  int Column;
  bool RightAligned;
  TCellFont Font;
  int Field;  // index into the document's texts for Text, into its numbers otherwise
  Format Mask;
};

// Short aliases for the TCellFont values, so each kItems row fits on one line.
constexpr TCellFont N = TCellFont::Normal;
constexpr TCellFont C = TCellFont::Compressed;
constexpr TCellFont D = TCellFont::Default;

// A freight document's layout: header, sender, receiver, consignee, cargo, freight composition, carrier, driver.
const std::vector<Item> kItems = {
    {3, 120, false, D, 0, Format::SixDigits},  {6, 86, false, N, 0, Format::Text},
    {8, 83, false, N, 1, Format::Text},         {8, 90, false, N, 2, Format::Text},
    {8, 97, false, N, 3, Format::Text},         {10, 11, false, N, 4, Format::Text},
    {12, 11, false, N, 5, Format::Text},        {13, 11, false, N, 6, Format::Text},
    {13, 76, false, N, 7, Format::Text},        {14, 11, false, N, 8, Format::Text},
    {15, 11, false, N, 9, Format::Text},        {17, 11, false, N, 10, Format::Text},
    {19, 11, false, N, 11, Format::Text},       {20, 11, false, N, 12, Format::Text},
    {20, 76, false, N, 13, Format::Text},       {21, 11, false, N, 14, Format::Text},
    {22, 11, false, N, 15, Format::Text},       {23, 11, false, D, 16, Format::Text},
    {23, 60, false, D, 17, Format::Text},       {23, 81, false, D, 18, Format::Text},
    {24, 12, false, N, 19, Format::Text},       {24, 63, false, N, 12, Format::Text},
    {25, 12, false, D, 20, Format::Text},       {25, 60, false, D, 13, Format::Text},
    {28, 1, false, C, 21, Format::Text},        {28, 29, false, N, 1, Format::Whole},
    {28, 42, false, N, 22, Format::Text},       {28, 71, true, N, 2, Format::TwoDecimals},
    {28, 83, true, N, 3, Format::OneDecimal},   {28, 86, false, N, 4, Format::SixDigits},
    {28, 130, true, N, 5, Format::TwoDecimals}, {32, 16, true, C, 6, Format::TwoDecimals},
    {32, 35, true, N, 7, Format::TwoDecimals},  {32, 47, true, C, 8, Format::TwoDecimals},
    {32, 58, true, C, 9, Format::TwoDecimals},  {32, 67, true, C, 10, Format::TwoDecimals},
    {32, 76, true, C, 11, Format::TwoDecimals}, {32, 94, true, N, 12, Format::TwoDecimals},
    {32, 110, true, N, 13, Format::TwoDecimals}, {32, 119, true, N, 14, Format::OneDecimal},
    {32, 130, true, N, 15, Format::TwoDecimals}, {33, 43, true, D, 16, Format::TwoDecimals},
    {33, 56, true, D, 17, Format::TwoDecimals}, {34, 82, false, C, 23, Format::Text},
    {36, 10, false, N, 24, Format::Text},       {36, 78, false, N, 25, Format::Text},
    {37, 10, false, N, 26, Format::Text},       {37, 78, false, N, 27, Format::Text},
    {37, 105, false, N, 28, Format::Text},      {38, 10, false, N, 29, Format::Text},
    {38, 78, false, N, 30, Format::Text},       {38, 112, false, N, 31, Format::Text},
    {39, 10, false, N, 32, Format::Text},       {39, 47, false, N, 33, Format::Text},
    {39, 78, false, N, 34, Format::Text},       {40, 78, false, N, 35, Format::Text},
    {40, 105, false, N, 36, Format::Text},      {42, 10, false, D, 37, Format::Text},
    {43, 10, false, D, 38, Format::Text},       {44, 10, false, D, 39, Format::Text},
};

// Texts has 40 entries, for the Text fields 0 to 39, and Numbers has 18, for the numeric fields 0
// to 17; a Field outside these ranges would index past the end.
struct Document {
  std::vector<std::string> Texts;
  std::array<double, 18> Numbers;
};

const char* const kNames[] = {"Frigorífico São João Ltda", "Agropecuária Boa Vista S/A", "José Antônio da Conceição",
                              "Distribuidora de Carnes Paraná", "Fazenda Três Irmãos"};
const char* const kCities[] = {"São Paulo", "Londrina", "Cascavel", "Maringá", "Ponta Grossa", "Umuarama"};
const char* const kStates[] = {"SP", "PR", "MS", "SC"};

Document MakeDocument(int index) {
  Document document;
  // The entry is (index * 7 + salt) modulo the list's size, so each salt draws a different entry
  // from the same list; for index 3 with salt 1 in kCities (6 entries), (21 + 1) % 6 = 4 gives
  // "Ponta Grossa".
  const auto pick = [index](const auto& list, int salt) { return std::string(list[(index * 7 + salt) % std::size(list)]); };
  // The second text is the day 1 + index % 28, zero-padded to two digits: index 5 gives "06",
  // index 30 gives "03", and index 9 gives "10" with no pad.
  document.Texts = {
      "5.353",
      std::to_string(1 + index % 28).insert(0, index % 28 < 9 ? "0" : ""),
      "03",
      "2024",
      pick(kNames, 0),
      "Rua Marechal Deodoro 1250",
      pick(kCities, 1),
      pick(kStates, 2),
      "12.345.678/0001-90",
      "123.456.789.012",
      pick(kNames, 3),
      "Avenida Brasil 4500",
      pick(kCities, 4),
      pick(kStates, 5),
      "98.765.432/0001-10",
      "ISENTO",
      pick(kNames, 6),
      "PR",
      "ISENTO",
      "X",
      "Rodovia BR-369 km 12",
      "CARNE BOVINA RESFRIADA",
      "CAIXAS",
      "Entregar até às 10h; descarga por conta do destinatário. Pedido " + std::to_string(100000 + index),
      "Transportadora Rápido Oeste Ltda",
      "Antônio Carlos Pereira",
      "Rua das Indústrias 300",
      "01234567890",
      "12.345.678-9",
      pick(kCities, 7),
      "ABC-1234",
      "XYZ-9876",
      "11.222.333/0001-44",
      "(43) 3322-1100",
      pick(kCities, 8),
      "(43) 99876-5432",
      "123.456.789-00",
      "Emitido por sistema",
      "Via do cliente",
      "Conhecimento de transporte rodoviário de cargas",
  };
  // Each value is (index % 97 + 1) * (i + 1) * 13.37; index 0 with i = 0 gives 13.37, and the
  // largest, index 96 with i = 17, gives 97 * 18 * 13.37 = 23344.02.
  for (std::size_t i = 0; i < document.Numbers.size(); ++i) document.Numbers[i] = (index % 97 + 1) * (i + 1) * 13.37;
  return document;
}

// Built once on the first call and shared by every iteration; each benchmark calls this before its
// loop, so building the documents is never timed.
const std::vector<Document>& Documents() {
  static const std::vector<Document> documents = [] {
    std::vector<Document> all;
    all.reserve(kDocuments);
    for (int i = 0; i < kDocuments; ++i) all.push_back(MakeDocument(i));
    return all;
  }();
  return documents;
}

// The texts as the layouts format them: masks with a comma as the decimal separator.
std::string FormatItem(const Document& document, const Item& item) {
  if (item.Mask == Format::Text) return document.Texts[item.Field];
  const double value = document.Numbers[item.Field];
  char text[32];
  switch (item.Mask) {
    case Format::Whole:
      std::snprintf(text, sizeof text, "%.0f", value);
      break;
    case Format::TwoDecimals:
      std::snprintf(text, sizeof text, "%.2f", value);
      break;
    case Format::OneDecimal:
      std::snprintf(text, sizeof text, "%.1f", value);
      break;
    default:
      // Covers SixDigits: a zero-padded, six-wide whole number, so 13.37 becomes "000013".
      std::snprintf(text, sizeof text, "%06.0f", value);
      break;
  }
  std::string formatted(text);
  // Only the first point is swapped, and these masks print at most one, with no thousands
  // separator; for example, 23344.02 under TwoDecimals becomes "23344,02".
  if (const auto point = formatted.find('.'); point != std::string::npos) formatted[point] = ',';
  return formatted;
}

// The page size is set before Abrir, and Novapagina runs before every document except the first,
// so the first document needs no page break of its own.
void PlaceDocuments(TRDprint& report) {
  report.TamanhoQteLinhas = 48;
  report.TamanhoQteColunas = 140;
  report.Abrir();
  bool first = true;
  for (const Document& document : Documents()) {
    if (!first) report.Novapagina();
    first = false;
    for (const Item& item : kItems) {
      const std::string text = FormatItem(document, item);
      if (item.RightAligned) {
        report.ImpD(item.Line, item.Column, text, item.Font);
      } else {
        report.Impf(item.Line, item.Column, text, item.Font);
      }
    }
  }
}

// The per_document counter combines kIsIterationInvariantRate with kInvert, so it reports time per
// document: the counter's value times the iterations, over the elapsed time, inverted.
void SetPerDocumentCounters(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * kDocuments);
  state.counters["per_document"] =
      benchmark::Counter(kDocuments, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The baseline: the same FormatItem calls appended to one string, with no page model.
void BM_FormatTextsOnly(benchmark::State& state) {
  Documents();
  for (auto _ : state) {
    std::string buffer;
    for (const Document& document : Documents()) {
      for (const Item& item : kItems) buffer += FormatItem(document, item);
    }
    benchmark::DoNotOptimize(buffer.data());
  }
  SetPerDocumentCounters(state);
}
BENCHMARK(BM_FormatTextsOnly)->Unit(benchmark::kMillisecond);

void BM_PlaceIntoPageModel(benchmark::State& state) {
  Documents();
  for (auto _ : state) {
    // A new report each iteration, so every iteration places all documents into an empty model.
    TRDprint report;
    PlaceDocuments(report);
    // Keeps the placed pages observable, so the placing work is not removed.
    benchmark::DoNotOptimize(report.Documento().Pages.data());
  }
  SetPerDocumentCounters(state);
}
BENCHMARK(BM_PlaceIntoPageModel)->Unit(benchmark::kMillisecond);

void BM_PlaceAndWriteEscP(benchmark::State& state) {
  Documents();
  for (auto _ : state) {
    TRDprint report;
    PlaceDocuments(report);
    std::string stream;
    // The whole placed document is written into an in-memory string, with accent handling set to
    // Transliterate.
    WriteEscP(report.Documento(), {TAcentuacao::Transliterate, 10, 10}, stream);
    benchmark::DoNotOptimize(stream.data());
  }
  SetPerDocumentCounters(state);
}
BENCHMARK(BM_PlaceAndWriteEscP)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vcl
