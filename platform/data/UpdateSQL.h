#pragma once

#include "platform/core/StringList.h"

namespace vcl {

enum TUpdateKind { ukModify, ukInsert, ukDelete };

// The statements that write a dataset's cached changes. A parameter :COLUMN takes the value the
// record is written with, :OLD_COLUMN the value as it was read. RefreshSQL, when given, is a query
// with the same parameters that reads an applied row back, so that the record shows what the
// database made of it (defaults, joined descriptions); its columns replace the fields of the same name.
class TUpdateSQL {
 public:
  TStringList& ModifySQL() { return modifySQL_; }
  TStringList& InsertSQL() { return insertSQL_; }
  TStringList& DeleteSQL() { return deleteSQL_; }
  TStringList& RefreshSQL() { return refreshSQL_; }
  TStringList& SQL(TUpdateKind kind) {
    return kind == ukModify ? modifySQL_ : (kind == ukInsert ? insertSQL_ : deleteSQL_);
  }

 private:
  TStringList modifySQL_;
  TStringList insertSQL_;
  TStringList deleteSQL_;
  TStringList refreshSQL_;
};

}  // namespace vcl
