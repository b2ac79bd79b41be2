#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/sqlite/OracleTranslator.h"

namespace vcl::sqlite {

class SqliteSession;

// Oracle sequences kept in the table SYS__SEQUENCES (NAME, LAST_VALUE, INCREMENT_BY) of the file.
// A drawn number is written inside the caller's transaction, so a rollback (or a failed statement)
// would undo it; the connection therefore remembers the highest number it drew from each sequence
// and writes those marks back after every rollback and failed statement, before its lock on the
// file is released. So a number once drawn is never handed out again.
class Sequences {
 public:
  explicit Sequences(SqliteSession& session) : session_(session) {}

  void Create(const SequenceDefinition& definition);
  void Drop(const std::string& name);
  std::int64_t Next(const std::string& name);
  std::int64_t Current(const std::string& name) const;
  std::uint64_t Draws() const { return draws_; }
  bool HasDrawn() const { return !highest_.empty(); }
  void WriteBackDrawn();

 private:
  SqliteSession& session_;
  std::map<std::string, std::int64_t> highest_;  // per sequence: the last number this connection drew
  std::uint64_t draws_ = 0;
};

}  // namespace vcl::sqlite
