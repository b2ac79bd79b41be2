// The dataset beside the libraries an application could read the same database with, on one table shape, in one
// process: the raw SQLite C API, Qt SQL (QSqlQuery, QSqlQueryModel over Qt's own SQLite driver) and SOCI's
// SQLite back end. Each reads every field of a 100,000-row result, writes 1,000 rows in one transaction, and says
// how many heap bytes it holds per row read. Each peer opens its own connection to the same file, as it ships.
// Run with --benchmark_enable_random_interleaving=true so that the machine's load falls on every peer alike;
// bench/peers/measure gives the ratios by time and by callgrind's instruction counts.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QVariant>
#include <soci/soci.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/common/CachedInserts.h"
#include "bench/common/QtApplication.h"
#include "bench/common/QueryWalk.h"
#include "bench/common/RawSqliteInserts.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "tests/support/TestDatabase.h"

// SOCI's SQLite back end, as soci/sqlite3/soci-sqlite3.h declares it: that header wraps sqlite3.h in a namespace
// of its own, which cannot sit beside the raw API used here.
namespace soci {
extern "C" backend_factory const* factory_sqlite3();
}

namespace {

constexpr int kWalkRows = 100000;
constexpr int kInsertRows = 1000;

const char* const kWalkSql = "SELECT ID, NOME, PRECO, QTD, GRUPO FROM ITEM";

// A row as an application holding the result in its own structures keeps it.
struct Item {
  double id = 0;
  std::string nome;
  double preco = 0;
  double qtd = 0;
  std::string grupo;
};

// The work a walk does with each row, alike for every peer: numbers summed, texts copied and counted.
struct WalkTotals {
  double sum = 0;
  std::size_t chars = 0;
};

// Heap bytes held per row read since `before`. Each peer's is taken once, after a first walk has filled its
// connection's page cache (which would count otherwise) and before any repetition leaves the allocator otherwise.
double HeapPerRow(std::size_t before) {
  return static_cast<double>(kovra::bench::HeapInUse() - before) / kWalkRows;
}

// Everything a measured run does goes through here, so that callgrind counts it alone
// (--collect-atstart=no --toggle-collect='*Measured*') and not the set-up or the warm-up run before it.
[[gnu::noinline]] void Measured(const std::function<void()>& work) { work(); }

// The test database with the walked table, filled straight through SQLite, and each peer's connection to it.
class PeerDatabase {
 public:
  PeerDatabase() {
    // Opened as the driver opens its connections, so that raw and ours differ only by the layers compared.
    if (sqlite3_open_v2(Path().c_str(), &raw_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
      throw std::runtime_error("cannot open the bench file");
    // Made through SQLite itself, without the checks of Oracle's types that our driver adds to its tables (the
    // peers could not write a table whose checks call our functions); every peer reads the declared types alike.
    RawExec("CREATE TABLE ITEM (ID NUMBER(10), NOME VARCHAR2(40), PRECO NUMBER(12,2), QTD NUMBER(10), GRUPO VARCHAR2(20))");
    RawExec("CREATE TABLE NOVO (ID NUMBER(10), NOME VARCHAR2(40), PRECO NUMBER(12,2), QTD NUMBER(10), GRUPO VARCHAR2(20))");
    RawExec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
        "INSERT INTO ITEM SELECT i, 'Produto ' || i, i * 0.25, i % 97, CASE i % 2 WHEN 1 THEN 'Bovinos' ELSE 'Suinos' END "
        "FROM n");
    qt_ = QSqlDatabase::addDatabase("QSQLITE", "peer_bench");
    qt_.setDatabaseName(QString::fromStdString(Path()));
    if (!qt_.open()) throw std::runtime_error("Qt SQL cannot open the bench file");
    soci_.open(*soci::factory_sqlite3(), "db=" + Path());
  }

  ~PeerDatabase() {
    qt_.close();
    sqlite3_close(raw_);
  }

  void RawExec(const char* sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(raw_, sql, nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    if (rc != SQLITE_OK) throw std::runtime_error(message);
  }
  void ClearNewRows() { RawExec("DELETE FROM NOVO"); }

  std::string Path() const { return database_.Path().string(); }
  sqlite3* Raw() { return raw_; }
  QSqlDatabase& Qt() { return qt_; }
  soci::session& Soci() { return soci_; }
  vcl::TDatabase& Ours() { return database_.Database(); }

 private:
  vcl::test::TestDatabase database_{"peer_bench"};
  sqlite3* raw_ = nullptr;
  QSqlDatabase qt_;
  soci::session soci_;
};

PeerDatabase& Peers() {
  kovra::bench::StartQtApplication("peer_bench");
  static PeerDatabase peers;
  return peers;
}

// Runs the work once unmeasured, so that every peer starts with the file's pages and its statements cached,
// then once per iteration.
void Run(benchmark::State& state, int rows, const std::function<void()>& work) {
  work();
  for (auto _ : state) Measured(work);
  state.SetItemsProcessed(state.iterations() * rows);
}

// The same for the inserts, the table written emptied again (`clear`) after each run, unmeasured.
void RunInserts(benchmark::State& state, const std::function<void()>& work, const std::function<void()>& clear) {
  work();
  clear();
  for (auto _ : state) {
    Measured(work);
    state.PauseTiming();
    clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kInsertRows);
}

// The walk of a peer whose rows an application would hold in its own structure: `walkInto` adds each row to the
// totals and, given a vector, keeps it there. The bytes held are taken once per peer (one instance of this each).
template <void (*walkInto)(WalkTotals&, std::vector<Item>*)>
void WalkHoldingItems(benchmark::State& state) {
  WalkTotals totals;
  walkInto(totals, nullptr);
  static const double heldBytes = [&totals] {
    std::vector<Item> held;
    held.reserve(kWalkRows);  // the rows' own size, not the vector's growth
    const std::size_t before = kovra::bench::HeapInUse() - kWalkRows * sizeof(Item);
    walkInto(totals, &held);
    return HeapPerRow(before);
  }();
  state.counters["heap_bytes_per_row"] = heldBytes;
  Run(state, kWalkRows, [&] { walkInto(totals, nullptr); });
  benchmark::DoNotOptimize(totals);
}

// --- raw sqlite3 ---

void RawWalkInto(WalkTotals& totals, std::vector<Item>* held) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(Peers().Raw(), kWalkSql, -1, &statement, nullptr);
  while (sqlite3_step(statement) == SQLITE_ROW) {
    Item item;
    item.id = sqlite3_column_double(statement, 0);
    item.nome.assign(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)),
                     static_cast<std::size_t>(sqlite3_column_bytes(statement, 1)));
    item.preco = sqlite3_column_double(statement, 2);
    item.qtd = sqlite3_column_double(statement, 3);
    item.grupo.assign(reinterpret_cast<const char*>(sqlite3_column_text(statement, 4)),
                      static_cast<std::size_t>(sqlite3_column_bytes(statement, 4)));
    totals.sum += item.id + item.preco + item.qtd;
    totals.chars += item.nome.size() + item.grupo.size();
    if (held) held->push_back(std::move(item));
  }
  sqlite3_finalize(statement);
}

