#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/postgres/PostgresConnection.h"
#include "tests/postgres/PostgresServer.h"

namespace vcl::postgres {
namespace {

std::string FailureOf(const std::function<void()>& run) {
  try {
    run();
  } catch (const EDatabaseError& e) {
    return e.what();
  }
  return "(no failure)";
}

Variant Scalar(IDriverConnection& connection, const std::string& sql) {
  auto statement = connection.Prepare(sql);
  statement->Execute();
  return statement->Fetch() ? statement->Value(0) : Variant();
}

std::int64_t Exec(IDriverConnection& connection, const std::string& sql) {
  auto statement = connection.Prepare(sql);
  statement->Execute();
  return statement->RowsAffected();
}

TEST(PostgresConnectTest, RefusesAnAddressCarryingAPassword) {
  for (const char* address :
       {"postgresql://kovra:segredo@localhost/kovra", "host=/tmp dbname=kovra password=segredo"}) {
    EXPECT_NE(FailureOf([&] { Connect(address); }).find("não pode trazer a senha"), std::string::npos) << address;
  }
}

TEST(PostgresConnectTest, AnUnreachableServerIsNamedAsSuch) {
  const std::string failure = FailureOf([] { Connect("host=/tmp/kovra-sem-servidor dbname=kovra user=kovra"); });
  EXPECT_EQ(failure.rfind("ORA-12541: o servidor de banco de dados não responde", 0), 0u) << failure;
}

TEST(PostgresConnectTest, ADatabaseWithoutOrafceIsRefused) {
  ServerCommand("DROP DATABASE IF EXISTS sem_orafce", "postgres");
  ServerCommand("CREATE DATABASE sem_orafce", "postgres");
  EXPECT_NE(FailureOf([] { Connect(ServerAddress("sem_orafce")); }).find("não tem a extensão orafce"),
            std::string::npos);
}

TEST(PostgresConnectTest, TellsServerAddressesFromFiles) {
  EXPECT_TRUE(IsServerAddress("postgresql://servidor/kovra"));
  EXPECT_TRUE(IsServerAddress("postgres://servidor/kovra"));
  EXPECT_FALSE(IsServerAddress("/home/kovra/demo.db"));
  EXPECT_FALSE(IsServerAddress("demo.db"));
}

class PostgresConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ServerCommand(
        "DROP SCHEMA IF EXISTS kovra_fin CASCADE; CREATE SCHEMA kovra_fin;"
        "DROP TABLE IF EXISTS public.ora_tabela_temporaria");
    connection_ = Connect(ServerAddress());
    Exec(*connection_,
         "CREATE TABLE KOVRA_FIN.BANCO (CODIGO NUMBER(4) CONSTRAINT PK_BANCO PRIMARY KEY, NOME VARCHAR2(40) NOT NULL, "
         "ABERTURA DATE, TAXA NUMBER(7,2), CONSTRAINT CK_BANCO_TAXA CHECK (TAXA >= 0))");
    Exec(*connection_, "CREATE SEQUENCE KOVRA_FIN.SQ_BANCO");
  }

  std::unique_ptr<IDriverConnection> connection_;
};

TEST_F(PostgresConnectionTest, AFailedStatementUndoesOnlyItselfAndTheTransactionGoesOn) {
  connection_->StartTransaction();
  Exec(*connection_, "INSERT INTO KOVRA_FIN.BANCO (CODIGO, NOME) VALUES (1, 'Primeiro')");
  EXPECT_EQ(FailureOf([&] { Exec(*connection_, "INSERT INTO KOVRA_FIN.BANCO (CODIGO, NOME) VALUES (1, 'Repetido')"); }),
            "ORA-00001: unique constraint (KOVRA_FIN.PK_BANCO) violated");
  Exec(*connection_, "INSERT INTO KOVRA_FIN.BANCO (CODIGO, NOME) VALUES (2, 'Segundo')");
  connection_->Commit();
  EXPECT_EQ(Scalar(*connection_, "SELECT COUNT(*) || '-' || SUM(CODIGO) FROM KOVRA_FIN.BANCO"), Variant("2-3"));
}

