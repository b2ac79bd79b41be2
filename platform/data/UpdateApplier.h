#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/core/Variant.h"
#include "platform/data/DataSet.h"
#include "platform/data/Driver.h"
#include "platform/data/RowStore.h"
#include "platform/data/UpdateSQL.h"

namespace vcl {

// Writes the cached changes of one ApplyUpdates: each statement of the update object is prepared
// once, on first use, and run for every record of its kind.
class TUpdateApplier {
 public:
  TUpdateApplier(TUpdateSQL& updateObject, IDriverConnection& connection, const TDataSet& dataSet);

  // Runs the statement for a record's change; it must change exactly one row.
  // `old` is empty for an inserted record.
  void Apply(TUpdateStatus status, TStoredRow values, TStoredRow old);

  bool RefreshesRows() const { return !updateObject_.RefreshSQL().IsEmpty(); }
  // Reads the applied row back into fresh, which holds the record's values; false when the refresh
  // query finds no row.
  bool Refresh(std::vector<Variant>& fresh, TStoredRow values, TStoredRow old);

 private:
  // Where a parameter's value comes from: a field's new value or its value as read.
  struct Source {
    int param;  // its position in the prepared statement, -1 when the statement does not use it
    int field;
    bool old;
  };
  struct Prepared {
    std::unique_ptr<IDriverStatement> statement;
    std::vector<Source> sources;
    std::vector<int> columnFields;  // for the refresh query: the field each column goes to, or -1
  };

  Prepared& Statement(int slot, TStringList& sql);
  void Bind(Prepared& prepared, TStoredRow values, TStoredRow old);

  TUpdateSQL& updateObject_;
  IDriverConnection& connection_;
  const TDataSet& dataSet_;
  std::array<Prepared, 4> prepared_;  // modify, insert, delete, refresh
};

}  // namespace vcl
