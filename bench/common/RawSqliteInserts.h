#pragma once

#include <sqlite3.h>

#include <stdexcept>
#include <string>

#include "bench/common/CachedInserts.h"

// The raw SQLite C API beside the cached inserts: the same new rows bound into one prepared INSERT into NOVO, in
// one transaction, as a program on SQLite alone writes them.
namespace kovra::bench {

inline constexpr const char* kRawInsertSql = "INSERT INTO NOVO (ID, NOME, PRECO, QTD, GRUPO) VALUES (?, ?, ?, ?, ?)";

// Inserts rows 1 to `rows` through `insert`, prepared on `db` from kRawInsertSql.
inline void InsertRawRows(sqlite3* db, sqlite3_stmt* insert, int rows) {
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  for (int i = 1; i <= rows; ++i) {
    const std::string nome = NewRowName(i);
    sqlite3_bind_double(insert, 1, i);
    sqlite3_bind_text(insert, 2, nome.c_str(), static_cast<int>(nome.size()), SQLITE_TRANSIENT);
    sqlite3_bind_double(insert, 3, i * 0.5);
    sqlite3_bind_double(insert, 4, i % 7);
    sqlite3_bind_text(insert, 5, "Bovinos", -1, SQLITE_STATIC);
    if (sqlite3_step(insert) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
    sqlite3_reset(insert);
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

}  // namespace kovra::bench