// Each statement of a transaction goes to the server with its savepoint and the savepoint's release in one round
// trip: a failure, wherever it comes (preparing, running, a block's later part, a trigger), undoes that statement
// only, with the same text as on its own, and the transaction goes on with the right counts.
TEST_F(PostgresConnectionTest, EachFailureInATransactionUndoesOnlyItsStatement) {
  ServerCommand(
      "CREATE FUNCTION kovra_fin.recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
      " IF NEW.nome = 'Recusado' THEN RAISE EXCEPTION 'ORA-20001: Nome recusado.'; END IF; RETURN NEW; END $$;"
      "CREATE TRIGGER recusa BEFORE INSERT OR UPDATE ON kovra_fin.banco FOR EACH ROW EXECUTE FUNCTION "
      "kovra_fin.recusa()");
  auto insert = connection_->Prepare("INSERT INTO KOVRA_FIN.BANCO (CODIGO, NOME, TAXA) VALUES (:codigo, :nome, 1)");
  const auto inserted = [&](int code, const std::string& name) {
    insert->Bind("codigo", code);
    insert->Bind("nome", name);
    insert->Execute();
    return insert->RowsAffected();
  };
  const std::pair<std::function<void()>, const char*> failures[] = {
      {[&] { inserted(1, "Repetido"); }, "ORA-00001: unique constraint (KOVRA_FIN.PK_BANCO) violated"},
      {[&] { inserted(9, "Recusado"); }, "ORA-20001: Nome recusado."},
      {[&] { Exec(*connection_, "UPDATE KOVRA_FIN.BANCO SET TAXA = -1"); },
       "ORA-02290: check constraint (KOVRA_FIN.CK_BANCO_TAXA) violated"},
      {[&] { Exec(*connection_, "SELECT NENHUMA FROM KOVRA_FIN.BANCO"); },
       "ORA-00904: \"NENHUMA\": invalid identifier"},
      {[&] { Exec(*connection_, "SELECT 1 / (CODIGO - CODIGO) FROM KOVRA_FIN.BANCO"); },
       "ORA-01476: divisor is equal to zero"},
      {[&] {
         Exec(*connection_,
              "BEGIN INSERT INTO KOVRA_FIN.BANCO (CODIGO, NOME) VALUES (8, 'Oito'); "
              "INSERT INTO KOVRA_FIN.BANCO (CODIGO, NOME) VALUES (8, 'Outro'); END;");
       },
       "ORA-00001: unique constraint (KOVRA_FIN.PK_BANCO) violated"},
  };
  connection_->StartTransaction();
  EXPECT_EQ(inserted(1, "Um"), 1);
  int code = 1;
  for (const auto& [fail, expected] : failures) {
    EXPECT_EQ(FailureOf(fail), expected);
    EXPECT_EQ(inserted(++code, "Banco " + std::to_string(code)), 1) << expected;
    EXPECT_EQ(Exec(*connection_, "UPDATE KOVRA_FIN.BANCO SET TAXA = TAXA + 1"), code) << expected;
    EXPECT_EQ(Exec(*connection_, "DELETE KOVRA_FIN.BANCO WHERE CODIGO = 99"), 0) << expected;
  }
  EXPECT_TRUE(connection_->InTransaction());
  connection_->Commit();
  EXPECT_EQ(Scalar(*connection_, "SELECT COUNT(*) || ':' || MAX(CODIGO) || ':' || SUM(TAXA) FROM KOVRA_FIN.BANCO"),
            Variant("7:7:34"));
}

// Outside a transaction a statement commits with its answer: a failure of the commit itself (a deferred check) is
// the statement's, and nothing of it stays.
TEST_F(PostgresConnectionTest, AStatementWhoseCommitFailsFailsAndLeavesNothing) {
  ServerCommand(
      "CREATE TABLE kovra_fin.agencia (codigo numeric REFERENCES kovra_fin.banco DEFERRABLE INITIALLY DEFERRED)");
  EXPECT_EQ(FailureOf([&] { Exec(*connection_, "INSERT INTO KOVRA_FIN.AGENCIA (CODIGO) VALUES (5)"); }),
            "ORA-02291: integrity constraint (KOVRA_FIN.AGENCIA_CODIGO_FKEY) violated - parent key not found");
  EXPECT_EQ(Scalar(*connection_, "SELECT COUNT(*) FROM KOVRA_FIN.AGENCIA"), Variant(0.0));
}

