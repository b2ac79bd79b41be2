#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "bench/common/QueryWalk.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"

// The cached inserts as every driver's benchmark measures them: rows appended to a query over the table NOVO
// (ID, NOME, PRECO, QTD, GRUPO), then applied through one INSERT in one transaction.
namespace kovra::bench {

// The name of new row `i`.
inline std::string NewRowName(int i) { return "Novo " + std::to_string(i); }

// Sets `query` to cache its changes and apply its new rows through `update`.
inline void CacheInsertsIntoNovo(vcl::TQuery& query, vcl::TUpdateSQL& update) {
  update.InsertSQL().Add("INSERT INTO NOVO (ID, NOME, PRECO, QTD, GRUPO) VALUES (:ID, :NOME, :PRECO, :QTD, :GRUPO)");
  query.SetDatabaseName("Data_Base");
  query.SQL().Add("SELECT ID, NOME, PRECO, QTD, GRUPO FROM NOVO");
  query.SetCachedUpdates(true);
  query.SetUpdateObject(&update);
}

// Appends rows 1 to `rows` to the open query's cache.
inline void AppendNewRows(vcl::TQuery& query, int rows) {
  for (int i = 1; i <= rows; ++i) {
    query.Append();
    query.Fields(0).SetAsFloat(i);
    query.Fields(1).SetAsString(NewRowName(i));
    query.Fields(2).SetAsFloat(i * 0.5);
    query.Fields(3).SetAsFloat(i % 7);
    query.Fields(4).SetAsString("Bovinos");
    query.Post();
  }
}

// Applies the query's cached rows in one transaction of `database` and clears its cache.
inline void ApplyInOneTransaction(vcl::TDatabase& database, vcl::TQuery& query) {
  database.StartTransaction();
  query.ApplyUpdates();
  database.Commit();
  query.CommitUpdates();
}

// The cached inserts' benchmark on `database`: each pass opens the query, appends `rows` rows and applies them;
// `clearNewRows` empties NOVO again between passes, untimed. Returns the most heap that appending took in one pass:
// only the first pass grows the row store, since a closed query keeps its blocks for the next opening.
template <class Clear>
std::size_t MeasureCachedInserts(benchmark::State& state, vcl::TDatabase& database, int rows, Clear clearNewRows) {
  vcl::TUpdateSQL update;
  vcl::TQuery query;
  CacheInsertsIntoNovo(query, update);
  std::size_t cacheBytes = 0;
  for (auto _ : state) {
    query.Open();
    const std::size_t before = HeapInUse();
    AppendNewRows(query, rows);
    cacheBytes = std::max(cacheBytes, HeapInUse() - before);
    ApplyInOneTransaction(database, query);
    state.PauseTiming();
    query.Close();
    clearNewRows();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * rows);
  return cacheBytes;
}

}  // namespace kovra::bench
