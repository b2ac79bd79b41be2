#pragma once

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstddef>
#include <string>

#include "platform/data/Query.h"

// The dataset's walk as every driver's benchmark measures it: each field of each row read as the application
// would, numbers as numbers and texts as texts.
namespace kovra::bench {

// Heap bytes in use, mapped blocks included.
inline std::size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// Heap bytes that a query newly opened on `sql` holds for each of its `rows` rows.
inline double BytesPerReadRow(const std::string& sql, int rows) {
  vcl::TQuery query;
  query.SetDatabaseName("Data_Base");
  query.SQL().Add(sql);
  const std::size_t before = HeapInUse();
  query.Open();
  return static_cast<double>(HeapInUse() - before) / rows;
}

// Opens `query`, reads every field of every row and closes it again.
inline void WalkOnce(vcl::TQuery& query) {
  query.Open();
  double sum = 0;
  std::size_t chars = 0;
  const int fields = query.FieldCount();
  for (query.First(); !query.Eof(); query.Next()) {
    for (int i = 0; i < fields; ++i) {
      const vcl::TField& field = query.Fields(i);
      if (field.DataType() == vcl::TFieldType::ftString)
        chars += field.AsString().size();
      else
        sum += field.AsFloat();
    }
  }
  query.Close();
  benchmark::DoNotOptimize(sum);
  benchmark::DoNotOptimize(chars);
}

// The walk's benchmark: the heap bytes a read row holds, then one walk of the `rows` rows of `sql` per iteration.
inline void MeasureQueryWalk(benchmark::State& state, const std::string& sql, int rows) {
  state.counters["read_bytes_per_row"] = BytesPerReadRow(sql, rows);
  vcl::TQuery query;
  query.SetDatabaseName("Data_Base");
  query.SQL().Add(sql);
  for (auto _ : state) WalkOnce(query);
  state.SetItemsProcessed(state.iterations() * rows);
}

}  // namespace kovra::bench