// A query's rows come as the fetches ask for them. Another statement may run while one is read, inside a
// transaction or not: the rows not yet read are kept for it, and a failure among them is raised by the fetch that
// reaches it, having undone only that query.
TEST_F(PostgresConnectionTest, StatementsRunWhileAQueryIsRead) {
  ServerCommand("INSERT INTO kovra_fin.banco (codigo, nome) SELECT g, 'Banco ' || g FROM generate_series(1, 500) g");
  for (const bool inTransaction : {false, true}) {
    if (inTransaction) connection_->StartTransaction();
    auto all = connection_->Prepare("SELECT CODIGO, NOME FROM KOVRA_FIN.BANCO ORDER BY CODIGO");
    auto partly = connection_->Prepare("SELECT CODIGO FROM KOVRA_FIN.BANCO WHERE CODIGO > :desde ORDER BY CODIGO");
    all->Execute();
    double sum = 0;
    int rows = 0;
    for (; rows < 10 && all->Fetch(); ++rows) sum += all->Value(0).AsFloat();
    EXPECT_EQ(Exec(*connection_, "UPDATE KOVRA_FIN.BANCO SET TAXA = 1 WHERE CODIGO = 250"), 1);
    EXPECT_EQ(Scalar(*connection_, "SELECT COUNT(*) FROM KOVRA_FIN.BANCO WHERE TAXA = 1"), Variant(1.0));
    partly->Bind("desde", 400);
    partly->Execute();
    ASSERT_TRUE(partly->Fetch());
    EXPECT_EQ(partly->Value(0), Variant(401.0));
    while (all->Fetch()) {
      ++rows;
      sum += all->Value(0).AsFloat();
      if (rows == 500) EXPECT_EQ(all->Value(1), Variant("Banco 500"));
    }
    EXPECT_EQ(rows, 500) << inTransaction;
    EXPECT_EQ(sum, 125250.0) << inTransaction;
    ASSERT_TRUE(partly->Fetch());
    EXPECT_EQ(partly->Value(0), Variant(402.0));
    partly->Bind("desde", 498);
    partly->Execute();
    std::vector<Variant> again;
    while (partly->Fetch()) again.push_back(partly->Value(0));
    EXPECT_EQ(again, (std::vector<Variant>{499.0, 500.0})) << inTransaction;
    all->Execute();
    ASSERT_TRUE(all->Fetch());
    all.reset();
    EXPECT_EQ(Exec(*connection_, "UPDATE KOVRA_FIN.BANCO SET TAXA = NULL"), 500);
    if (inTransaction) connection_->Commit();
  }

  // Rows in the order they were written, without a sort that would compute them all before the first is sent.
  ServerCommand("CREATE TABLE kovra_fin.serie AS SELECT g AS n FROM generate_series(1, 500) g");
  connection_->StartTransaction();
  EXPECT_EQ(Exec(*connection_, "DELETE KOVRA_FIN.BANCO WHERE CODIGO = 500"), 1);
  auto failing = connection_->Prepare("SELECT 10 / (N - 300) FROM KOVRA_FIN.SERIE");
  failing->Execute();
  ASSERT_TRUE(failing->Fetch());
  EXPECT_EQ(Exec(*connection_, "UPDATE KOVRA_FIN.BANCO SET TAXA = 2 WHERE CODIGO = 1"), 1);
  int read = 1;
  const std::string failure = FailureOf([&] {
    while (failing->Fetch()) ++read;
  });
  EXPECT_EQ(failure, "ORA-01476: divisor is equal to zero");
  EXPECT_EQ(read, 299);
  EXPECT_FALSE(failing->Fetch());
  connection_->Commit();
  EXPECT_EQ(Scalar(*connection_, "SELECT COUNT(*) || ':' || SUM(TAXA) FROM KOVRA_FIN.BANCO"), Variant("499:2"));
}

TEST_F(PostgresConnectionTest, ARollbackDoesNotGiveSequenceNumbersBack) {
  connection_->StartTransaction();
  EXPECT_EQ(Scalar(*connection_, "SELECT KOVRA_FIN.SQ_BANCO.NEXTVAL FROM DUAL"), Variant(1.0));
  connection_->Rollback();
  EXPECT_EQ(Scalar(*connection_, "SELECT KOVRA_FIN.SQ_BANCO.NEXTVAL FROM DUAL"), Variant(2.0));
}

TEST_F(PostgresConnectionTest, ValuesCrossAsOracleHasThem) {
  auto insert = connection_->Prepare(
      "INSERT INTO KOVRA_FIN.BANCO (CODIGO, NOME, ABERTURA, TAXA) VALUES (:codigo, :nome, :abertura, :taxa)");
  insert->Bind("codigo", 7);
  insert->Bind("NOME", "Caixa Econômica");
  insert->Bind("abertura", TDateTime{46091.5});  // 10/03/2026 12:00
  insert->Bind("taxa", 2.5);
  insert->Execute();
  EXPECT_EQ(insert->RowsAffected(), 1);
  auto query = connection_->Prepare("SELECT NOME, ABERTURA, TAXA, TAXA * 2 DOBRO, CODIGO FROM KOVRA_FIN.BANCO");
  query->Execute();
  ASSERT_TRUE(query->Fetch());
  EXPECT_EQ(query->Value(0), Variant("Caixa Econômica"));
  EXPECT_EQ(query->Value(1), Variant(TDateTime{46091.5}));
  EXPECT_EQ(query->Value(2), Variant(2.5));
  EXPECT_EQ(query->Value(3), Variant(5.0));
  EXPECT_EQ(query->Column(0).DataType, TFieldType::ftString);
  EXPECT_EQ(query->Column(0).Size, 40);
  EXPECT_EQ(query->Column(1).DataType, TFieldType::ftDateTime);
  EXPECT_EQ(query->Column(2).DataType, TFieldType::ftFloat);
  EXPECT_EQ(query->Column(3).Name, "DOBRO");
  EXPECT_FALSE(query->Fetch());
}

TEST_F(PostgresConnectionTest, AnEmptyTextIsNull) {
  auto insert = connection_->Prepare("INSERT INTO KOVRA_FIN.BANCO (CODIGO, NOME) VALUES (1, :nome)");
  insert->Bind("nome", std::string());
  EXPECT_EQ(FailureOf([&] { insert->Execute(); }), "ORA-01400: cannot insert NULL into (\"KOVRA_FIN.BANCO\".\"NOME\")");
  EXPECT_EQ(Scalar(*connection_, "SELECT COUNT(*) FROM DUAL WHERE '' IS NULL"), Variant(1.0));
}

TEST_F(PostgresConnectionTest, AnUpdateThatFindsNoRowChangesNone) {
  EXPECT_EQ(Exec(*connection_, "UPDATE KOVRA_FIN.BANCO SET NOME = 'Outro' WHERE CODIGO = 99"), 0);
  EXPECT_EQ(Exec(*connection_, "DELETE KOVRA_FIN.BANCO WHERE CODIGO = 99"), 0);
}

