// TQuery on the PostgreSQL driver beside libpq's own loop, on the same server, database and tables, in the same
// run: walking every field of a 100,000-row result, and writing 1,000 new rows in one transaction (cached inserts
// applied through TUpdateSQL against one prepared INSERT); and the heap's peak per row while each reads the walked
// table (open_peak_bytes_per_row). The server is a throw-away cluster that the benchmark
// starts itself (scripts/pg-cluster) in a temporary folder and stops at the end; without a server to start it says
// so and runs nothing.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/common/CachedInserts.h"
#include "bench/common/QueryWalk.h"
#include "bench/postgres/HeapPeak.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/data/Session.h"
#include "platform/postgres/PostgresConnection.h"

namespace {

constexpr int kWalkRows = 100000;
constexpr int kInsertRows = 1000;

// The cluster, from its start to the end of the program.
class ThrowAwayServer {
 public:
  ThrowAwayServer() : folder_("/tmp/kovra-pg-bench-" + std::to_string(::getpid())) {
    started_ = std::system((Script() + " start " + folder_ + " >/dev/null").c_str()) == 0;
  }
  ~ThrowAwayServer() {
    if (started_) std::system((Script() + " stop " + folder_).c_str());
  }
  ThrowAwayServer(const ThrowAwayServer&) = delete;
  ThrowAwayServer& operator=(const ThrowAwayServer&) = delete;

  bool Started() const { return started_; }
  std::string Address() const { return "host=" + folder_ + " dbname=kovra user=kovra"; }

 private:
  static std::string Script() { return std::string(KOVRA_SOURCE_DIR) + "/scripts/pg-cluster"; }

  std::string folder_;
  bool started_ = false;
};

ThrowAwayServer* server = nullptr;

// The walked table and the table written, a connection of the driver registered with the session as the host
// registers its own, its TDatabase "Data_Base", and a raw libpq connection beside it.
class BenchDatabase {
 public:
  BenchDatabase() : connection_(vcl::postgres::Connect(server->Address())) {
    handle_ = vcl::Session().RegisterConnection(*connection_);
    database_.SetDatabaseName("Data_Base");
    database_.SetHandle(handle_);
    raw_ = PQconnectdb(server->Address().c_str());
    if (PQstatus(raw_) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(raw_));
    RawCommand(
        "CREATE TABLE item (id numeric(10), nome varchar(40), preco numeric(12,2), qtd numeric(10), grupo varchar(20));"
        "CREATE TABLE novo (id numeric(10), nome varchar(40), preco numeric(12,2), qtd numeric(10), grupo varchar(20));"
        "INSERT INTO item SELECT i, 'Produto ' || i, i * 0.25, i % 97, CASE WHEN i % 2 = 1 THEN 'Bovinos' ELSE "
        "'Suinos' END FROM generate_series(1, " +
        std::to_string(kWalkRows) + ") i; ANALYZE item");
  }
  ~BenchDatabase() {
    PQfinish(raw_);
    database_.SetHandle(nullptr);
    vcl::Session().UnregisterConnection(handle_);
  }

  void RawCommand(const std::string& sql) {
    PGresult* result = PQexec(raw_, sql.c_str());
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
    PQclear(result);
    if (!ok) throw std::runtime_error(PQerrorMessage(raw_));
  }

  vcl::TDatabase& Database() { return database_; }
  PGconn* Raw() { return raw_; }

