/*
 * Runs a statement's text on a named database of the session. Params reparses parameter names only
 * when the text differs from the last parsed copy. PreparedStatement keeps a driver statement for
 * as long as the database object and the text stay the same, and registers the query as a client
 * of the database it prepared on. Every Open and ExecSQL binds all parameters again before
 * executing. The copies parsedSql_, preparedSql_ and openedSql_ are each compared with sql_ to
 * notice edits.
 */
#include "platform/data/Query.h"

#include "platform/core/Exceptions.h"
#include "platform/data/Database.h"

namespace vcl {

TQuery::~TQuery() {
  // The statement is released before the query leaves the database's client list; ForgetDatabase
  // keeps the same order.
  Close();  // data-aware controls still bound learn that it is gone
  statement_.reset();
  AttachTo(nullptr);
}

void TQuery::SetDatabaseName(const std::string& name) {
  if (name == databaseName_) return;
  if (Active()) throw EDatabaseError(Name() + (Name().empty() ? "" : ": ") + "Cannot perform this operation on an open dataset");
  // The prepared statement belongs to the old database's connection; database_ stays null until
  // the next prepare.
  UnPrepare();
  AttachTo(nullptr);
  databaseName_ = name;
}

TDatabase* TQuery::Database() const { return Session().FindDatabase(databaseName_); }

const TFormatSettings& TQuery::FormatSettings() const {
  // Prefers the database the query is attached to, then one found by name, then the dataset's own
  // settings.
  const TDatabase* database = database_ ? database_ : Database();
  return database ? database->FormatSettings() : TDataSet::FormatSettings();
}

TDatabase& TQuery::FindDatabaseOrFail() const {
  TDatabase* database = Database();
  if (!database) throw EDatabaseError("Database '" + databaseName_ + "' not found");
  return *database;
}

TParams& TQuery::Params() {
  if (sql_ != parsedSql_) {
    params_.Rebuild(ParseParamNames(sql_.Text()));
    parsedSql_ = sql_;
  }
  return params_;
}

void TQuery::AttachTo(TDatabase* database) {
  if (database == database_) return;
  if (database_) database_->RemoveClient(*this);
  database_ = database;
  if (database_) database_->AddClient(*this);
}

IDriverStatement& TQuery::PreparedStatement() {
  TDatabase& database = FindDatabaseOrFail();
  IDriverConnection& connection = database.Connection();
  // Reuse needs the same database object and the same text; a renamed target or edited text
  // prepares anew, and the old statement is dropped first.
  if (statement_ && database_ == &database && preparedSql_ == sql_) return *statement_;
  statement_.reset();
  AttachTo(&database);
  statement_ = connection.Prepare(sql_.Text());
  preparedSql_ = sql_;
  return *statement_;
}

void TQuery::Prepare() { PreparedStatement(); }

void TQuery::UnPrepare() { statement_.reset(); }

void TQuery::BindParams(IDriverStatement& statement) {
  TParams& params = Params();
  for (int i = 0; i < params.Count(); ++i) {
    const TParam& param = params[i];
    // Names come from the text, so each parameter occurs in it. One never given a value stops the
    // run before anything executes; a cleared one binds Null.
    if (!param.Bound()) throw EDatabaseError("No value for parameter '" + param.Name() + "'");
    statement.Bind(param.Name(), param.BindValue());
  }
}

void TQuery::ExecSQL() {
  IDriverStatement& statement = PreparedStatement();
  BindParams(statement);
  statement.Execute();
  // Updated only when execution succeeded.
  rowsAffected_ = statement.RowsAffected();
}

void TQuery::OpenCursor() {
  IDriverStatement& statement = PreparedStatement();
  BindParams(statement);
  statement.Execute();
  // This check follows execution, so a statement without a result set has already run when it is
  // refused.
  if (statement.ColumnCount() == 0) throw EDatabaseError("The statement returns no result set; run it with ExecSQL");
  LoadResult(statement);
  openedSql_ = sql_;
}

// An empty copy differs from any non-empty text, so CursorStale reports a closed cursor as stale.
void TQuery::CloseCursor() { openedSql_.Clear(); }

// Looks the database up by name each time, not through database_.
IDriverConnection& TQuery::UpdateConnection() { return FindDatabaseOrFail().Connection(); }

void TQuery::ForgetDatabase() {
  Close();
  statement_.reset();
  AttachTo(nullptr);
}

}  // namespace vcl