TEST_F(PostgresConnectionTest, FailuresSpeakOracle) {
  Exec(*connection_, "INSERT INTO KOVRA_FIN.BANCO (CODIGO, NOME) VALUES (1, 'Primeiro')");
  const std::pair<const char*, const char*> cases[] = {
      {"SELECT 1 / 0 FROM DUAL", "ORA-01476: divisor is equal to zero"},
      {"SELECT * FROM KOVRA_FIN.NENHUMA", "ORA-00942: table or view does not exist"},
      {"SELECT NENHUMA FROM KOVRA_FIN.BANCO", "ORA-00904: \"NENHUMA\": invalid identifier"},
      {"SELECT ROWID FROM KOVRA_FIN.BANCO A, KOVRA_FIN.BANCO B", "ORA-00918: column ambiguously defined"},
      {"SELECT CODIGO FROM KOVRA_FIN.BANCO A, KOVRA_FIN.BANCO B", "ORA-00918: column ambiguously defined"},
      {"SELECT KOVRA_FIN.PKG_BANCO.NENHUMA(1) FROM DUAL",
       "ORA-00904: \"KOVRA_FIN.PKG_BANCO.NENHUMA\": invalid identifier"},
      {"UPDATE KOVRA_FIN.BANCO SET TAXA = -1", "ORA-02290: check constraint (KOVRA_FIN.CK_BANCO_TAXA) violated"},
      {"UPDATE KOVRA_FIN.BANCO SET NOME = NULL", "ORA-01400: cannot insert NULL into (\"KOVRA_FIN.BANCO\".\"NOME\")"},
      {"BEGIN IF 1 = 1 THEN NULL; END IF; END;", "ORA-03001: unimplemented feature: IF inside a block on PostgreSQL"},
      {"DECLARE X NUMBER; BEGIN NULL; END;", "ORA-03001: unimplemented feature: DECLARE sections on PostgreSQL"},
      {"CREATE TRIGGER KOVRA_FIN.TR_BANCO BEFORE INSERT ON KOVRA_FIN.BANCO BEGIN NULL; END;",
       "ORA-03001: unimplemented feature: statement triggers (without FOR EACH ROW)"},
      {"CREATE GLOBAL TEMPORARY TABLE T (X NUMBER)",
       "ORA-03001: unimplemented feature: a temporary table outside a schema on PostgreSQL"},
      {"UPDATE KOVRA_FIN.BANCO B SET B.NOME = 'X'",
       "ORA-03001: unimplemented feature: an alias on the table of an UPDATE"},
      {"SELECT 1 FROM DUAL CONNECT BY LEVEL < 3", "ORA-03001: unimplemented feature: CONNECT BY"},
  };
  for (const auto& [sql, expected] : cases) EXPECT_EQ(FailureOf([&] { Exec(*connection_, sql); }), expected) << sql;
}

TEST_F(PostgresConnectionTest, AStatementRunsAgainWithOtherValuesAndTypes) {
  auto insert = connection_->Prepare("INSERT INTO KOVRA_FIN.BANCO (CODIGO, NOME, TAXA) VALUES (:c, :n, :t)");
  for (int code = 1; code <= 3; ++code) {
    insert->Bind("c", code);
    insert->Bind("n", "Banco " + std::to_string(code));
    insert->Bind("t", code == 2 ? Variant::Null() : Variant(code * 1.5));
    insert->Execute();
  }
  EXPECT_EQ(Scalar(*connection_, "SELECT SUM(NVL(TAXA, 100)) FROM KOVRA_FIN.BANCO"), Variant(106.0));
}

TEST_F(PostgresConnectionTest, ABlockCallsRoutinesByPositionAndByName) {
  ServerCommand(
      "CREATE FUNCTION kovra_fin.pkg_banco__abre(p_codigo numeric, p_nome text) RETURNS void LANGUAGE sql "
      "AS 'INSERT INTO kovra_fin.banco (codigo, nome) VALUES (p_codigo, p_nome)'");
  auto block = connection_->Prepare("BEGIN KOVRA_FIN.PKG_BANCO.ABRE(:codigo, p_nome => :nome); NULL; END;");
  block->Bind("codigo", 3);
  block->Bind("nome", "Terceiro");
  block->Execute();
  EXPECT_EQ(Scalar(*connection_, "SELECT NOME FROM KOVRA_FIN.BANCO WHERE CODIGO = 3"), Variant("Terceiro"));
  EXPECT_EQ(Exec(*connection_, "BEGIN NULL; END;"), 0);
  EXPECT_EQ(FailureOf([&] { Exec(*connection_, "BEGIN KOVRA_FIN.PKG_BANCO.ABRE(p_outro => 1); END;"); }),
            "ORA-06550: line 1, column 7:\nPLS-00306: wrong number or types of arguments in call to 'ABRE'");
}

