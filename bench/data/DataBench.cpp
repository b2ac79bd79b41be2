// TQuery beside the raw SQLite C API on the same database file, in the same run:
//   walking every field of a 100,000-row result, and writing 1,000 new rows in one transaction
//   (cached inserts applied through TUpdateSQL against one prepared INSERT).
// The file lives in memory where the system allows, so that the disk's flush does not hide the
// work of the layers being compared.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "bench/common/CachedInserts.h"
#include "bench/common/QueryWalk.h"
#include "bench/common/RawSqliteInserts.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "tests/support/TestDatabase.h"

namespace {

constexpr int kWalkRows = 100000;
constexpr int kInsertRows = 1000;

// The test database with the walked table, its TDatabase "Data_Base", and a raw SQLite connection beside it.
class BenchDatabase {
 public:
  BenchDatabase() {
    Exec("CREATE TABLE ITEM (ID NUMBER(10), NOME VARCHAR2(40), PRECO NUMBER(12,2), QTD NUMBER(10), GRUPO VARCHAR2(20))");
    vcl::TQuery insert;
    insert.SetDatabaseName("Data_Base");
    insert.SQL().Add("INSERT INTO ITEM (ID, NOME, PRECO, QTD, GRUPO) VALUES (:id, :nome, :preco, :qtd, :grupo)");
    Database().StartTransaction();
    for (int i = 1; i <= kWalkRows; ++i) {
      insert.ParamByName("id").SetAsFloat(i);
      insert.ParamByName("nome").SetAsString("Produto " + std::to_string(i));
      insert.ParamByName("preco").SetAsFloat(i * 0.25);
      insert.ParamByName("qtd").SetAsFloat(i % 97);
      insert.ParamByName("grupo").SetAsString(i % 2 ? "Bovinos" : "Suinos");
      insert.ExecSQL();
    }
    Database().Commit();
    // Opened as the driver opens its connections, so that the two differ only by the layers compared.
    const std::string path = database_.Path().string();
    if (sqlite3_open_v2(path.c_str(), &raw_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
      throw std::runtime_error("cannot open the bench file");
    // Made by SQLite itself: a table made through the driver checks its values with functions that only the
    // driver's connections have, and the raw connection could not write into it.
    const char* novo =
        "CREATE TABLE NOVO (ID NUMBER(10), NOME VARCHAR2(40), PRECO NUMBER(12,2), QTD NUMBER(10), GRUPO VARCHAR2(20))";
    if (sqlite3_exec(raw_, novo, nullptr, nullptr, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string("cannot make NOVO: ") + sqlite3_errmsg(raw_));
  }

  ~BenchDatabase() { sqlite3_close(raw_); }

  void Exec(const std::string& sql) { database_.Exec(sql); }

  vcl::TDatabase& Database() { return database_.Database(); }
  sqlite3* Raw() { return raw_; }

 private:
  vcl::test::TestDatabase database_{"data_bench"};
  sqlite3* raw_ = nullptr;
};

BenchDatabase& Bench() {
  static BenchDatabase bench;
  return bench;
}

const char* const kWalkSql = "SELECT ID, NOME, PRECO, QTD, GRUPO FROM ITEM";

void RawWalk(benchmark::State& state) {
  sqlite3* db = Bench().Raw();
  for (auto _ : state) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, kWalkSql, -1, &statement, nullptr);
    double sum = 0;
    std::size_t chars = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
      for (int i = 0; i < 5; ++i) {
        if (sqlite3_column_type(statement, i) == SQLITE_TEXT) {
          std::string text(reinterpret_cast<const char*>(sqlite3_column_text(statement, i)),
                           static_cast<std::size_t>(sqlite3_column_bytes(statement, i)));
          chars += text.size();
        } else {
          sum += sqlite3_column_double(statement, i);
        }
      }
    }
    sqlite3_finalize(statement);
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(chars);
  }
  state.SetItemsProcessed(state.iterations() * kWalkRows);
}
BENCHMARK(RawWalk)->Unit(benchmark::kMillisecond);

void QueryWalk(benchmark::State& state) {
  Bench();
  kovra::bench::MeasureQueryWalk(state, kWalkSql, kWalkRows);
}
BENCHMARK(QueryWalk)->Unit(benchmark::kMillisecond);

void ClearNewRows(sqlite3* db) { sqlite3_exec(db, "DELETE FROM NOVO", nullptr, nullptr, nullptr); }

void RawInserts(benchmark::State& state) {
  sqlite3* db = Bench().Raw();
  sqlite3_stmt* insert = nullptr;
  if (sqlite3_prepare_v2(db, kovra::bench::kRawInsertSql, -1, &insert, nullptr) != SQLITE_OK) {
    state.SkipWithError(sqlite3_errmsg(db));
    return;
  }
  for (auto _ : state) {
    kovra::bench::InsertRawRows(db, insert, kInsertRows);
    state.PauseTiming();
    ClearNewRows(db);
    state.ResumeTiming();
  }
  sqlite3_finalize(insert);
  state.SetItemsProcessed(state.iterations() * kInsertRows);
}
BENCHMARK(RawInserts)->Unit(benchmark::kMillisecond);

void CachedInserts(benchmark::State& state) {
  const std::size_t cacheBytes = kovra::bench::MeasureCachedInserts(state, Bench().Database(), kInsertRows,
                                                                    [] { ClearNewRows(Bench().Raw()); });
  state.counters["cache_bytes_per_row"] = static_cast<double>(cacheBytes) / kInsertRows;
}
BENCHMARK(CachedInserts)->Unit(benchmark::kMillisecond);

}  // namespace
