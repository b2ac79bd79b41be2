#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Variant.h"
#include "platform/data/Driver.h"

namespace kovra::database::demo {

// A small random generator with a fixed algorithm (splitmix64), so that the same seed gives the same demo
// data on every platform and standard library.
class DemoRandom {
 public:
  explicit DemoRandom(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  // A whole number from `low` to `high`, both included.
  int Between(int low, int high);
  // A number from `low` to `high` with `decimals` decimal places.
  double Amount(double low, double high, int decimals);
  // True with the given chance, in percent.
  bool Percent(int chance);
  template <typename T>
  const T& Pick(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(Between(0, static_cast<int>(items.size()) - 1))];
  }

 private:
  std::uint64_t state_;
};

// Inserts rows into one table through one prepared statement, values given in the order of the columns.
class RowWriter {
 public:
  RowWriter(vcl::IDriverConnection& connection, const std::string& table, std::vector<std::string> columns);
  void Add(const std::vector<vcl::Variant>& values);

 private:
  std::vector<std::string> columns_;
  std::unique_ptr<vcl::IDriverStatement> insert_;
};

// Draws numbers from one sequence.
class SequenceReader {
 public:
  SequenceReader(vcl::IDriverConnection& connection, const std::string& sequence);
  std::int64_t Next();

 private:
  std::unique_ptr<vcl::IDriverStatement> select_;
};

// A CNPJ (company tax number) or CPF (person's tax number) with valid check digits, formatted as printed.
std::string Cnpj(DemoRandom& random);
std::string Cpf(DemoRandom& random);

// A company logo: a 24-bit Windows bitmap of the given colour with a white band and border.
vcl::TBlob LogoBitmap(int width, int height, unsigned char red, unsigned char green, unsigned char blue);

// `name` in capitals, accented letters included. The ERP keeps the names that users look up by word in capitals:
// the word search raises the typed word to capitals and compares it with the stored name as it is.
std::string UpperCaseName(std::string_view name);

// Rounded to `decimals` places, half away from zero.
double Round(double value, int decimals);

}  // namespace kovra::database::demo
