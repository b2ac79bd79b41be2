/*
 * Supplies the helpers the demo data writers share: a seeded random source, a row writer and a
 * sequence reader that each reuse one prepared statement, tax-number and bitmap generators, and
 * two numeric and text helpers. Between, Amount, Percent and Pick all draw through Next, so they
 * advance one state and their call order fixes every later value. RowWriter binds by column name,
 * so the values given to Add must follow the column order given to its constructor.
 */
#include "database/DemoSupport.h"

#include <cmath>
#include <cstdio>

namespace kovra::database::demo {

std::uint64_t DemoRandom::Next() {
  std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

int DemoRandom::Between(int low, int high) {
  // Reduces Next modulo the range width, so Between(1, 100) returns 1 to 100. high must not be
  // below low.
  return low + static_cast<int>(Next() % static_cast<std::uint64_t>(high - low + 1));
}

double DemoRandom::Amount(double low, double high, int decimals) {
  // The top 53 bits of Next divided by 2^53 give a fraction in [0, 1). Before rounding the result
  // therefore lies from low up to, but not including, high; rounding can still reach high.
  const double fraction = static_cast<double>(Next() >> 11) / static_cast<double>(1ULL << 53);
  return Round(low + (high - low) * fraction, decimals);
}

// Percent(30) is true when the draw is 1 to 30, which is 30 of the 100 values.
bool DemoRandom::Percent(int chance) { return Between(1, 100) <= chance; }

RowWriter::RowWriter(vcl::IDriverConnection& connection, const std::string& table, std::vector<std::string> columns)
    : columns_(std::move(columns)) {
  // Builds "INSERT INTO T (A, B) VALUES (:A, :B)", with each parameter named after its column.
  std::string names;
  std::string values;
  for (const auto& column : columns_) {
    names += (names.empty() ? "" : ", ") + column;
    values += (values.empty() ? ":" : ", :") + column;
  }
  insert_ = connection.Prepare("INSERT INTO " + table + " (" + names + ") VALUES (" + values + ")");
}

void RowWriter::Add(const std::vector<vcl::Variant>& values) {
  // values.at throws std::out_of_range when fewer values than columns are given. Extra values are
  // ignored.
  for (std::size_t i = 0; i < columns_.size(); ++i) insert_->Bind(columns_[i], values.at(i));
  insert_->Execute();
}

SequenceReader::SequenceReader(vcl::IDriverConnection& connection, const std::string& sequence)
    : select_(connection.Prepare("SELECT " + sequence + ".NEXTVAL SEQUENCIAL FROM DUAL")) {}

std::int64_t SequenceReader::Next() {
  select_->Execute();
  select_->Fetch();
  return select_->Value(0).AsInteger();
}

namespace {

// Weighted sum of the first weights.size() digits, reduced mod 11. A remainder of 0 or 1 gives 0,
// any other gives 11 minus it: a sum of 150 leaves 7 and gives 4.
int CheckDigit(const std::vector<int>& digits, const std::vector<int>& weights) {
  int sum = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) sum += digits[i] * weights[i];
  const int rest = sum % 11;
  return rest < 2 ? 0 : 11 - rest;
}

std::vector<int> RandomDigits(DemoRandom& random, int count) {
  std::vector<int> digits;
  for (int i = 0; i < count; ++i) digits.push_back(random.Between(0, 9));
  return digits;
}

}  // namespace

std::string Cnpj(DemoRandom& random) {
  auto d = RandomDigits(random, 8);
  // Branch 0001 follows the eight random root digits. The first check digit covers these 12
  // digits, and the second covers them plus the first check digit.
  for (int branch : {0, 0, 0, 1}) d.push_back(branch);
  d.push_back(CheckDigit(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
  d.push_back(CheckDigit(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
  char text[19];
  // The 18 characters of the NN.NNN.NNN/NNNN-NN layout plus the terminator fill the 19-byte
  // buffer.
  std::snprintf(text, sizeof text, "%d%d.%d%d%d.%d%d%d/%d%d%d%d-%d%d", d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7],
                d[8], d[9], d[10], d[11], d[12], d[13]);
  return text;
}

std::string Cpf(DemoRandom& random) {
  auto d = RandomDigits(random, 9);
  d.push_back(CheckDigit(d, {10, 9, 8, 7, 6, 5, 4, 3, 2}));
  d.push_back(CheckDigit(d, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
  char text[15];
  std::snprintf(text, sizeof text, "%d%d%d.%d%d%d.%d%d%d-%d%d", d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7], d[8],
                d[9], d[10]);
  return text;
}

vcl::TBlob LogoBitmap(int width, int height, unsigned char red, unsigned char green, unsigned char blue) {
  // Each pixel row is padded to a multiple of 4 bytes. Width 96 gives 288 bytes, already aligned,
  // while width 10 would give 30, padded to 32.
  const int rowSize = (width * 3 + 3) / 4 * 4;
  const int pixelBytes = rowSize * height;
  std::string bmp;
  const auto put16 = [&](int v) {
    bmp += static_cast<char>(v & 0xff);
    bmp += static_cast<char>((v >> 8) & 0xff);
  };
  const auto put32 = [&](int v) {
    put16(v & 0xffff);
    put16((v >> 16) & 0xffff);
  };
  bmp += "BM";
  put32(54 + pixelBytes);
  put32(0);
  put32(54);
  put32(40);
  put32(width);
  put32(height);
  put16(1);
  put16(24);
  put32(0);
  put32(pixelBytes);
  put32(2835);
  put32(2835);
  put32(0);
  put32(0);
  // Pixels are written blue, green, red. The outer two pixels on each side are white, and so are
  // the rows from height*2/5 to below height*3/5, which is 19 to 27 for height 48.
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool border = x < 2 || y < 2 || x >= width - 2 || y >= height - 2;
      const bool band = y >= height * 2 / 5 && y < height * 3 / 5;
      const bool white = border || band;
      bmp += static_cast<char>(white ? 255 : blue);
      bmp += static_cast<char>(white ? 255 : green);
      bmp += static_cast<char>(white ? 255 : red);
    }
    bmp.append(static_cast<std::size_t>(rowSize - width * 3), '\0');
  }
  return {bmp};
}

// In UTF-8 the small letters à to þ (U+00E0 to U+00FE, but for ÷) are 0xC3 then 0xA0 to 0xBE, and their capitals
// are 32 lower in the second byte.
std::string UpperCaseName(std::string_view name) {
  std::string upper(name);
  for (std::size_t i = 0; i < upper.size(); ++i) {
    auto& c = reinterpret_cast<unsigned char&>(upper[i]);
    if (c >= 'a' && c <= 'z') {
      c -= 32;
    } else if (c == 0xC3 && i + 1 < upper.size()) {
      auto& next = reinterpret_cast<unsigned char&>(upper[++i]);
      // For example, ç (C3 A7) becomes Ç (C3 87). Bytes outside these two cases, including other
      // multibyte letters, pass through unchanged.
      if (next >= 0xA0 && next <= 0xBE && next != 0xB7) next -= 32;
    }
  }
  return upper;
}

double Round(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  // Round(1.25, 1) scales to 12.5, rounds up to 13 and returns 1.3.
  return std::round(value * scale) / scale;
}

}  // namespace kovra::database::demo