void Walk_Raw(benchmark::State& state) { WalkHoldingItems<RawWalkInto>(state); }
BENCHMARK(Walk_Raw)->Unit(benchmark::kMillisecond);

void Insert_Raw(benchmark::State& state) {
  sqlite3* db = Peers().Raw();
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, kovra::bench::kRawInsertSql, -1, &insert, nullptr);
  RunInserts(state, [&] { kovra::bench::InsertRawRows(db, insert, kInsertRows); }, [] { Peers().ClearNewRows(); });
  sqlite3_finalize(insert);
}
BENCHMARK(Insert_Raw)->Unit(benchmark::kMillisecond);

// --- Qt SQL ---

void QtWalkInto(QSqlQuery& query, WalkTotals& totals) {
  query.exec(kWalkSql);
  while (query.next()) {
    totals.sum += query.value(0).toDouble() + query.value(2).toDouble() + query.value(3).toDouble();
    totals.chars += static_cast<std::size_t>(query.value(1).toString().size() + query.value(4).toString().size());
  }
}

void Walk_QtSql(benchmark::State& state) {
  WalkTotals totals;
  QSqlQuery query(Peers().Qt());
  query.setForwardOnly(true);
  QtWalkInto(query, totals);
  static const double heldBytes = [] {
    // What a Qt view holds: the model with every row fetched.
    const std::size_t before = kovra::bench::HeapInUse();
    QSqlQueryModel model;
    model.setQuery(kWalkSql, Peers().Qt());
    while (model.canFetchMore()) model.fetchMore();
    return HeapPerRow(before);
  }();
  state.counters["heap_bytes_per_row"] = heldBytes;
  Run(state, kWalkRows, [&] { QtWalkInto(query, totals); });
  benchmark::DoNotOptimize(totals);
}
BENCHMARK(Walk_QtSql)->Unit(benchmark::kMillisecond);