// A procedure without arguments is called by its name alone, in a package or not.
TEST_F(PostgresConnectionTest, ABlockCallsAProcedureWithoutParentheses) {
  ServerCommand(
      "CREATE FUNCTION kovra_fin.abre_caixa() RETURNS void LANGUAGE sql "
      "AS 'INSERT INTO kovra_fin.banco (codigo, nome) VALUES (104, ''Caixa'')';"
      "CREATE FUNCTION kovra_fin.pkg_banco__fecha() RETURNS void LANGUAGE sql AS 'DELETE FROM kovra_fin.banco'");
  Exec(*connection_, "BEGIN KOVRA_FIN.ABRE_CAIXA; END;");
  EXPECT_EQ(Scalar(*connection_, "SELECT NOME FROM KOVRA_FIN.BANCO"), Variant("Caixa"));
  Exec(*connection_, "BEGIN KOVRA_FIN.PKG_BANCO.FECHA; END;");
  EXPECT_EQ(Scalar(*connection_, "SELECT COUNT(*) FROM KOVRA_FIN.BANCO"), Variant(0.0));
}

// Oracle's package state is no part of a transaction: what a routine keeps stays after a rollback, and a routine
// that fails through ora_falha keeps what it set before failing.
TEST_F(PostgresConnectionTest, PackageStateOutlivesRollbacksAndFailures) {
  ServerCommand(
      "CREATE FUNCTION kovra_fin.pkg_banco__lembra(p_valor text) RETURNS void LANGUAGE plpgsql AS $$ BEGIN"
      " PERFORM ora_pacote_define('KOVRA_FIN.BANCO', p_valor);"
      " IF p_valor = 'falha' THEN PERFORM ora_falha('ORA-20001: Falhou.'); END IF; END $$");
  const auto remember = [&](const std::string& value) {
    auto block = connection_->Prepare("BEGIN KOVRA_FIN.PKG_BANCO.LEMBRA(:valor); END;");
    block->Bind("valor", value);
    block->Execute();
  };
  const auto remembered = [&] { return Scalar(*connection_, "SELECT ORA_PACOTE('KOVRA_FIN.BANCO') FROM DUAL"); };

  remember("um");
  EXPECT_EQ(remembered(), Variant("um"));
  connection_->StartTransaction();
  remember("dois");
  connection_->Rollback();
  EXPECT_EQ(remembered(), Variant("dois"));

  EXPECT_EQ(FailureOf([&] { remember("falha"); }), "ORA-20001: Falhou.");
  EXPECT_EQ(remembered(), Variant("falha"));
  remember("três");
  connection_->StartTransaction();
  EXPECT_EQ(FailureOf([&] { remember("falha"); }), "ORA-20001: Falhou.");
  connection_->Rollback();
  EXPECT_EQ(remembered(), Variant("falha"));

  const auto other = Connect(ServerAddress());
  EXPECT_TRUE(Scalar(*other, "SELECT ORA_PACOTE('KOVRA_FIN.BANCO') FROM DUAL").IsNull());
}

// The session's decimal character, which numbers written as text take, is package state too: it outlives a rollback,
// goes back to the point with the English characters, and is no other session's.
TEST_F(PostgresConnectionTest, TheDecimalCharacterOutlivesARollback) {
  ServerCommand(
      "CREATE FUNCTION kovra_fin.pkg_banco__separadores(p_valor text) RETURNS void LANGUAGE sql"
      " AS $$ SELECT ora_pacote_define('NLS_NUMERIC_CHARACTERS', p_valor) $$");
  const auto characters = [&](const std::string& value) {
    auto block = connection_->Prepare("BEGIN KOVRA_FIN.PKG_BANCO.SEPARADORES(:valor); END;");
    block->Bind("valor", value);
    block->Execute();
  };
  const char* const written = "SELECT 2.5 || '' FROM DUAL";

  EXPECT_EQ(Scalar(*connection_, written), Variant("2.5"));
  connection_->StartTransaction();
  characters(",.");
  connection_->Rollback();
  EXPECT_EQ(Scalar(*connection_, written), Variant("2,5"));
  EXPECT_EQ(Scalar(*Connect(ServerAddress()), written), Variant("2.5"));
  characters(".,");
  EXPECT_EQ(Scalar(*connection_, written), Variant("2.5"));
}

