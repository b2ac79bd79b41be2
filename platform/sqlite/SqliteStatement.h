#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/data/Driver.h"
#include "platform/data/RowSource.h"
#include "platform/sqlite/OracleTranslator.h"
#include "platform/sqlite/SqliteValues.h"

namespace vcl::sqlite {

class SqliteSession;

// One prepared Oracle statement. A query keeps its first row fetched from Execute on, so that its
// errors surface in Execute and expression columns are typed from their first value.
class SqliteStatement final : public IDriverStatement, public IDriverRowSource {
 public:
  SqliteStatement(std::shared_ptr<SqliteSession> session, std::shared_ptr<const Translation> translation);
  ~SqliteStatement() override;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  void Bind(std::string_view name, const Variant& value) override;
  int ParamIndex(std::string_view name) const override;
  void BindNull(int index) override { SetBoundNull(BoundAt(index)); }
  void BindInteger(int index, std::int64_t value) override { SetBoundInteger(BoundAt(index), value); }
  void BindNumber(int index, double value) override { SetBoundNumber(BoundAt(index), value); }
  void BindText(int index, std::string_view value) override { SetBoundText(BoundAt(index), value); }
  void BindDate(int index, TDateTime value) override { SetBoundDate(BoundAt(index), value); }
  void BindBlob(int index, std::string_view bytes) override { SetBoundBlob(BoundAt(index), bytes); }
  void Execute() override;
  bool Fetch() override;
  int ColumnCount() const override { return static_cast<int>(columns_.size()); }
  const TColumnInfo& Column(int index) const override;
  Variant Value(int index) const override;
  void ReadRow(TRowStore& rows, std::uint32_t slot) const override;
  std::int64_t RowsAffected() const override { return rowsAffected_; }

 private:
  void PrepareParts();
  void ReleaseParts() noexcept;
  void MapParams();
  std::size_t SlotOf(std::string_view name);
  // The value of a parameter by position, marked as bound.
  BoundValue& BoundAt(int index) {
    const auto slot = static_cast<std::size_t>(index);
    if (index < 0 || slot >= paramValues_.size()) BadParamIndex();
    paramBound_[slot] = true;
    return paramValues_[slot];
  }
  [[noreturn]] static void BadParamIndex();
  void BindPart(std::size_t index);
  void ExecuteQuery();
  void ExecuteBlock();
  void ExecuteDdl();
  void RunDdlParts();
  void SetRole();
  std::int64_t RunToEnd(std::size_t index);
  void DescribeColumns();
  void FinishQuery();
  template <typename Sink>
  void DeliverValue(int index, Sink&& sink) const;

  std::shared_ptr<SqliteSession> session_;
  std::shared_ptr<const Translation> translation_;
  std::vector<sqlite3_stmt*> statements_;  // one per part, prepared lazily for DDL
  // Each parameter name once (upper case, as the parts name them), with its value and whether it
  // was bound; partSlots_[p][i] is the slot of the part's ?i+1. Resolved once, so that binding a
  // row of values neither allocates nor searches a map.
  std::vector<std::string> paramNames_;
  std::vector<BoundValue> paramValues_;
  std::vector<char> paramBound_;
  // INSERT, UPDATE, DELETE and blocks run to their end inside Execute, so SQLite may read their
  // texts in place instead of copying them; a query keeps its values copied, since it is still
  // read while new values may be bound.
  bool bindsTextInPlace_ = false;
  std::vector<std::vector<std::size_t>> partSlots_;
  std::size_t nextSlot_ = 0;  // callers bind in the same order on every row: look here first
  std::vector<TColumnInfo> columns_;
  // For each column declared DATE, its Oracle name, to say which column holds a value that is no date.
  std::vector<std::string> dateColumns_;
  bool rowPending_ = false;  // Execute fetched the first row and Fetch has not handed it out yet
  bool atEnd_ = true;
  std::int64_t rowsAffected_ = 0;
};

}  // namespace vcl::sqlite