void Insert_QtSql(benchmark::State& state) {
  QSqlDatabase& db = Peers().Qt();
  QSqlQuery insert(db);
  insert.prepare(kovra::bench::kRawInsertSql);
  const QString grupo = QStringLiteral("Bovinos");
  const auto work = [&] {
    db.transaction();
    for (int i = 1; i <= kInsertRows; ++i) {
      insert.bindValue(0, double(i));
      insert.bindValue(1, QString::fromStdString(kovra::bench::NewRowName(i)));
      insert.bindValue(2, i * 0.5);
      insert.bindValue(3, double(i % 7));
      insert.bindValue(4, grupo);
      insert.exec();
    }
    db.commit();
  };
  RunInserts(state, work, [] { Peers().ClearNewRows(); });
}
BENCHMARK(Insert_QtSql)->Unit(benchmark::kMillisecond);

// --- SOCI, typed into() and use() ---

void SociWalkInto(WalkTotals& totals, std::vector<Item>* held) {
  Item item;
  soci::statement select = (Peers().Soci().prepare << kWalkSql, soci::into(item.id), soci::into(item.nome),
                            soci::into(item.preco), soci::into(item.qtd), soci::into(item.grupo));
  select.execute();
  while (select.fetch()) {
    totals.sum += item.id + item.preco + item.qtd;
    totals.chars += item.nome.size() + item.grupo.size();
    if (held) held->push_back(item);
  }
}

void Walk_Soci(benchmark::State& state) { WalkHoldingItems<SociWalkInto>(state); }
BENCHMARK(Walk_Soci)->Unit(benchmark::kMillisecond);

void Insert_Soci(benchmark::State& state) {
  soci::session& sql = Peers().Soci();
  Item item;
  item.grupo = "Bovinos";
  soci::statement insert = (sql.prepare << "INSERT INTO NOVO (ID, NOME, PRECO, QTD, GRUPO) VALUES "
                                           "(:id, :nome, :preco, :qtd, :grupo)",
                            soci::use(item.id), soci::use(item.nome), soci::use(item.preco), soci::use(item.qtd),
                            soci::use(item.grupo));
  const auto work = [&] {
    soci::transaction transaction(sql);
    for (int i = 1; i <= kInsertRows; ++i) {
      item.id = i;
      item.nome = kovra::bench::NewRowName(i);
      item.preco = i * 0.5;
      item.qtd = i % 7;
      insert.execute(true);
    }
    transaction.commit();
  };
  RunInserts(state, work, [] { Peers().ClearNewRows(); });
}
BENCHMARK(Insert_Soci)->Unit(benchmark::kMillisecond);

// --- ours: TQuery, cached inserts applied through TUpdateSQL ---

// The five known columns into the totals, as every peer here reads them; the drivers' own benchmarks walk any
// columns by their type instead (bench/common/QueryWalk.h).
void OursWalkOnce(vcl::TQuery& query, WalkTotals& totals) {
  query.Open();
  const vcl::TField& id = query.FieldByName("ID");
  const vcl::TField& nome = query.FieldByName("NOME");
  const vcl::TField& preco = query.FieldByName("PRECO");
  const vcl::TField& qtd = query.FieldByName("QTD");
  const vcl::TField& grupo = query.FieldByName("GRUPO");
  for (query.First(); !query.Eof(); query.Next()) {
    totals.sum += id.AsFloat() + preco.AsFloat() + qtd.AsFloat();
    totals.chars += nome.AsString().size() + grupo.AsString().size();
  }
  query.Close();
}

void Walk_Ours(benchmark::State& state) {
  Peers();  // "Data_Base" is attached with the file
  vcl::TQuery query;
  query.SetDatabaseName("Data_Base");
  query.SQL().Add(kWalkSql);
  WalkTotals totals;
  OursWalkOnce(query, totals);
  static const double heldBytes = kovra::bench::BytesPerReadRow(kWalkSql, kWalkRows);
  state.counters["heap_bytes_per_row"] = heldBytes;
  Run(state, kWalkRows, [&] { OursWalkOnce(query, totals); });
  benchmark::DoNotOptimize(totals);
}
BENCHMARK(Walk_Ours)->Unit(benchmark::kMillisecond);

void Insert_Ours(benchmark::State& state) {
  vcl::TDatabase& database = Peers().Ours();
  vcl::TUpdateSQL update;
  vcl::TQuery query;
  kovra::bench::CacheInsertsIntoNovo(query, update);
  const auto work = [&] {
    query.Open();
    kovra::bench::AppendNewRows(query, kInsertRows);
    kovra::bench::ApplyInOneTransaction(database, query);
  };
  RunInserts(state, work, [&] {
    query.Close();
    Peers().ClearNewRows();
  });
}
BENCHMARK(Insert_Ours)->Unit(benchmark::kMillisecond);

}  // namespace
