#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/StringList.h"
#include "platform/data/DataSet.h"
#include "platform/data/Params.h"

namespace vcl {

class TDatabase;

// A statement of Oracle text, run on the database of the default session whose name it gives.
// Its parameters follow the text; their values are bound again on every Open and ExecSQL.
class TQuery : public TDataSet {
 public:
  TQuery() = default;
  ~TQuery() override;

  const std::string& DatabaseName() const { return databaseName_; }
  // Refused while open.
  void SetDatabaseName(const std::string& name);
  // The database of that name in the session, if there is one.
  TDatabase* Database() const;

  // The statement's lines. A change is seen by the next Params, Open, Prepare or ExecSQL; an open
  // query whose text changed runs again when it is opened.
  TStringList& SQL() { return sql_; }
  const TStringList& SQL() const { return sql_; }

  TParams& Params();
  int ParamCount() { return Params().Count(); }
  TParam& ParamByName(std::string_view name) { return Params().ParamByName(name); }

  void Prepare();
  void UnPrepare();
  bool Prepared() const { return statement_ != nullptr; }
  // Runs a statement that returns no rows (DML, an anonymous block).
  void ExecSQL();
  std::int64_t RowsAffected() const { return rowsAffected_; }

  // Those of its database.
  const TFormatSettings& FormatSettings() const override;

 protected:
  void OpenCursor() override;
  void CloseCursor() override;
  bool CursorStale() const override { return sql_ != openedSql_; }
  IDriverConnection& UpdateConnection() override;

 private:
  friend class TDatabase;
  TDatabase& FindDatabaseOrFail() const;
  IDriverStatement& PreparedStatement();
  void BindParams(IDriverStatement& statement);
  void AttachTo(TDatabase* database);
  void ForgetDatabase();

  std::string databaseName_;
  TStringList sql_;
  TStringList parsedSql_;
  TParams params_;
  TStringList openedSql_;
  std::unique_ptr<IDriverStatement> statement_;
  TStringList preparedSql_;
  TDatabase* database_ = nullptr;  // the database that holds this query as a client
  std::int64_t rowsAffected_ = 0;
};

}  // namespace vcl
