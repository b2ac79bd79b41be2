/*
 * MarkComplete creates a one-row table and fills it inside a transaction. IsComplete is true only
 * when that table holds exactly one row, and any database error, such as the table not existing,
 * counts as not complete.
 */
#include "database/CompletionMark.h"

#include "database/Sql.h"
#include "platform/core/Exceptions.h"

namespace kovra::database {

void MarkComplete(vcl::IDriverConnection& connection) {
  InTransaction(connection, [&] {
    Execute(connection, "CREATE TABLE KOVRA.INSTALACAO_CONCLUIDA (CONCLUIDA_EM DATE NOT NULL)");
    Execute(connection, "INSERT INTO KOVRA.INSTALACAO_CONCLUIDA (CONCLUIDA_EM) VALUES (SYSDATE)");
  });
}

bool IsComplete(vcl::IDriverConnection& connection) {
  try {
    return SelectValue(connection, "SELECT COUNT(*) FROM KOVRA.INSTALACAO_CONCLUIDA").AsInteger() == 1;
  } catch (const vcl::EDatabaseError&) {
    return false;
  }
}

}  // namespace kovra::database
