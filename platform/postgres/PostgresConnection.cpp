#include "platform/postgres/PostgresConnection.h"

#include <libpq-fe.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/StrUtils.h"
#include "platform/data/RowSource.h"
#include "platform/postgres/PostgresErrors.h"
#include "platform/postgres/PostgresFormats.h"
#include "platform/postgres/PostgresTranslator.h"
#include "platform/postgres/PostgresValues.h"

namespace vcl::postgres {
namespace {

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

Result Wrap(PGresult* result) { return Result(result, &PQclear); }

bool Succeeded(const PGresult* result) {
  const auto status = PQresultStatus(result);
  return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

// Computes Oracle's || (NULLs left out, numbers written as Oracle writes them,
// with the session's decimal character, dates as the embedded database stores
// them), UPPER and LOWER of a number or a date (Oracle turns it into text
// first), its exact division, SYSDATE on the session's clock (see kClock), ROWID
// (see the translator), and keeps the state of Oracle's packages (see
// kPackageState); the domain of CLOB columns; created once per database, under a
// lock so that workstations connecting together do not race. The decimal
// character is kept apart from the package state as ora.decimal, only when it is
// not '.', so that writing a number reads one setting and parses no package state.
constexpr const char* kSupportFunctions = R"sql(
SELECT pg_advisory_xact_lock(726413);
CREATE OR REPLACE FUNCTION public.ora_concat(VARIADIC parts text[]) RETURNS text LANGUAGE sql IMMUTABLE
  AS $$ SELECT NULLIF(array_to_string(parts, ''), '') $$;
CREATE OR REPLACE FUNCTION public.ora_text(value text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT value $$;
CREATE OR REPLACE FUNCTION public.ora_text(value numeric) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN current_setting('ora.decimal', true) > ''
              THEN pg_catalog.translate(regexp_replace(trim_scale(value)::text, '^(-?)0\.', '\1.'), '.',
                                        current_setting('ora.decimal', true))
              ELSE regexp_replace(trim_scale(value)::text, '^(-?)0\.', '\1.') END
$$;
CREATE OR REPLACE FUNCTION public.ora_text(value double precision) RETURNS text LANGUAGE sql STABLE
  AS $$ SELECT public.ora_text(value::numeric) $$;
CREATE OR REPLACE FUNCTION public.ora_text(value timestamp) RETURNS text LANGUAGE sql IMMUTABLE
  AS $$ SELECT to_char(value, 'YYYY-MM-DD HH24:MI:SS') $$;
CREATE OR REPLACE FUNCTION public.ora_div(a numeric, b numeric) RETURNS numeric LANGUAGE sql IMMUTABLE
  AS $$ SELECT a / b $$;
CREATE OR REPLACE FUNCTION public.ora_pacote(chave text) RETURNS text LANGUAGE sql STABLE
  AS $$ SELECT NULLIF(current_setting('ora.pacote', true), '')::jsonb ->> chave $$;
CREATE OR REPLACE FUNCTION public.ora_pacote_define(chave text, valor text) RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  estado jsonb := COALESCE(NULLIF(current_setting('ora.pacote', true), '')::jsonb, '{}');
BEGIN
  estado := CASE WHEN valor IS NULL THEN estado - chave ELSE estado || jsonb_build_object(chave, valor) END;
  PERFORM public.ora_pacote_restaura(estado::text);
END $$;
CREATE OR REPLACE FUNCTION public.ora_pacote_restaura(estado text) RETURNS void LANGUAGE sql AS $$
  SELECT set_config('ora.pacote', estado, false),
         set_config('ora.decimal', COALESCE(NULLIF(pg_catalog.left(NULLIF(estado, '')::jsonb
                                                                   ->> 'NLS_NUMERIC_CHARACTERS', 1), '.'), ''), false)
$$;
CREATE OR REPLACE FUNCTION public.ora_falha(mensagem text) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  RAISE EXCEPTION USING MESSAGE = mensagem, DETAIL = 'ora.pacote=' || COALESCE(current_setting('ora.pacote', true), '');
END $$;
CREATE OR REPLACE FUNCTION public.upper(value numeric) RETURNS text LANGUAGE sql STABLE
  AS $$ SELECT public.ora_text(value) $$;
CREATE OR REPLACE FUNCTION public.lower(value numeric) RETURNS text LANGUAGE sql STABLE
  AS $$ SELECT public.ora_text(value) $$;
CREATE OR REPLACE FUNCTION public.upper(value timestamp) RETURNS text LANGUAGE sql IMMUTABLE
  AS $$ SELECT public.ora_text(value) $$;
CREATE OR REPLACE FUNCTION public.lower(value timestamp) RETURNS text LANGUAGE sql IMMUTABLE
  AS $$ SELECT public.ora_text(value) $$;
CREATE OR REPLACE FUNCTION public.ora_rowid(linha tid, versao xid) RETURNS text LANGUAGE sql IMMUTABLE
  AS $$ SELECT replace(btrim(linha::text, '()'), ',', '.') || '.' || versao::text $$;
CREATE OR REPLACE FUNCTION public.ora_rowid_linha(rowid text) RETURNS tid LANGUAGE plpgsql IMMUTABLE STRICT AS $$
BEGIN
  IF rowid ~ '^[0-9]+\.[0-9]+\.[0-9]+$' THEN
    RETURN ('(' || split_part(rowid, '.', 1) || ',' || split_part(rowid, '.', 2) || ')')::tid;
  END IF;
  RAISE EXCEPTION 'ORA-01410: invalid ROWID';
EXCEPTION WHEN invalid_text_representation THEN
  RAISE EXCEPTION 'ORA-01410: invalid ROWID';
END $$;
DO $$ BEGIN CREATE DOMAIN public.ora_clob AS text; EXCEPTION WHEN duplicate_object THEN NULL; END $$;
CREATE OR REPLACE FUNCTION public.ora_sysdate() RETURNS oracle.date LANGUAGE sql STABLE
  AS $$ SELECT CAST(LOCALTIMESTAMP(0) + COALESCE(NULLIF(current_setting('ora.relogio', true), ''), '0')::integer
                    * interval '1 second' AS oracle.date) $$;
)sql";

// The state of Oracle's packages (the session's company, the findings of a failed check ...) outlives a rollback,
// where PostgreSQL's settings do not: it is kept as one setting, which the connection reads before a rollback and
// sets again after it, and which a routine failing through ora_falha carries in its error's DETAIL.
constexpr const char* kPackageState = "ora.pacote";
constexpr std::string_view kCarriedState = "ora.pacote=";

// How far, in seconds, SYSDATE on this session is from the server's clock (unset: not at all). A setting of the
// session, never of the server; like any setting a rollback takes it back, so the connection sets it again.
constexpr const char* kClock = "ora.relogio";

class PostgresConnection;

constexpr const char* kLostConnection = "ORA-03113: end-of-file on communication channel";
// The connection's prepared statements that open and release a statement's savepoint.
constexpr const char* kSavepoint = "ora_savepoint";
constexpr const char* kRelease = "ora_release";

Result Checked(PGresult* result) {
  Result checked = Wrap(result);
  if (!Succeeded(checked.get()))
    throw EDatabaseError(checked ? OracleErrorText(checked.get()) : kLostConnection);
  return checked;
}

class PostgresStatement : public IDriverStatement, public IDriverRowSource {
 public:
  PostgresStatement(PostgresConnection& connection, PostgresText text)
      : connection_(connection), text_(std::move(text)), prepared_(text_.parts.size()) {
    for (const PostgresPart& part : text_.parts)
      for (const std::string& name : part.params)
        if (std::find(names_.begin(), names_.end(), name) == names_.end()) names_.push_back(name);
  }
  ~PostgresStatement() override;

  void Bind(std::string_view name, const Variant& value) override { values_[UpperCase(name)] = ToParam(value); }
  int ParamIndex(std::string_view name) const override {
    if (!name.empty() && name.front() == ':') name.remove_prefix(1);
    const auto found = std::find(names_.begin(), names_.end(), UpperCase(name));
    return found == names_.end() ? -1 : static_cast<int>(found - names_.begin());
  }
  void BindNull(int index) override { BindAt(index, Variant::Null()); }
  void BindInteger(int index, std::int64_t value) override { BindAt(index, Variant(value)); }
  void BindNumber(int index, double value) override { BindAt(index, Variant(value)); }
  void BindText(int index, std::string_view value) override { BindAt(index, Variant(std::string(value))); }
  void BindDate(int index, TDateTime value) override { BindAt(index, Variant(value)); }
  void BindBlob(int index, std::string_view bytes) override { BindAt(index, Variant(TBlob{std::string(bytes)})); }
  void Execute() override;
  bool Fetch() override;
  int ColumnCount() const override { return static_cast<int>(columns_.size()); }
  const TColumnInfo& Column(int index) const override { return columns_.at(static_cast<std::size_t>(index)); }
  Variant Value(int index) const override;
  std::int64_t RowsAffected() const override { return rowsAffected_; }
  void ReadRow(TRowStore& rows, std::uint32_t slot) const override;

  // Another statement needs the connection while rows of this one are still on their way: the rest of them are
  // read now and kept for the fetches to come, and a failure met on the way is raised by the fetch that reaches it.
  void KeepTheRest();

 private:
  // A part prepared on the server for the types of its parameters' values.
  struct Prepared {
    std::string name;  // empty until the part first runs
    std::vector<Oid> types;
  };
  // A part's parameters as the server takes them; the texts point into values_.
  struct Call {
    std::vector<Oid> types;
    std::vector<const char*> texts;
  };

  bool IsUtility() const {
    return text_.kind == StatementKind::Ddl || text_.kind == StatementKind::CreateTemporaryTable ||
           text_.kind == StatementKind::CreateTrigger;
  }
  void RunUtility();
  Call CallOf(std::size_t part);
  void Send(const std::vector<Call>& calls);
  void Receive();
  Result NextResult();
  Result NextRows();
  Result MoreRows();
  Result EndExchange();
  void FinishExchange();
  [[noreturn]] void Fail(Result failed);
  [[noreturn]] void Raise(Result failed);
  void Discard();
  void DescribeColumns();
  const PGresult* CurrentRow() const;
  void SetRole();
  void BindAt(int index, const Variant& value) {
    if (index < 0 || static_cast<std::size_t>(index) >= names_.size())
      throw EDatabaseError("ORA-01036: illegal variable name/number");
    Bind(names_[static_cast<std::size_t>(index)], value);
  }

  PostgresConnection& connection_;
  PostgresText text_;
  std::vector<Prepared> prepared_;
  std::vector<Prepared> preparing_;  // per part, what it is being prepared as in the exchange under way
  std::vector<std::string> names_;   // each parameter name once, in the order the text first gives it
  std::map<std::string, ParamValue> values_;
  bool savepoint_ = false;  // the exchange under way stands in a savepoint of its own
  bool streaming_ = false;  // rows of the query are still on their way from the server
  Result current_{nullptr, &PQclear};  // the rows being read: one as the server sends them, or all of them
  int row_ = -1;
  Result kept_{nullptr, &PQclear};  // rows read ahead of the fetches for another statement's sake
  std::optional<std::string> failure_;  // met while reading ahead, raised by the fetch that reaches it
  std::vector<TColumnInfo> columns_;
  std::int64_t rowsAffected_ = 0;
};

class PostgresConnection : public IDriverConnection {
 public:
  explicit PostgresConnection(PGconn* connection) : connection_(connection) {}
  ~PostgresConnection() override { PQfinish(connection_); }

  std::unique_ptr<IDriverStatement> Prepare(const std::string& sql) override {
    return std::make_unique<PostgresStatement>(*this, TranslateForPostgres(sql, temporaryTables_));
  }
  void StartTransaction() override {
    Command("BEGIN");
    inTransaction_ = true;
  }
  void Commit() override {
    if (!inTransaction_) return;
    inTransaction_ = false;
    Command("COMMIT");
  }
  void Rollback() override {
    if (!inTransaction_) return;
    inTransaction_ = false;
    const std::optional<std::string> state = PackageState();
    Command("ROLLBACK");
    if (state) SetPackageState(*state);
    if (clockOffset_) SetClockOffset(*clockOffset_);
  }
  bool InTransaction() const override { return inTransaction_; }

  void SetUp();
  void CreateTemporaryTables();

  // The connection with no statement's answer still on its way: a statement whose rows are still coming keeps the
  // rest of them first, so that another statement may run while one is read, as on Oracle.
  PGconn* Idle() {
    if (PostgresStatement* reader = std::exchange(reader_, nullptr)) reader->KeepTheRest();
    return connection_;
  }
  // The connection as it is, for the statement whose answer is on its way.
  PGconn* Server() const { return connection_; }
  void StartReading(PostgresStatement& statement) { reader_ = &statement; }
  void StopReading(const PostgresStatement& statement) {
    if (reader_ == &statement) reader_ = nullptr;
  }
  void AddTemporaryTable(const std::string& oracleName) { temporaryTables_.insert(oracleName); }
  const ExtensionTypes& Types() const { return types_; }
  std::string NextStatementName() { return "ora_" + std::to_string(++statements_); }

  // Runs the statements of one Oracle statement as Oracle does: together, and a failure undoes them only, while the
  // transaction goes on (PostgreSQL would abort the whole transaction: a savepoint stands around each statement).
  void Atomically(bool severalStatements, const std::function<void()>& run) {
    try {
      Undoable(severalStatements, run);
    } catch (...) {
      AfterUndo();
      throw;
    }
  }

  // A statement's result; a failed one that carries the package state of its routine keeps it for the rollback.
  Result CheckedStatement(PGresult* result) {
    if (result && !Succeeded(result)) NoteFailure(result);
    return Checked(result);
  }

  // Undoes a statement that failed in its exchange (PostgresStatement::Send) as Atomically does: back to its
  // savepoint inside a transaction; outside one, the exchange's implicit transaction is already undone.
  void UndoFailed(const PGresult* failure, bool savepoint) {
    if (failure) NoteFailure(failure);
    try {
      if (savepoint) Command("ROLLBACK TO SAVEPOINT ora_statement");
    } catch (...) {
      AfterUndo();
      throw;
    }
    AfterUndo();
  }

  void Command(const char* sql) { Checked(PQexec(Idle(), sql)); }

  void SetClockOffset(std::chrono::seconds offset) {
    const std::string seconds = std::to_string(offset.count());
    const char* values[] = {kClock, seconds.c_str()};
    Checked(PQexecParams(Idle(), "SELECT set_config($1, $2, false)", 2, nullptr, values, nullptr, nullptr, 0));
    clockOffset_ = offset;
  }

  // Whether a result's column is a table's column of Oracle's CLOB: the server describes it by the domain's base
  // type, text. The columns of the domain are read once, before the first query and again before the first query
  // after this session changed a table (another session's new table is seen from its next connection), so that
  // describing a result asks the server nothing.
  bool IsClob(Oid table, int column) const { return clobColumns_.count({table, column}) > 0; }
  void ForgetClobColumns() { clobColumnsRead_ = false; }
  void ReadClobColumns() {
    if (clobColumnsRead_) return;
    const char* values[] = {kClobDomain};
    Result found = Checked(PQexecParams(
        Idle(), "SELECT attrelid, attnum FROM pg_attribute WHERE atttypid = to_regtype($1) AND NOT attisdropped",
        1, nullptr, values, nullptr, nullptr, 0));
    clobColumns_.clear();
    for (int row = 0; row < PQntuples(found.get()); ++row)
      clobColumns_.insert({static_cast<Oid>(std::stoul(PQgetvalue(found.get(), row, 0))),
                           std::stoi(PQgetvalue(found.get(), row, 1))});
    clobColumnsRead_ = true;
  }

 private:
  void Undoable(bool severalStatements, const std::function<void()>& run) {
    if (inTransaction_) {
      Command("SAVEPOINT ora_statement");
      try {
        run();
      } catch (...) {
        Command("ROLLBACK TO SAVEPOINT ora_statement");
        throw;
      }
      Command("RELEASE SAVEPOINT ora_statement");
    } else if (severalStatements) {
      Command("BEGIN");
      try {
        run();
      } catch (...) {
        Command("ROLLBACK");
        throw;
      }
      Command("COMMIT");
    } else {
      run();
    }
  }

  void NoteFailure(const PGresult* failure) {
    const char* detail = PQresultErrorField(failure, PG_DIAG_MESSAGE_DETAIL);
    if (detail && std::string_view(detail).starts_with(kCarriedState))
      carriedState_ = std::string(detail + kCarriedState.size());
    undefinedFunction_ = UndefinedFunction(failure);
  }

  // What a failed statement leaves to do once it is undone: the package state its routine carried is set again, and
  // a call of an existing routine with arguments that do not fit it fails as Oracle's does.
  void AfterUndo() {
    if (carriedState_) SetPackageState(*std::exchange(carriedState_, std::nullopt));
    const std::string called = std::exchange(undefinedFunction_, {});
    if (!called.empty() && FunctionExists(called)) throw EDatabaseError(WrongArgumentsText(called));
  }

  // None when it cannot be read (a connection that broke): the rollback goes on without it.
  std::optional<std::string> PackageState() {
    const char* values[] = {kPackageState};
    Result state =
        Wrap(PQexecParams(Idle(), "SELECT current_setting($1, true)", 1, nullptr, values, nullptr, nullptr, 0));
    if (!Succeeded(state.get())) return std::nullopt;
    return PQgetvalue(state.get(), 0, 0);
  }

  // Whether the database has a function of this name ("schema.name" or "name"), whatever its arguments.
  bool FunctionExists(const std::string& function) {
    const char* values[] = {function.c_str()};
    Result found = Checked(PQexecParams(Idle(),
                                        "SELECT 1 FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace"
                                        " WHERE $1::text IN (p.proname::text, n.nspname || '.' || p.proname) LIMIT 1",
                                        1, nullptr, values, nullptr, nullptr, 0));
    return PQntuples(found.get()) > 0;
  }

  void SetPackageState(const std::string& state) {
    const char* values[] = {state.c_str()};
    Checked(PQexecParams(Idle(), "SELECT public.ora_pacote_restaura($1)", 1, nullptr, values, nullptr, nullptr, 0));
  }

  PGconn* connection_;
  ExtensionTypes types_;
  bool inTransaction_ = false;
  int statements_ = 0;
  TemporaryTables temporaryTables_;
  std::optional<std::string> carriedState_;
  std::string undefinedFunction_;  // of the last failed statement, until its rollback
  PostgresStatement* reader_ = nullptr;               // whose rows are still on their way
  std::optional<std::chrono::seconds> clockOffset_;  // once set, set again after each rollback
  std::set<std::pair<Oid, int>> clobColumns_;        // (table, column number)
  bool clobColumnsRead_ = false;
};

// This session's own table of each global temporary table the database defines.
void PostgresConnection::CreateTemporaryTables() {
  Result exists = Checked(PQexec(
      connection_, (std::string("SELECT to_regclass('") + kTemporaryTableDefinitions + "') IS NOT NULL").c_str()));
  if (std::string_view(PQgetvalue(exists.get(), 0, 0)) != "t") return;
  Result definitions = Checked(PQexec(connection_, kTemporaryTableQuery));
  for (int row = 0; row < PQntuples(definitions.get()); ++row) {
    Command(PQgetvalue(definitions.get(), row, 1));
    temporaryTables_.insert(PQgetvalue(definitions.get(), row, 0));
  }
}

// The session as the dialect needs it: orafce's names first, ISO dates, UTF-8,
// the helper functions.
void PostgresConnection::SetUp() {
  Command("SET search_path = \"$user\", public, oracle, pg_catalog");
  Command("SET DateStyle = ISO");
  Command("SET client_encoding = 'UTF8'");
  Result orafce = Wrap(PQexec(connection_,
                              "SELECT t.typname, t.oid FROM pg_type t JOIN pg_namespace n ON n.oid = "
                              "t.typnamespace "
                              "WHERE n.nspname = 'oracle' AND t.typname IN ('date', 'varchar2')"));
  if (!Succeeded(orafce.get()) || PQntuples(orafce.get()) < 2)
    throw EDatabaseError(
        "O banco de dados não tem a extensão orafce: peça ao "
        "administrador CREATE EXTENSION orafce.");
  for (int row = 0; row < PQntuples(orafce.get()); ++row) {
    const std::string name = PQgetvalue(orafce.get(), row, 0);
    const Oid oid = static_cast<Oid>(std::stoul(PQgetvalue(orafce.get(), row, 1)));
    (name == "date" ? types_.date : types_.varchar2) = oid;
  }
  CreateTemporaryTables();
  // Oracle's DUAL is a table of one row that a statement may even update, as the lists do to re-read a row through
  // their update objects ("UPDATE DUAL SET DUMMY = DUMMY" must change exactly one row); orafce's is a view. Each
  // session gets a table of its own, found before orafce's, so that no two workstations wait on one row.
  Command("CREATE TEMPORARY TABLE dual (dummy oracle.varchar2(1))");
  Command("INSERT INTO dual VALUES ('X')");
  // Each statement of a transaction stands in a savepoint of its own: parsed once, not at every statement.
  Checked(PQprepare(connection_, kSavepoint, "SAVEPOINT ora_statement", 0, nullptr));
  Checked(PQprepare(connection_, kRelease, "RELEASE SAVEPOINT ora_statement", 0, nullptr));
  // Asked of the newest of them, so that a database made before it came gets them all again.
  Result support = Wrap(PQexec(connection_,
                              "SELECT to_regprocedure('public.ora_pacote_restaura(text)') IS NULL"
                              " OR to_regprocedure('public.ora_rowid_linha(text)') IS NULL"
                              " OR to_regtype('public.ora_clob') IS NULL"
                              " OR to_regprocedure('public.ora_sysdate()') IS NULL"));
  if (Succeeded(support.get()) && std::string_view(PQgetvalue(support.get(), 0, 0)) == "t") {
    Command("BEGIN");
    Result created = Wrap(PQexec(connection_, kSupportFunctions));
    if (!Succeeded(created.get())) {
      Command("ROLLBACK");
      throw EDatabaseError(
          "Não foi possível criar as funções de apoio ao "
          "dialeto Oracle no banco de dados (" +
          OracleErrorText(created.get()) + ")");
    }
    Command("COMMIT");
  }
  CreateFormatFunctions(connection_);
}

PostgresStatement::~PostgresStatement() {
  Discard();
  for (const Prepared& part : prepared_) {
    if (!part.name.empty()) PQclear(PQexec(connection_.Idle(), ("DEALLOCATE " + part.name).c_str()));
  }
}

void PostgresStatement::Execute() {
  Discard();
  current_.reset();
  kept_.reset();
  failure_.reset();
  row_ = -1;
  rowsAffected_ = 0;
  if (text_.kind == StatementKind::Commit) return connection_.Commit();
  if (text_.kind == StatementKind::Rollback) return connection_.Rollback();
  if (text_.kind == StatementKind::SetRole) return SetRole();
  if (IsUtility()) return RunUtility();
  if (text_.parts.empty()) return;
  if (text_.kind == StatementKind::Query) connection_.ReadClobColumns();
  std::vector<Call> calls;
  for (std::size_t part = 0; part < text_.parts.size(); ++part) calls.push_back(CallOf(part));
  Send(calls);
  Receive();
}

// Definitions run as they are, each part on its own, in one savepoint or transaction (Atomically).
void PostgresStatement::RunUtility() {
  connection_.Atomically(text_.parts.size() > 1, [&] {
    for (const PostgresPart& part : text_.parts)
      connection_.CheckedStatement(PQexec(connection_.Idle(), part.sql.c_str()));
  });
  if (text_.kind == StatementKind::CreateTemporaryTable) connection_.AddTemporaryTable(text_.temporaryTable);
  connection_.ForgetClobColumns();
}

// A part prepared for other types of values than these is let go, to be prepared again.
PostgresStatement::Call PostgresStatement::CallOf(std::size_t part) {
  Call call;
  for (const std::string& param : text_.parts[part].params) {
    const auto bound = values_.find(param);
    const bool given = bound != values_.end() && bound->second.text;
    call.types.push_back(bound != values_.end() ? bound->second.type : 0);
    call.texts.push_back(given ? bound->second.text->c_str() : nullptr);
  }
  Prepared& prepared = prepared_[part];
  if (!prepared.name.empty() && prepared.types != call.types) {
    PQclear(PQexec(connection_.Idle(), ("DEALLOCATE " + prepared.name).c_str()));
    prepared.name.clear();
  }
  return call;
}

// The statement's commands go to the server at once and are answered in order (libpq's pipeline mode): inside a
// transaction its savepoint, each part (prepared first when it is new) and the savepoint's release cost one round
// trip where they cost three or more; outside one, its parts are one implicit transaction, which a failure undoes
// whole.
void PostgresStatement::Send(const std::vector<Call>& calls) {
  PGconn* server = connection_.Idle();
  const auto sent = [&](int done) {
    if (!done) {
      PQexitPipelineMode(server);
      throw EDatabaseError(kLostConnection);
    }
  };
  sent(PQenterPipelineMode(server));
  savepoint_ = connection_.InTransaction();
  if (savepoint_) sent(PQsendQueryPrepared(server, kSavepoint, 0, nullptr, nullptr, nullptr, 0));
  preparing_.assign(text_.parts.size(), {});
  for (std::size_t part = 0; part < text_.parts.size(); ++part) {
    const Call& call = calls[part];
    const int count = static_cast<int>(call.texts.size());
    if (prepared_[part].name.empty()) {
      preparing_[part] = {connection_.NextStatementName(), call.types};
      sent(PQsendPrepare(server, preparing_[part].name.c_str(), text_.parts[part].sql.c_str(), count,
                         call.types.data()));
    }
    const std::string& name = preparing_[part].name.empty() ? prepared_[part].name : preparing_[part].name;
    sent(PQsendQueryPrepared(server, name.c_str(), count, call.texts.data(), nullptr, nullptr, 0));
  }
  if (savepoint_) sent(PQsendQueryPrepared(server, kRelease, 0, nullptr, nullptr, nullptr, 0));
  sent(PQpipelineSync(server));
}

// The answers in the order of the commands. A query's rows are read as the fetches ask for them, one at a time, so
// that a large result is never held whole on top of the dataset's copy of it.
void PostgresStatement::Receive() {
  if (savepoint_) {
    if (Result begun = NextResult(); !Succeeded(begun.get())) Fail(std::move(begun));
  }
  for (std::size_t part = 0; part < text_.parts.size(); ++part) {
    if (!preparing_[part].name.empty()) {
      Result prepared = NextResult();
      if (!Succeeded(prepared.get())) Fail(std::move(prepared));
      // Kept even when the statement fails below: a prepared statement outlives a rollback.
      prepared_[part] = std::move(preparing_[part]);
    }
    if (text_.kind == StatementKind::Query && part + 1 == text_.parts.size()) {
      PQsetSingleRowMode(connection_.Server());
      streaming_ = true;
      connection_.StartReading(*this);
      current_ = NextRows();
      DescribeColumns();
      return;
    }
    Result done = NextResult();
    if (!Succeeded(done.get())) Fail(std::move(done));
    if (text_.kind == StatementKind::Dml && part + 1 == text_.parts.size())
      rowsAffected_ = std::stoll(std::string("0") + PQcmdTuples(done.get()));
  }
  if (savepoint_) {
    if (Result released = NextResult(); !Succeeded(released.get())) Fail(std::move(released));
  }
  FinishExchange();
}

// The answer of a command that sends no rows to read, with the end of its answer.
Result PostgresStatement::NextResult() {
  Result result = Wrap(PQgetResult(connection_.Server()));
  if (result) PQclear(PQgetResult(connection_.Server()));
  return result;
}

// The query's next row as the server sends it (all of them, when it sent them at once); at its end the empty
// result that closes them, once the rest of the statement's answer is in.
Result PostgresStatement::NextRows() {
  Result rows = Wrap(PQgetResult(connection_.Server()));
  const ExecStatusType status = PQresultStatus(rows.get());
  if (status == PGRES_SINGLE_TUPLE) return rows;
  if (status != PGRES_TUPLES_OK) Fail(std::move(rows));
  PQclear(PQgetResult(connection_.Server()));
  if (savepoint_) {
    if (Result released = NextResult(); !Succeeded(released.get())) Fail(std::move(released));
  }
  FinishExchange();
  return rows;
}

Result PostgresStatement::MoreRows() {
  if (kept_) return std::move(kept_);
  if (failure_) throw EDatabaseError(*std::exchange(failure_, std::nullopt));
  if (!streaming_) return {nullptr, &PQclear};
  return NextRows();
}

// Reads the statement's answer up to its end and leaves pipeline mode; the first failure on the way, if any (outside
// a transaction, the commit of the exchange's implicit transaction answers last).
Result PostgresStatement::EndExchange() {
  streaming_ = false;
  connection_.StopReading(*this);
  PGconn* server = connection_.Server();
  Result failure{nullptr, &PQclear};
  for (int ends = 0; ends < 2;) {
    Result result = Wrap(PQgetResult(server));
    if (!result) {
      ends = PQstatus(server) == CONNECTION_BAD ? 2 : ends + 1;
      continue;
    }
    ends = 0;
    const ExecStatusType status = PQresultStatus(result.get());
    if (status == PGRES_PIPELINE_SYNC) break;
    if (status == PGRES_FATAL_ERROR && !failure) failure = std::move(result);
  }
  PQexitPipelineMode(server);
  return failure;
}

void PostgresStatement::FinishExchange() {
  if (Result failed = EndExchange()) Raise(std::move(failed));
}

// A command failed: the rest of the answer is read, the statement undone and its failure raised.
void PostgresStatement::Fail(Result failed) {
  EndExchange();
  Raise(std::move(failed));
}

void PostgresStatement::Raise(Result failed) {
  const std::string text = failed ? OracleErrorText(failed.get()) : kLostConnection;
  connection_.UndoFailed(failed.get(), savepoint_);
  throw EDatabaseError(text);
}

// The statement runs again or goes: rows of its last run still on their way are read and dropped.
void PostgresStatement::Discard() {
  while (streaming_) {
    try {
      NextRows();
    } catch (const EDatabaseError&) {
    }
  }
}

void PostgresStatement::KeepTheRest() {
  Result kept = Wrap(PQcopyResult(current_.get(), PG_COPYRES_ATTRS));
  try {
    while (streaming_) {
      const Result rows = NextRows();
      for (int row = 0; row < PQntuples(rows.get()); ++row) {
        const int at = PQntuples(kept.get());
        for (int column = 0; column < PQnfields(rows.get()); ++column) {
          const bool null = PQgetisnull(rows.get(), row, column);
          PQsetvalue(kept.get(), at, column, null ? nullptr : PQgetvalue(rows.get(), row, column),
                     null ? -1 : PQgetlength(rows.get(), row, column));
        }
      }
    }
  } catch (const EDatabaseError& failure) {
    failure_ = failure.what();
  }
  if (PQntuples(kept.get()) > 0) kept_ = std::move(kept);
}

// The database checks the password in its function set_role; without one it knows no role.
void PostgresStatement::SetRole() {
  const auto& [role, password] = text_.setRole;
  const char* values[] = {role.c_str(), password.empty() ? nullptr : password.c_str()};
  connection_.Atomically(false, [&] {
    PGresult* result =
        PQexecParams(connection_.Idle(), "SELECT set_role($1, $2)", 2, nullptr, values, nullptr, nullptr, 0);
    const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    if (state && std::string_view(state) == "42883") {
      PQclear(result);
      throw EDatabaseError("ORA-01919: role '" + role + "' does not exist");
    }
    connection_.CheckedStatement(result);
  });
}

// Oracle names an unquoted column in upper case; the translation names every
// column of the select list, and a column reached through * keeps the name
// PostgreSQL stored, lower case for an unquoted one.
void PostgresStatement::DescribeColumns() {
  columns_.clear();
  const PGresult* result = current_.get();
  for (int i = 0; i < PQnfields(result); ++i) {
    std::string name = PQfname(result, i);
    if (name == LowerCase(name)) name = UpperCase(name);
    const Oid type = PQftype(result, i);
    const int modifier = PQfmod(result, i);
    TFieldType fieldType = FieldTypeOf(type, connection_.Types());
    if (fieldType == TFieldType::ftString && connection_.IsClob(PQftable(result, i), PQftablecol(result, i)))
      fieldType = TFieldType::ftMemo;
    columns_.push_back({name, fieldType, fieldType == TFieldType::ftString && modifier > 4 ? modifier - 4 : 0});
  }
}

// Rows once read are let go, so that a dataset holding a large result does not hold it twice.
bool PostgresStatement::Fetch() {
  while (!current_ || ++row_ >= PQntuples(current_.get())) {
    current_ = MoreRows();
    row_ = -1;
    if (!current_) return false;
  }
  return true;
}

const PGresult* PostgresStatement::CurrentRow() const {
  const PGresult* result = current_.get();
  if (!result || row_ < 0 || row_ >= PQntuples(result)) throw EDatabaseError("ORA-01002: fetch out of sequence");
  return result;
}

Variant PostgresStatement::Value(int index) const {
  const PGresult* result = CurrentRow();
  if (PQgetisnull(result, row_, index)) return Variant::Null();
  return FromResult(PQgetvalue(result, row_, index), PQgetlength(result, row_, index), PQftype(result, index),
                    connection_.Types());
}

void PostgresStatement::ReadRow(TRowStore& rows, std::uint32_t slot) const {
  const PGresult* result = CurrentRow();
  TRowCells cells = rows.Cells(slot);
  for (int column = 0; column < PQnfields(result); ++column) {
    if (PQgetisnull(result, row_, column))
      cells.SetNull(column);
    else
      ResultIntoCell(PQgetvalue(result, row_, column), PQgetlength(result, row_, column), PQftype(result, column),
                     connection_.Types(), cells, column);
  }
}

// The server's answer tells a login it refused and a database it does not have from a server that never
// answered.
std::string ConnectFailure(PGconn* connection) {
  std::string reason = PQerrorMessage(connection);
  if (const auto end = reason.find('\n'); end != std::string::npos) reason.resize(end);
  const auto says = [&](const char* text) { return reason.find(text) != std::string::npos; };
  if (says("database \"") && says("does not exist"))
    return "ORA-12514: o servidor não tem o banco de dados pedido (" + reason + ")";
  if (says("authentication") || says("password") || says("role \"") || says("not permitted to log in") ||
      says("pg_hba.conf"))
    return "ORA-01017: invalid username/password; logon denied";
  return "ORA-12541: o servidor de banco de dados não responde (" + reason + ")";
}

void RefusePasswordIn(const std::string& uri) {
  char* error = nullptr;
  PQconninfoOption* options = PQconninfoParse(uri.c_str(), &error);
  if (!options) {
    const std::string reason = error ? error : "";
    PQfreemem(error);
    throw EDatabaseError("ORA-12154: endereço do servidor inválido: " + reason);
  }
  bool hasPassword = false;
  for (const PQconninfoOption* o = options; o->keyword; ++o) {
    if (std::string_view(o->keyword) == "password" && o->val && *o->val) hasPassword = true;
  }
  PQconninfoFree(options);
  if (hasPassword)
    throw EDatabaseError(
        "ORA-12154: o endereço do servidor não pode trazer a "
        "senha: guarde-a no arquivo de senhas do PostgreSQL "
        "(~/.pgpass)");
}

// Keywords after the address override what the address says; an empty one is left to the address and libpq.
std::unique_ptr<IDriverConnection> ConnectWith(const std::string& uri, const std::string& user,
                                               const std::string& password) {
  RefusePasswordIn(uri);
  const char* keywords[] = {"dbname", "user", "password", nullptr};
  const char* values[] = {uri.c_str(), user.empty() ? nullptr : user.c_str(),
                          password.empty() ? nullptr : password.c_str(), nullptr};
  PGconn* connection = PQconnectdbParams(keywords, values, 1);
  if (PQstatus(connection) != CONNECTION_OK) {
    const std::string failure = ConnectFailure(connection);
    PQfinish(connection);
    throw EDatabaseError(failure);
  }
  // The server's notices (a schema that already exists ...) are not the user's business.
  PQsetNoticeProcessor(
      connection, [](void*, const char*) {}, nullptr);
  auto opened = std::make_unique<PostgresConnection>(connection);
  opened->SetUp();
  return opened;
}

}  // namespace

std::unique_ptr<IDriverConnection> Connect(const std::string& uri) { return ConnectWith(uri, "", ""); }

std::unique_ptr<IDriverConnection> ConnectFromParams(const TStringList& params) {
  return ConnectWith(params.Values("SERVER NAME"), params.Values("USER NAME"), params.Values("PASSWORD"));
}

bool IsPostgres(const IDriverConnection& connection) {
  return dynamic_cast<const PostgresConnection*>(&connection) != nullptr;
}

void ExecuteNative(IDriverConnection& connection, const std::string& sql) {
  auto* postgres = dynamic_cast<PostgresConnection*>(&connection);
  if (!postgres) throw EDatabaseError("ORA-03001: unimplemented feature: PostgreSQL's own SQL on another database");
  postgres->Atomically(true, [&] { postgres->CheckedStatement(PQexec(postgres->Idle(), sql.c_str())); });
  postgres->ForgetClobColumns();
}

void SetServerClockOffset(IDriverConnection& connection, std::chrono::seconds offset) {
  auto* postgres = dynamic_cast<PostgresConnection*>(&connection);
  if (!postgres) throw std::invalid_argument("only a connection to a PostgreSQL server has this clock to set");
  postgres->SetClockOffset(offset);
}

bool IsServerAddress(const std::string& name) {
  return name.rfind("postgresql://", 0) == 0 || name.rfind("postgres://", 0) == 0;
}

}  // namespace vcl::postgres