// SET ROLE hands the role and the password to the database's function set_role as parameter values: a refused
// password is in no error text and not in the server's log, which records the failed statement.
TEST_F(PostgresConnectionTest, SetRoleChecksThePasswordInTheDatabase) {
  EXPECT_EQ(FailureOf([&] { Exec(*connection_, "SET ROLE KOVRA_USER IDENTIFIED BY SENHA1"); }),
            "ORA-01919: role 'KOVRA_USER' does not exist");
  ServerCommand(
      "CREATE FUNCTION public.set_role(p_papel text, p_senha text) RETURNS void LANGUAGE plpgsql AS $$ BEGIN"
      " IF p_papel <> 'KOVRA_USER' OR p_senha IS DISTINCT FROM 'Certa2026' THEN"
      " RAISE EXCEPTION 'ORA-01979: missing or invalid password for role ''%''', p_papel; END IF; END $$");
  EXPECT_NO_THROW(Exec(*connection_, "SET ROLE KOVRA_USER IDENTIFIED BY Certa2026"));
  EXPECT_EQ(FailureOf([&] { Exec(*connection_, "SET ROLE KOVRA_USER IDENTIFIED BY Errada2026"); }),
            "ORA-01979: missing or invalid password for role 'KOVRA_USER'");
  EXPECT_EQ(FailureOf([&] { Exec(*connection_, "SET ROLE KOVRA_USER"); }),
            "ORA-01979: missing or invalid password for role 'KOVRA_USER'");
  EXPECT_EQ(FailureOf([&] { Exec(*connection_, "SET ROLE KOVRA_USER IDENTIFIED Errada2026"); }),
            "ORA-00922: missing or invalid option");
  ServerCommand("DROP FUNCTION public.set_role(text, text)");

  std::ifstream serverLog(std::string(std::getenv("PGHOST")) + "/server.log");
  const std::string logged((std::istreambuf_iterator<char>(serverLog)), std::istreambuf_iterator<char>());
  EXPECT_NE(logged.find("set_role($1, $2)"), std::string::npos);
  EXPECT_EQ(logged.find("Errada2026"), std::string::npos);
}

// PostgreSQL's own SQL runs as it is, inside the connection's transaction.
TEST_F(PostgresConnectionTest, NativeSqlRunsInTheConnectionsTransaction) {
  ExecuteNative(*connection_,
                "CREATE FUNCTION kovra_fin.dobro(x numeric) RETURNS numeric LANGUAGE sql AS $$ SELECT x * 2 $$");
  EXPECT_EQ(Scalar(*connection_, "SELECT KOVRA_FIN.DOBRO(21) FROM DUAL"), Variant(42.0));
  connection_->StartTransaction();
  ExecuteNative(*connection_, "DROP FUNCTION kovra_fin.dobro(numeric); CREATE TABLE kovra_fin.avulsa (x int)");
  connection_->Rollback();
  EXPECT_EQ(Scalar(*connection_, "SELECT KOVRA_FIN.DOBRO(1) FROM DUAL"), Variant(2.0));
  EXPECT_TRUE(IsPostgres(*connection_));
}

// A ROWID, bound as Oracle's callers bind it, finds its row until the row changes; then it finds no row, never
// the row that took the old one's place.
TEST_F(PostgresConnectionTest, ARowidFindsItsRowUntilTheRowChanges) {
  Exec(*connection_, "INSERT INTO KOVRA_FIN.BANCO (CODIGO, NOME) VALUES (1, 'Um')");
  Exec(*connection_, "INSERT INTO KOVRA_FIN.BANCO (CODIGO, NOME) VALUES (2, 'Dois')");
  const auto rowidOf = [&](int codigo) {
    return Scalar(*connection_, "SELECT ROWID FROM KOVRA_FIN.BANCO WHERE CODIGO = " + std::to_string(codigo));
  };
  const auto run = [&](const std::string& sql, const Variant& rowid) {
    auto statement = connection_->Prepare(sql);
    statement->Bind("r", rowid);
    statement->Execute();
    return statement;
  };
  const auto found = [&](const Variant& rowid) {
    auto query = run("SELECT B.NOME FROM KOVRA_FIN.BANCO B WHERE B.ROWID = :r ORDER BY 1", rowid);
    std::vector<std::string> names;
    while (query->Fetch()) names.push_back(query->Value(0).AsString());
    return names;
  };
  // The place of a row's version in its table, without the transaction that wrote it.
  const auto place = [](const Variant& rowid) { return rowid.AsString().substr(0, rowid.AsString().rfind('.')); };

  const Variant um = rowidOf(1);
  EXPECT_EQ(found(um), std::vector<std::string>{"Um"});
  EXPECT_EQ(run("UPDATE KOVRA_FIN.BANCO SET NOME = 'Uno' WHERE ROWID = :r", um)->RowsAffected(), 1);
  EXPECT_TRUE(found(um).empty()) << "read before its row changed";
  EXPECT_EQ(run("DELETE KOVRA_FIN.BANCO WHERE ROWID = :r", um)->RowsAffected(), 0);
  EXPECT_EQ(found(rowidOf(1)), std::vector<std::string>{"Uno"});

  const Variant dois = rowidOf(2);
  Exec(*connection_, "DELETE KOVRA_FIN.BANCO WHERE CODIGO = 2");
  ServerCommand("VACUUM kovra_fin.banco");
  Exec(*connection_, "INSERT INTO KOVRA_FIN.BANCO (CODIGO, NOME) VALUES (3, 'Três')");
  ASSERT_EQ(place(rowidOf(3)), place(dois)) << "the new row takes the deleted one's place";
  EXPECT_TRUE(found(dois).empty()) << "the deleted row's ROWID";

  EXPECT_TRUE(found(Variant::Null()).empty());
  for (const char* invalid : {"AAAR3sAAEAAAACXAAA", "0.1", "99999999999.1.5"})
    EXPECT_EQ(FailureOf([&] { found(std::string(invalid)); }), "ORA-01410: invalid ROWID") << invalid;
}

