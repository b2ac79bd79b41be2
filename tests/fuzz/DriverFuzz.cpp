// The embedded driver under fuzzing: each input is one statement in the Oracle dialect, translated,
// run on SQLite with the Oracle functions, and every value of its result read as the datasets read
// them (dates and numbers formatted on the way). Oracle errors are answers; a crash, a sanitizer's
// report or an exception of another kind is a finding.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Exceptions.h"
#include "platform/sqlite/SqliteConnection.h"

namespace {

std::unique_ptr<vcl::IDriverConnection> NewConnection() {
  auto c = vcl::sqlite::Connect(":memory:");
  for (const char* sql : {
           "CREATE TABLE KOVRA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO NUMBER(10) PRIMARY KEY, DESCRICAO VARCHAR2(60) NOT NULL, "
           "COMISSAO_FIXA NUMBER(5,2), DATA_CADASTRO DATE, SIGLA CHAR(3))",
           "INSERT INTO KOVRA_FIN.TIPO_COMISSAO VALUES (1, 'Padrão', 2.5, TO_DATE('10/03/2026 08:30', 'DD/MM/YYYY HH24:MI'), 'PAD')",
           "INSERT INTO KOVRA_FIN.TIPO_COMISSAO VALUES (2, 'Repasse', NULL, NULL, NULL)",
           "CREATE SEQUENCE KOVRA_FIN.SQ_TIPO_COMISSAO START WITH 10",
       }) {
    c->Prepare(sql)->Execute();
  }
  return c;
}

// A connection with a table of each column type and a few rows. What an input commits, or creates
// outside the transaction (temporary tables), stays; so that a long run does not pile it up, the
// connection is made anew every thousand inputs.
vcl::IDriverConnection& Connection() {
  static std::unique_ptr<vcl::IDriverConnection> connection;
  static int inputs = 0;
  if (inputs++ % 1000 == 0) connection = NewConnection();
  return *connection;
}

void Run(const std::string& sql) {
  auto& connection = Connection();
  connection.StartTransaction();
  try {
    auto statement = connection.Prepare(sql);
    for (const char* name : {"1", "A", "ID", "NOME", "DATA"}) statement->Bind(name, vcl::Variant(std::string("1")));
    statement->Execute();
    for (int row = 0; row < 100 && statement->Fetch(); ++row) {
      for (int column = 0; column < statement->ColumnCount(); ++column) statement->Value(column).AsString();
    }
  } catch (const vcl::Exception&) {
    // Oracle's answer to a bad statement (EDatabaseError), or a value that the reading refuses.
  }
  // Whatever the statement did is undone, so that each input starts from the same rows.
  if (connection.InTransaction()) connection.Rollback();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Run(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