 private:
  std::unique_ptr<vcl::IDriverConnection> connection_;
  vcl::hDBIDb handle_ = nullptr;
  vcl::TDatabase database_;
  PGconn* raw_ = nullptr;
};

BenchDatabase& Bench() {
  static BenchDatabase bench;
  return bench;
}

const char* const kWalkSql = "SELECT ID, NOME, PRECO, QTD, GRUPO FROM ITEM";
const char* const kRawWalkSql = "SELECT id, nome, preco, qtd, grupo FROM item";

// Heap bytes per row at the highest while libpq reads the walked table's whole result.
double RawPeakBytesPerRow() {
  const kovra::bench::THeapPeak peak;
  PQclear(PQexec(Bench().Raw(), kRawWalkSql));
  return static_cast<double>(peak.Bytes()) / kWalkRows;
}

// Heap bytes per row at the highest while a query on the walked table opens: the rows as the dataset keeps them,
// and what the driver holds of them meanwhile.
double OpenPeakBytesPerRow() {
  vcl::TQuery query;
  query.SetDatabaseName("Data_Base");
  query.SQL().Add(kWalkSql);
  const kovra::bench::THeapPeak peak;
  query.Open();
  return static_cast<double>(peak.Bytes()) / kWalkRows;
}

// libpq's own loop as a client program writes it: the whole result, each number read from its text.
void RawWalk(benchmark::State& state) {
  PGconn* raw = Bench().Raw();
  state.counters["open_peak_bytes_per_row"] = RawPeakBytesPerRow();
  std::size_t peak = 0;
  for (auto _ : state) {
    const std::size_t before = kovra::bench::HeapInUse();
    PGresult* result = PQexec(raw, kRawWalkSql);
    peak = kovra::bench::HeapInUse() - before;
    double sum = 0;
    std::size_t chars = 0;
    const int rows = PQntuples(result);
    for (int row = 0; row < rows; ++row) {
      chars += std::string(PQgetvalue(result, row, 1), static_cast<std::size_t>(PQgetlength(result, row, 1))).size();
      chars += std::string(PQgetvalue(result, row, 4), static_cast<std::size_t>(PQgetlength(result, row, 4))).size();
      for (const int column : {0, 2, 3}) sum += std::strtod(PQgetvalue(result, row, column), nullptr);
    }
    PQclear(result);
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(chars);
  }
  state.counters["read_bytes_per_row"] = static_cast<double>(peak) / kWalkRows;
  state.SetItemsProcessed(state.iterations() * kWalkRows);
}
BENCHMARK(RawWalk)->Unit(benchmark::kMillisecond);

void QueryWalk(benchmark::State& state) {
  Bench();
  state.counters["open_peak_bytes_per_row"] = OpenPeakBytesPerRow();
  kovra::bench::MeasureQueryWalk(state, kWalkSql, kWalkRows);
}
BENCHMARK(QueryWalk)->Unit(benchmark::kMillisecond);

void ClearNewRows() { Bench().RawCommand("TRUNCATE novo"); }

// One prepared INSERT, its parameters as text, in one transaction.
void RawInserts(benchmark::State& state) {
  PGconn* raw = Bench().Raw();
  PQclear(PQprepare(raw, "novo_insert", "INSERT INTO novo (id, nome, preco, qtd, grupo) VALUES ($1, $2, $3, $4, $5)", 5,
                    nullptr));
  for (auto _ : state) {
    Bench().RawCommand("BEGIN");
    for (int i = 1; i <= kInsertRows; ++i) {
      const std::string id = std::to_string(i), nome = "Novo " + std::to_string(i),
                        preco = std::to_string(i * 0.5), qtd = std::to_string(i % 7);
      const char* values[] = {id.c_str(), nome.c_str(), preco.c_str(), qtd.c_str(), "Bovinos"};
      PGresult* result = PQexecPrepared(raw, "novo_insert", 5, values, nullptr, nullptr, 0);
      if (PQresultStatus(result) != PGRES_COMMAND_OK) state.SkipWithError(PQerrorMessage(raw));
      PQclear(result);
    }
    Bench().RawCommand("COMMIT");
    state.PauseTiming();
    ClearNewRows();
    state.ResumeTiming();
  }
  PQclear(PQexec(raw, "DEALLOCATE novo_insert"));
  state.SetItemsProcessed(state.iterations() * kInsertRows);
}
BENCHMARK(RawInserts)->Unit(benchmark::kMillisecond);

void CachedInserts(benchmark::State& state) {
  kovra::bench::MeasureCachedInserts(state, Bench().Database(), kInsertRows, [] { ClearNewRows(); });
}
BENCHMARK(CachedInserts)->Unit(benchmark::kMillisecond);

}  // namespace

// Ours and raw interleaved, repeated, by default: the server's own work varies from one second to the next. Flags
// given on the command line come later and win.
int main(int argc, char** argv) {
  std::vector<char*> args{argv[0], const_cast<char*>("--benchmark_enable_random_interleaving=true"),
                          const_cast<char*>("--benchmark_repetitions=5")};
  args.insert(args.end(), argv + 1, argv + argc);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  ThrowAwayServer started;
  if (!started.Started()) {
    std::cerr << "postgres_bench: no PostgreSQL server could be started (scripts/pg-cluster; the server packages come "
                 "from scripts/install-deps): nothing measured\n";
    return 0;
  }
  server = &started;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