// A CLOB column is described as a memo, as the embedded database describes it, also when the session made it after
// its first query; a VARCHAR2 column and an expression of the CLOB are text.
TEST_F(PostgresConnectionTest, ClobColumnsAreMemos) {
  const auto types = [&](const std::string& sql) {
    auto query = connection_->Prepare(sql);
    query->Execute();
    std::vector<TFieldType> found;
    for (int i = 0; i < query->ColumnCount(); ++i) found.push_back(query->Column(i).DataType);
    return found;
  };
  EXPECT_EQ(types("SELECT NOME FROM KOVRA_FIN.BANCO"), std::vector<TFieldType>{TFieldType::ftString});
  Exec(*connection_, "CREATE TABLE KOVRA_FIN.NOTA (TEXTO CLOB, LONGO LONG, NACIONAL NCLOB, CURTO VARCHAR2(10))");
  Exec(*connection_, "INSERT INTO KOVRA_FIN.NOTA VALUES ('a', 'b', 'c', 'd')");
  constexpr auto M = TFieldType::ftMemo;
  constexpr auto S = TFieldType::ftString;
  EXPECT_EQ(types("SELECT TEXTO, LONGO, NACIONAL, CURTO, TEXTO || 'x' X, UPPER(TEXTO) FROM KOVRA_FIN.NOTA"),
            (std::vector<TFieldType>{M, M, M, S, S, S}));
  EXPECT_EQ(types("SELECT * FROM (SELECT N.TEXTO FROM KOVRA_FIN.NOTA N)"), std::vector<TFieldType>{M});
  EXPECT_EQ(Scalar(*connection_, "SELECT TEXTO FROM KOVRA_FIN.NOTA"), Variant("a"));
  Exec(*connection_, "ALTER TABLE KOVRA_FIN.BANCO ADD OBSERVACAO CLOB");
  EXPECT_EQ(types("SELECT NOME, OBSERVACAO FROM KOVRA_FIN.BANCO"), (std::vector<TFieldType>{S, M}));
}

// The clock SYSDATE reads is set per session: another session keeps the server's, and a rollback keeps the one set.
TEST_F(PostgresConnectionTest, TheClockIsSetPerSession) {
  const auto now = [](IDriverConnection& connection) {
    return Scalar(connection, "SELECT SYSDATE FROM DUAL").AsDateTime().value;
  };
  const auto other = Connect(ServerAddress());
  SetServerClockOffset(*connection_, std::chrono::hours(-72));
  EXPECT_NEAR(now(*connection_), now(*other) - 3, 1.0 / 24 / 60);
  connection_->StartTransaction();
  SetServerClockOffset(*connection_, std::chrono::hours(24));
  connection_->Rollback();
  EXPECT_NEAR(now(*connection_), now(*other) + 1, 1.0 / 24 / 60);
  EXPECT_EQ(Exec(*connection_, "INSERT INTO KOVRA_FIN.BANCO (CODIGO, NOME, ABERTURA) VALUES (1, 'Um', SYSDATE)"), 1);
  EXPECT_NEAR(Scalar(*other, "SELECT ABERTURA FROM KOVRA_FIN.BANCO").AsDateTime().value, now(*other) + 1,
              1.0 / 24 / 60);
  SetServerClockOffset(*connection_, std::chrono::seconds(0));
  EXPECT_NEAR(now(*connection_), now(*other), 1.0 / 24 / 60);
}

// A block is one statement: a failure of its second statement undoes its first, inside a transaction or not.
TEST_F(PostgresConnectionTest, ABlockFailsAsAWhole) {
  const std::string block =
      "BEGIN INSERT INTO KOVRA_FIN.BANCO (CODIGO, NOME) VALUES (1, 'Um'); "
      "INSERT INTO KOVRA_FIN.BANCO (CODIGO, NOME) VALUES (1, 'Outro'); END;";
  EXPECT_EQ(FailureOf([&] { Exec(*connection_, block); }),
            "ORA-00001: unique constraint (KOVRA_FIN.PK_BANCO) violated");
  connection_->StartTransaction();
  Exec(*connection_, "INSERT INTO KOVRA_FIN.BANCO (CODIGO, NOME) VALUES (2, 'Dois')");
  EXPECT_THROW(Exec(*connection_, block), EDatabaseError);
  connection_->Commit();
  EXPECT_EQ(Scalar(*connection_, "SELECT COUNT(*) || ':' || MAX(CODIGO) FROM KOVRA_FIN.BANCO"), Variant("1:2"));
}

TEST_F(PostgresConnectionTest, ObjectsOfASchemaCreateTheirSchema) {
  ServerCommand("DROP SCHEMA IF EXISTS kovra_ven CASCADE");
  Exec(*connection_, "CREATE TABLE KOVRA_VEN.LINHA (SEQUENCIAL_LINHA NUMBER(10) PRIMARY KEY, DESCRICAO VARCHAR2(40))");
  Exec(*connection_, "CREATE INDEX KOVRA_VEN.IX_LINHA_DESCRICAO ON KOVRA_VEN.LINHA (DESCRICAO)");
  Exec(*connection_, "CREATE SEQUENCE KOVRA_VEN.SQ_LINHA");
  Exec(*connection_, "INSERT INTO KOVRA_VEN.LINHA VALUES (KOVRA_VEN.SQ_LINHA.NEXTVAL, 'Suínos')");
  EXPECT_EQ(Scalar(*connection_, "SELECT DESCRICAO FROM KOVRA_VEN.LINHA WHERE SEQUENCIAL_LINHA = 1"),
            Variant("Suínos"));
}

// The row trigger's body calls a routine with the row's new and old values; a trigger that refuses undoes the
// statement.
TEST_F(PostgresConnectionTest, ARowTriggerCallsItsRoutinesWithTheRow) {
  ServerCommand(
      "CREATE TABLE kovra_fin.registro (codigo numeric, antes text, depois text);"
      "CREATE FUNCTION kovra_fin.pkg_banco__registra(p_codigo numeric, p_antes text, p_depois text) RETURNS void "
      "LANGUAGE plpgsql AS $$ BEGIN IF p_depois = 'Proibido' THEN RAISE EXCEPTION 'ORA-20001: Nome proibido.'; END IF;"
      " INSERT INTO kovra_fin.registro VALUES (p_codigo, p_antes, p_depois); END $$");
  Exec(*connection_,
       "CREATE OR REPLACE TRIGGER KOVRA_FIN.TR_BANCO_REGISTRO\n  BEFORE INSERT OR UPDATE OF NOME OR DELETE ON "
       "KOVRA_FIN.BANCO\n"
       "  FOR EACH ROW\nBEGIN\n  KOVRA_FIN.PKG_BANCO.REGISTRA(NVL(:NEW.CODIGO, :OLD.CODIGO), :OLD.NOME, "
       ":new.NOME);\nEND;");
  Exec(*connection_, "INSERT INTO KOVRA_FIN.BANCO (CODIGO, NOME) VALUES (1, 'Um')");
  Exec(*connection_, "UPDATE KOVRA_FIN.BANCO SET NOME = 'Primeiro'");
  Exec(*connection_, "UPDATE KOVRA_FIN.BANCO SET TAXA = 1");
  EXPECT_EQ(FailureOf([&] { Exec(*connection_, "UPDATE KOVRA_FIN.BANCO SET NOME = 'Proibido'"); }),
            "ORA-20001: Nome proibido.");
  EXPECT_EQ(Exec(*connection_, "DELETE KOVRA_FIN.BANCO"), 1);
  auto log = connection_->Prepare("SELECT ANTES || '>' || DEPOIS FROM KOVRA_FIN.REGISTRO");
  log->Execute();
  std::vector<Variant> rows;
  while (log->Fetch()) rows.push_back(log->Value(0));
  EXPECT_EQ(rows, (std::vector<Variant>{">Um", "Um>Primeiro", "Primeiro>"}));
}

// Each session sees only its own rows of a global temporary table, also a session that opens after the table is
// made; without ON COMMIT PRESERVE ROWS a commit empties it.
TEST_F(PostgresConnectionTest, AGlobalTemporaryTableKeepsRowsPerSession) {
  Exec(*connection_,
       "CREATE GLOBAL TEMPORARY TABLE KOVRA_FIN.SESSAO (NOME VARCHAR2(30) NOT NULL, VALOR NUMBER) ON COMMIT PRESERVE "
       "ROWS");
  Exec(*connection_, "CREATE GLOBAL TEMPORARY TABLE KOVRA_FIN.PASSO (X NUMBER)");
  Exec(*connection_, "INSERT INTO KOVRA_FIN.SESSAO VALUES ('EMPRESA', 1)");
  const auto other = Connect(ServerAddress());
  EXPECT_EQ(Scalar(*other, "SELECT COUNT(*) FROM KOVRA_FIN.SESSAO"), Variant(0.0));
  Exec(*other, "INSERT INTO KOVRA_FIN.SESSAO VALUES ('EMPRESA', 2)");
  EXPECT_EQ(Scalar(*connection_, "SELECT VALOR FROM KOVRA_FIN.SESSAO WHERE NOME = 'EMPRESA'"), Variant(1.0));
  EXPECT_EQ(Scalar(*other, "SELECT VALOR FROM KOVRA_FIN.SESSAO WHERE NOME = 'EMPRESA'"), Variant(2.0));

  other->StartTransaction();
  Exec(*other, "INSERT INTO KOVRA_FIN.PASSO VALUES (1)");
  EXPECT_EQ(Scalar(*other, "SELECT COUNT(*) FROM KOVRA_FIN.PASSO"), Variant(1.0));
  other->Commit();
  EXPECT_EQ(Scalar(*other, "SELECT COUNT(*) FROM KOVRA_FIN.PASSO"), Variant(0.0));
  EXPECT_EQ(Scalar(*other, "SELECT COUNT(*) FROM KOVRA_FIN.SESSAO"), Variant(1.0));

  EXPECT_EQ(FailureOf([&] { Exec(*connection_, "CREATE GLOBAL TEMPORARY TABLE KOVRA_FIN.SESSAO (X NUMBER)"); }),
            "ORA-00955: name is already used by an existing object");
}

}  // namespace
}  // namespace vcl::postgres
